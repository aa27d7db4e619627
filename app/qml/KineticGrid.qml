import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Theme 1.0
import Zelvat.Controls 1.0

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
            id: intervalBox
            objectName: "kineticInterval"
            from: Ranges.kineticInterval.minimum
            to: Ranges.kineticInterval.maximum
            editable: true
            // Whole seconds: "7.5" is refused with the reason, never read as 75.
            validator: NumberValidator { wholeNumber: true; bottom: intervalBox.from; top: intervalBox.to }
            // A refused text leaves the value as it was (Return applies the text whatever it holds).
            valueFromText: function(text) { var typed = validator.value(text); return isNaN(typed) ? value : typed }
            ToolTip.visible: contentItem.activeFocus && validator.refusal(contentItem.text) !== ""
            ToolTip.text: validator.refusal(contentItem.text)
            value: grid.workflow ? grid.workflow.kineticInterval : 0
            onValueModified: grid.workflow.kineticInterval = value
        }
        Label { text: "s" }
        Label { text: qsTrId("kinetic-duration") }
        SpinBox {
            id: durationBox
            objectName: "kineticDuration"
            from: Ranges.kineticDuration.minimum
            to: Ranges.kineticDuration.maximum
            editable: true
            validator: NumberValidator { wholeNumber: true; bottom: durationBox.from; top: durationBox.to }
            // A refused text leaves the value as it was (Return applies the text whatever it holds).
            valueFromText: function(text) { var typed = validator.value(text); return isNaN(typed) ? value : typed }
            ToolTip.visible: contentItem.activeFocus && validator.refusal(contentItem.text) !== ""
            ToolTip.text: validator.refusal(contentItem.text)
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
