import QtQuick 2.15

ReadoutPanel {
    property var workspaceItem: null
    workflow: workspaceItem
    stepNames: [qsTrId("k96-step-check-orientation"), qsTrId("k96-step-insert-plate"), qsTrId("k96-step-read-plate")]
}
