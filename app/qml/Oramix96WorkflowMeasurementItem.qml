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
        stepNames: [qsTrId("o96-step-empty-slot"), qsTrId("o96-step-calibration"), qsTrId("o96-step-insert-plate"),
                    qsTrId("o96-step-read-plate")]
    }
    ReadoutDetails {
        objectName: "readoutDetails"
        Layout.fillWidth: true
        workflow: page.workspaceItem
    }
}
