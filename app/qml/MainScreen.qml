import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

Screen {
    id: mainScreen

    readonly property var workspace: workspaceScreen.controller ? workspaceScreen.controller.workspace : null
    readonly property string workspaceName: workspace && workspace.name !== "" ? workspace.name
                                                                               : qsTrId("unnamed-workspace")
    readonly property string workspaceFile: workspaceScreen.controller && workspaceScreen.controller.currentFilename !== ""
                                            ? workspaceScreen.controller.currentFilename : qsTrId("unsaved-file")
    readonly property bool workspaceDirty: workspace !== null && workspace.dirty
    title: "%1 (%2%3)".arg(workspaceName).arg(workspaceFile).arg(workspaceDirty ? "*" : "")

    Shortcut { sequence: StandardKey.New; onActivated: workspaceScreen.controller.triggerNew() }
    Shortcut { sequence: StandardKey.Save; onActivated: workspaceScreen.controller.triggerSaveAs() }
    Shortcut { sequence: StandardKey.Open; onActivated: workspaceScreen.controller.triggerLoad() }
    Shortcut { sequence: StandardKey.HelpContents; onActivated: workspaceScreen.controller.openManual() }

    Rectangle {
        id: toolBar
        width: 60
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: mainScreen.Material.background
        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 24
            anchors.bottomMargin: 20
            spacing: 4
            MenuBarButton {
                objectName: "newButton"
                text: qsTrId("navigation-new-project")
                iconName: "add"
                tooltipText: text
                onClicked: workspaceScreen.controller.triggerNew()
            }
            MenuBarButton {
                objectName: "openButton"
                text: qsTrId("navigation-open-project")
                iconName: "folder_open"
                tooltipText: text
                onClicked: workspaceScreen.controller.triggerLoad()
            }
            MenuBarButton {
                objectName: "saveButton"
                text: qsTrId("navigation-save-project")
                iconName: "save"
                tooltipText: text
                onClicked: workspaceScreen.controller.triggerSaveAs()
            }
            Item { Layout.fillHeight: true }
            MenuBarButton {
                text: qsTrId("navigation-open-manual")
                iconName: "help_outline"
                tooltipText: text
                onClicked: workspaceScreen.controller.openManual()
            }
            MenuBarButton {
                objectName: "settingsButton"
                text: qsTrId("navigation-settings")
                iconName: "settings"
                tooltipText: text
                onClicked: workspaceScreen.toggleSettings()
            }
        }
    }

    WorkspaceScreen {
        id: workspaceScreen
        anchors.left: toolBar.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onUpdateCheckRequested: updatePane.visible = true
    }

    Connections {
        target: K.updateHandler
        function onStatusChanged() {
            if (K.updateHandler.status === SoftwareUpdateHandler.UpdateAvailable)
                updatePane.visible = true
        }
    }

    Pane {
        id: notifications
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        padding: 4
        background: null
        visible: plateWarningPane.visible || releaseNotesPane.visible || updatePane.visible
                 || oldFirmwarePane.visible || brokenFirmwarePane.visible

        Column {
            width: parent.width
            spacing: 4

            NotificationPane {
                id: plateWarningPane
                visible: K.plateWarning.enabled
                color: Theme.attentionNotificationBackground
                text: qsTrId("label-intro-plate-warning")
                detail: qsTrId("label-plate-warning-information")
                detailButtonText: qsTrId("button-show-plate-warning-information")
                onCloseRequested: K.plateWarning.enabled = false
            }
            NotificationPane {
                id: releaseNotesPane
                property bool dismissed: false
                property bool full: false
                visible: K.firstRun && !dismissed && notes.status === TextLoader.Ready
                color: Theme.positiveNotificationBackground
                text: qsTrId("label-intro-changelog").arg(K.version)
                detail: notes.text
                detailShown: true
                detailButtonStays: true
                detailButtonText: full ? "" : qsTrId("button-show-full-changelog")
                onDetailRequested: full = true
                extraButtonText: qsTrId("button-acknowledge-changelog")
                onExtraClicked: {
                    dismissed = true
                    K.concludeFirstRun()
                }
                onCloseRequested: dismissed = true
                TextLoader {
                    id: notes
                    source: "qrc:/changelog/" + K.version + "/" + Qt.locale().name.substring(0, 2) + "/"
                            + (releaseNotesPane.full ? "full.html" : "summary.html")
                }
            }
            NotificationPane {
                id: updatePane
                visible: false
                readonly property int status: K.updateHandler.status
                color: status === SoftwareUpdateHandler.UpdateAvailable ? Theme.positiveNotificationBackground
                                                                        : Theme.neutralNotificationBackground
                text: status === SoftwareUpdateHandler.CheckInProgress ? qsTrId("notification-update-check-in-progress")
                    : status === SoftwareUpdateHandler.UpdateAvailable ? qsTrId("notification-update-available")
                    : status === SoftwareUpdateHandler.Error ? qsTrId("notification-update-check-failed")
                    : qsTrId("notification-up-to-date")
                extraButtonText: status === SoftwareUpdateHandler.UpdateAvailable ? qsTrId("button-install-upate") : ""
                onExtraClicked: K.updateHandler.execute()
                onCloseRequested: visible = false
            }
            NotificationPane {
                id: oldFirmwarePane
                visible: K.showOldFirmwareWarning
                color: Theme.attentionNotificationBackground
                text: qsTrId("label-intro-old-firmware-warning")
                onCloseRequested: K.showOldFirmwareWarning = false
            }
            NotificationPane {
                id: brokenFirmwarePane
                visible: K.showBrokenFirmwareWarning
                color: Theme.criticalNotificationBackground
                text: qsTrId("label-intro-broken-firmware-warning")
                onCloseRequested: K.showBrokenFirmwareWarning = false
            }
        }
    }
}
