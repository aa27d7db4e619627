import QtQuick 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

ColumnLayout {
    id: page
    property var workspaceItem: null
    spacing: Theme.spacing.gutter
    ReadoutPanel {
        Layout.fillWidth: true
        workflow: page.workspaceItem
        stepNames: [qsTrId("k96-step-check-orientation"), qsTrId("k96-step-insert-plate"), qsTrId("k96-step-read-plate")]
    }
    ReadoutDetails {
        objectName: "readoutDetails"
        Layout.fillWidth: true
        workflow: page.workspaceItem
    }
}
