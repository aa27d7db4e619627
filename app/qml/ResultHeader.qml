import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// What the result was measured with: protocol, assay, description and the
// readout's settings and reader as recorded when it finished.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var meta: workspaceItem ? workspaceItem.meta : null
    // The recorded keys in the order they were recorded.
    readonly property var keys: meta ? Object.keys(meta).filter(function(key) {
        return key !== "objectName" && typeof meta[key] !== "function"
    }) : []
    spacing: 4

    SectionTitle { text: view.workspaceItem && view.workspaceItem.assay !== "" ? view.workspaceItem.assay : qsTrId("result-header-title") }
    Label {
        visible: text !== ""
        text: view.workspaceItem ? view.workspaceItem.protocol : ""
        font.bold: true
    }
    Label {
        visible: text !== ""
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: view.workspaceItem ? view.workspaceItem.description : ""
    }
    GridLayout {
        columns: 4
        columnSpacing: Theme.spacing.padding
        rowSpacing: 2
        Repeater {
            model: view.keys
            delegate: Label {
                Layout.column: (index % 2) * 2
                Layout.row: Math.floor(index / 2)
                text: qsTrId(modelData)
                color: view.Material.hintTextColor
            }
        }
        Repeater {
            model: view.keys
            delegate: Label {
                Layout.column: (index % 2) * 2 + 1
                Layout.row: Math.floor(index / 2)
                Layout.rightMargin: Theme.spacing.padding * 2
                text: qsTrId(String(view.meta[modelData]))
            }
        }
    }
    Label {
        visible: view.keys.length === 0
        color: view.Material.hintTextColor
        text: qsTrId("result-header-no-readout")
    }
}
