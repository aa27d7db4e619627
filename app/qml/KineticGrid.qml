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

    // The value a box's text stands for when its edit ends. A refused text keeps
    // the value, shows it again at once and leaves the reason under the box.
    function take(box, text) {
        var typed = box.validator.value(text)
        if (!isNaN(typed)) {
            box.refusedReason = ""
            return typed
        }
        box.refusedReason = box.validator.finalRefusal(text)
        // The box would keep showing the refused text: its value does not change.
        box.contentItem.text = Qt.binding(function() { return box.displayText })
        return box.value
    }

    // Each box's reason under it: both may stand at once, and each says what
    // became of its own box's text.
    GridLayout {
        columns: 2
        columnSpacing: Theme.spacing.gutter
        rowSpacing: 0
        RowLayout {
            id: intervalRow
            Layout.row: 0
            Layout.column: 0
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
                // Why the text typed last was not taken; kept until the box is typed in again.
                property string refusedReason: ""
                // A refused text leaves the value as it was (Return applies the text whatever it holds).
                valueFromText: function(text) { return grid.take(intervalBox, text) }
                ToolTip.visible: contentItem.activeFocus && validator.refusal(contentItem.text) !== ""
                ToolTip.text: validator.refusal(contentItem.text)
                Connections {
                    target: intervalBox.contentItem
                    function onTextEdited() { intervalBox.refusedReason = "" }
                }
                value: grid.workflow ? grid.workflow.kineticInterval : 0
                onValueModified: grid.workflow.kineticInterval = value
            }
            Label { text: "s" }
        }
        RowLayout {
            id: durationRow
            Layout.row: 0
            Layout.column: 1
            spacing: Theme.spacing.gutter
            Label { text: qsTrId("kinetic-duration") }
            SpinBox {
                id: durationBox
                objectName: "kineticDuration"
                from: Ranges.kineticDuration.minimum
                to: Ranges.kineticDuration.maximum
                editable: true
                validator: NumberValidator { wholeNumber: true; bottom: durationBox.from; top: durationBox.to }
                // Why the text typed last was not taken; kept until the box is typed in again.
                property string refusedReason: ""
                // A refused text leaves the value as it was (Return applies the text whatever it holds).
                valueFromText: function(text) { return grid.take(durationBox, text) }
                ToolTip.visible: contentItem.activeFocus && validator.refusal(contentItem.text) !== ""
                ToolTip.text: validator.refusal(contentItem.text)
                Connections {
                    target: durationBox.contentItem
                    function onTextEdited() { durationBox.refusedReason = "" }
                }
                value: grid.workflow ? grid.workflow.kineticDuration : 1
                onValueModified: grid.workflow.kineticDuration = value
            }
            Label { text: "min" }
        }
        WarningLabel {
            objectName: "kineticIntervalRefusal"
            visible: intervalBox.refusedReason !== ""
            Layout.preferredWidth: intervalRow.implicitWidth
            Layout.alignment: Qt.AlignTop
            Layout.row: 1
            Layout.column: 0
            text: intervalBox.refusedReason
        }
        WarningLabel {
            objectName: "kineticDurationRefusal"
            visible: durationBox.refusedReason !== ""
            Layout.preferredWidth: durationRow.implicitWidth
            Layout.alignment: Qt.AlignTop
            Layout.row: 1
            Layout.column: 1
            text: durationBox.refusedReason
        }
    }
    // A series stops there whatever its duration: one file holds only so many readouts.
    Label {
        objectName: "kineticMaximumReadouts"
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: qsTrId("kinetic-maximum-readouts").arg(grid.workflow ? grid.workflow.maximumKineticReadouts : 0)
    }
}
