import QtQuick 2.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0

// The choice between an endpoint readout and a kinetic series. A kinetic
// series has no assay evaluation, so a switch that would drop the assay's
// type and its controls' wells asks first.
SelectionBar {
    id: bar
    property var workflow: null
    // The readout type waiting for the user's answer.
    property int pendingType: Workspace.Endpoint

    model: [qsTrId("readout-type-endpoint"), qsTrId("readout-type-kinetic")]
    currentIndex: workflow ? (workflow.workflowType === Workspace.Kinetic ? 1 : 0) : -1
    onClicked: {
        var type = index === 1 ? Workspace.Kinetic : Workspace.Endpoint
        if (workflow.workflowTypeChangeDiscardsWork(type)) {
            pendingType = type
            confirmation.open()
        } else {
            workflow.workflowType = type
        }
    }

    DataLossDialog {
        id: confirmation
        objectName: "readoutTypeConfirmation"
        // What goes is the assay's set-up, whether it was saved or not.
        text: qsTrId("message-dialog-text-confirm-readout-type")
        acceptText: qsTrId("message-dialog-button-change-readout-type")
        rejectText: qsTrId("message-dialog-button-keep-assay")
        onAccepted: bar.workflow.workflowType = bar.pendingType
    }
}
