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
    // A text being typed is unsaved work too: it is stored when its edit ends.
    title: "%1 (%2%3)".arg(workspaceName).arg(workspaceFile)
                      .arg(workspaceDirty || workspaceScreen.editPending ? "*" : "")

    // Ends the edit in progress as Tab would; false when its text was refused.
    function endEdit() {
        return workspaceScreen.endEdit()
    }

    // New, Open and Save first end the edit in progress, so that a number typed
    // and not yet ended is stored and asked about (or saved) like any other
    // change; a refused text stops them. Their buttons take no focus on a
    // click, so that the edit is still in progress when they end it.
    function newWorkspace() {
        if (endEdit())
            workspaceScreen.controller.triggerNew()
    }
    function openWorkspace() {
        if (endEdit())
            workspaceScreen.controller.triggerLoad()
    }
    function saveWorkspace() {
        if (endEdit())
            workspaceScreen.controller.triggerSaveAs()
    }

    Shortcut { sequence: StandardKey.New; onActivated: mainScreen.newWorkspace() }
    Shortcut { sequence: StandardKey.Save; onActivated: mainScreen.saveWorkspace() }
    Shortcut { sequence: StandardKey.Open; onActivated: mainScreen.openWorkspace() }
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
                focusPolicy: Qt.TabFocus
                text: qsTrId("navigation-new-project")
                iconName: "add"
                tooltipText: text
                onClicked: mainScreen.newWorkspace()
            }
            MenuBarButton {
                objectName: "openButton"
                focusPolicy: Qt.TabFocus
                text: qsTrId("navigation-open-project")
                iconName: "open"
                tooltipText: text
                onClicked: mainScreen.openWorkspace()
            }
            MenuBarButton {
                objectName: "saveButton"
                focusPolicy: Qt.TabFocus
                text: qsTrId("navigation-save-project")
                iconName: "save"
                tooltipText: text
                onClicked: mainScreen.saveWorkspace()
            }
            Item { Layout.fillHeight: true }
            MenuBarButton {
                text: qsTrId("navigation-open-manual")
                iconName: "help"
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
        onUpdateCheckRequested: notifications.showUpdateStatus()
        navigationInset: notifications.visible ? notifications.height : 0
    }

    // Beside the tool bar, so that New and Open stay in reach while a pane shows.
    NotificationArea {
        id: notifications
        anchors.left: toolBar.right
        anchors.right: parent.right
        anchors.top: parent.top
        context: K
    }
}
