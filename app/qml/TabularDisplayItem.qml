import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// A result table: its title, the column titles and the rows.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var table: workspaceItem ? workspaceItem.model : null
    spacing: 4

    SectionTitle { text: view.workspaceItem ? view.workspaceItem.title : "" ; visible: text !== "" }
    HorizontalHeaderView {
        Layout.fillWidth: true
        syncView: tableView
        visible: view.table !== null
    }
    TableView {
        id: tableView
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight, 400)
        clip: true
        columnSpacing: 1
        rowSpacing: 1
        model: view.table
        delegate: Label {
            padding: 6
            text: display !== undefined && display !== null ? display : ""
        }
    }
    Label {
        visible: view.table === null
        color: view.Material.hintTextColor
        text: qsTrId("table-not-available")
    }
}
