import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// A reader workflow's automatic mode: each plate put in is read and written
// to the export folder in the ticked formats. The folder and the formats are
// kept while the mode is off, so they are only greyed out then.
GridLayout {
    id: settings
    property var workflow: null
    columns: 2
    columnSpacing: Theme.spacing.padding
    rowSpacing: Theme.spacing.gutter
    // The folder chosen may have gone since (a share, a stick): looked at again when the
    // set-up shows and when the window comes back.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: if (windowActive && workflow) workflow.reviewAutoMode()
    onVisibleChanged: if (visible && workflow) workflow.reviewAutoMode()

    SettingsLabel { text: qsTrId("auto-mode"); Layout.preferredWidth: 170 }
    Switch {
        objectName: "autoMode"
        checked: settings.workflow ? settings.workflow.autoMode : false
        onToggled: settings.workflow.autoMode = checked
    }

    SettingsLabel {
        text: qsTrId("auto-export-folder")
        enabled: folderRow.enabled
        Layout.preferredWidth: 170
    }
    RowLayout {
        id: folderRow
        enabled: settings.workflow !== null && settings.workflow.autoMode
        Layout.fillWidth: true
        spacing: Theme.spacing.padding
        Label {
            objectName: "autoExportFolder"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            text: settings.workflow ? settings.workflow.urlToLocalPath(settings.workflow.autoExportDirectory) : ""
        }
        Button {
            objectName: "autoExportFolderChoice"
            text: qsTrId("auto-export-choose-folder")
            onClicked: folderDialog.open()
        }
    }

    // Start does not begin automatic mode until its files have a folder to go to.
    WarningLabel {
        objectName: "autoExportFolderProblem"
        visible: text !== ""
        text: settings.workflow && settings.workflow.autoModeProblem !== "" ? qsTrId(settings.workflow.autoModeProblem) : ""
        wrapMode: Text.Wrap
        Layout.columnSpan: 2
        Layout.fillWidth: true
    }

    SettingsLabel {
        text: qsTrId("auto-export-formats")
        enabled: formats.enabled
        Layout.preferredWidth: 170
    }
    // CSV and the assay file; a report needs a person to look at it, so none is offered.
    Flow {
        id: formats
        enabled: folderRow.enabled
        Layout.fillWidth: true
        spacing: Theme.spacing.gutter
        Repeater {
            model: [{flag: SingleDeviceWorkflow.AE_Csv, name: "autoExportCsv", text: qsTrId("auto-export-format-csv")},
                    {flag: SingleDeviceWorkflow.AE_Qelx, name: "autoExportAssay", text: qsTrId("auto-export-format-assay")}]
            delegate: CheckBox {
                objectName: modelData.name
                text: modelData.text
                checked: settings.workflow !== null && (settings.workflow.autoExportFlags & modelData.flag) !== 0
                onToggled: settings.workflow.setAutoExportFlag(modelData.flag, checked)
            }
        }
    }

    Loader {
        id: folderDialog
        objectName: "autoExportFolderDialog"
        active: false
        Layout.preferredWidth: 0
        Layout.preferredHeight: 0
        sourceComponent: Dialogs.FileDialog {
            title: qsTrId("auto-export-folder-dialog-title")
            selectFolder: true
            folder: settings.workflow.autoExportDirectory
            Component.onCompleted: open()
            onAccepted: {
                settings.workflow.autoExportDirectory = fileUrl
                folderDialog.active = false
            }
            onRejected: folderDialog.active = false
        }
        function open() { active = true }
    }
}
