import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// Interval (seconds) and duration (minutes) of a kinetic series, with the
// readouts a series takes at most on a line of its own: in a long language
// the row stays within a small window.
ColumnLayout {
    id: grid
    property var workflow: null
    spacing: Theme.spacing.gutter

    RowLayout {
        spacing: Theme.spacing.gutter
        Label { text: qsTrId("kinetic-interval") }
        SpinBox {
            objectName: "kineticInterval"
            from: 0
            to: 86400
            editable: true
            value: grid.workflow ? grid.workflow.kineticInterval : 0
            onValueModified: grid.workflow.kineticInterval = value
        }
        Label { text: "s" }
        Label { text: qsTrId("kinetic-duration") }
        SpinBox {
            from: 1
            to: 10080
            editable: true
            value: grid.workflow ? grid.workflow.kineticDuration : 1
            onValueModified: grid.workflow.kineticDuration = value
        }
        Label { text: "min" }
    }
    // A series stops there whatever its duration: one file holds only so many readouts.
    Label {
        objectName: "kineticMaximumReadouts"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: qsTrId("kinetic-maximum-readouts").arg(grid.workflow ? grid.workflow.maximumKineticReadouts : 0)
    }
}
