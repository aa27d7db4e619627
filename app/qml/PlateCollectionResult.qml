import QtQuick 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// The plate layout as it was read, in the result view.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var layout: workspaceItem && workspaceItem.currentPlate ? workspaceItem.currentPlate.layout : null
    SectionTitle { text: qsTrId("plate-layout") }
    PlateView {
        Layout.preferredWidth: 560
        Layout.preferredHeight: 380
        interactive: false
        model: view.layout ? view.layout.model : null
        columns: view.layout ? view.layout.columns : 0
        rows: view.layout ? view.layout.rows : 0
        delegate: PlateLayoutDelegate {}
    }
}
