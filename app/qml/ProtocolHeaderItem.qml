import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// The protocol's name, description and supplier in the set-up view.
ColumnLayout {
    id: view
    property var workspaceItem: null
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.padding
        TextField {
            objectName: "workspaceNameField"
            Layout.preferredWidth: 260
            placeholderText: qsTrId("protocol-header-workspace-name")
            text: view.workspaceItem ? view.workspaceItem.workspaceName : ""
            onTextEdited: view.workspaceItem.workspaceName = text
            selectByMouse: true
        }
        TextField {
            Layout.preferredWidth: 220
            placeholderText: qsTrId("protocol-header-protocol-name")
            text: view.workspaceItem ? view.workspaceItem.protocolName : ""
            onTextEdited: view.workspaceItem.protocolName = text
            selectByMouse: true
        }
        TextField {
            Layout.fillWidth: true
            placeholderText: qsTrId("protocol-header-description")
            text: view.workspaceItem ? view.workspaceItem.description : ""
            onTextEdited: view.workspaceItem.description = text
            selectByMouse: true
        }
    }
}
