import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// A plain item rather than a screen: giving a screen the workspace controller
// would make the controller serve this screen instead of the workspace screen.
Item {
    id: settingsScreen
    property var controller: null
    signal updateCheckRequested()

    implicitWidth: 900
    implicitHeight: content.implicitHeight + 2 * Theme.spacing.screenMargins

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.spacing.screenMargins
        spacing: Theme.spacing.gutter

        Label { text: qsTrId("settings"); font: Theme.sectionTitleFont }

        RowLayout {
            spacing: Theme.spacing.padding
            SettingsLabel { text: qsTrId("app-language") }
            LanguageBox {
                id: languageBox
                Layout.preferredWidth: 200
                onChosen: K.setLocaleForNextAppStart(locale)
            }
        }
        Label {
            objectName: "languageHint"
            Layout.maximumWidth: 650
            wrapMode: Text.Wrap
            color: settingsScreen.Material.hintTextColor
            text: qsTrId("settings-language-description")
        }

        RowLayout {
            spacing: Theme.spacing.padding
            SettingsLabel { text: qsTrId("app-csv-option") }
            SelectionBar {
                model: [qsTrId("app-csv-option-default"), qsTrId("app-csv-option-custom")]
                currentIndex: K.csvOptions.customCsv ? 1 : 0
                onClicked: K.csvOptions.customCsv = index === 1
            }
        }
        RowLayout {
            visible: K.csvOptions.customCsv
            spacing: Theme.spacing.padding
            SettingsLabel { text: qsTrId("app-csv-option-custom-decimal-point") }
            TextField {
                id: decimalPointField
                Layout.preferredWidth: Theme.smallNumberEditorWidth
                horizontalAlignment: Text.AlignRight
                maximumLength: 1
                validator: RegularExpressionValidator { regularExpression: /^.$/ }
                text: K.csvOptions.decimalPoint
                onEditingFinished: K.csvOptions.decimalPoint = text
                onActiveFocusChanged: if (!activeFocus) text = K.csvOptions.decimalPoint
            }
            Label { text: qsTrId("app-csv-option-custom-delimiter") }
            TextField {
                id: delimiterField
                Layout.preferredWidth: Theme.smallNumberEditorWidth
                horizontalAlignment: Text.AlignRight
                maximumLength: 1
                validator: RegularExpressionValidator { regularExpression: /^.$/ }
                text: K.csvOptions.delimiter
                onEditingFinished: K.csvOptions.delimiter = text
                onActiveFocusChanged: if (!activeFocus) text = K.csvOptions.delimiter
            }
        }
        Label {
            objectName: "csvOptionRefusal"
            visible: K.csvOptions.customCsv && text !== ""
            Layout.maximumWidth: 650
            wrapMode: Text.Wrap
            color: Colors.readableOn(Theme.errorColor, Material.background)
            text: K.csvOptions.refusal
        }

        SmallDivider { visible: K.customApplication === OstrelContext.None }
        RowLayout {
            visible: K.customApplication === OstrelContext.None
            spacing: Theme.spacing.padding
            SettingsLabel { text: qsTrId("app-theme") }
            SelectionBar {
                model: [qsTrId("app-theme-light"), qsTrId("app-theme-dark")]
                currentIndex: K.theme
                onClicked: K.theme = index
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: -Theme.spacing.screenMargins
            Layout.rightMargin: -Theme.spacing.screenMargins
            Layout.topMargin: Theme.spacing.padding
            height: 10
            color: Theme.dividerColor
        }

        Label { text: qsTrId("maintenance"); font: Theme.sectionTitleFont }
        RowLayout {
            spacing: Theme.spacing.padding
            SettingsLabel { text: qsTrId("app-version") }
            Label { text: K.version }
            ActionButton {
                text: qsTrId("navigation-check-for-update")
                onClicked: {
                    K.updateHandler.refresh()
                    settingsScreen.updateCheckRequested()
                }
            }
            CheckBox {
                text: qsTrId("app-aute-update-check")
                checked: K.autoUpdateCheck
                onToggled: K.autoUpdateCheck = checked
            }
        }
        DeviceUpdateControl {
            objectName: "deviceUpdate"
            Layout.fillWidth: true
        }

        SmallDivider {}
        RowLayout {
            spacing: Theme.spacing.padding
            SettingsLabel { text: qsTrId("logging") }
            ActionButton {
                text: qsTrId("export-log-file")
                onClicked: logDialog.open()
            }
        }
        DeviceDiagnosticsControl {
            Layout.maximumWidth: 600
            Layout.fillWidth: true
            controller: settingsScreen.controller
        }
    }

    FileDialog {
        id: logDialog
        selectExisting: false
        folder: shortcuts.documents
        title: qsTrId("export-log-file")
        defaultSuffix: "zip"
        nameFilters: [qsTrId("file-dialog-filter-export-log-file") + " (*.zip)"]
        onAccepted: settingsScreen.controller.exportLogFile(fileUrl)
    }
}
