import QtQuick 2.15

ReadoutPanel {
    property var workspaceItem: null
    workflow: workspaceItem
    stepNames: [qsTrId("o96-step-empty-slot"), qsTrId("o96-step-calibration"), qsTrId("o96-step-insert-plate"),
                qsTrId("o96-step-read-plate")]
}
