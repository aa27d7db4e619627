import QtQuick 2.15
import QtTest 1.15
import "qrc:/app" as App

// The series set-up says how many readouts a series takes at most, and follows the number
// of lists a readout fills; its whole-number fields refuse a decimal mark instead of
// dropping it.
Item {
    width: 800
    height: 100

    QtObject {
        id: workflow
        property int kineticInterval: 5
        property int kineticDuration: 10080
        property int maximumKineticReadouts: 50000
    }

    Component {
        id: grid
        App.KineticGrid {}
    }

    TestCase {
        name: "KineticGrid"
        when: windowShown

        function findLabel(item) {
            if (item.objectName === "kineticMaximumReadouts")
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findLabel(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_typedWholeNumbers_data() {
            return [
                {tag: "interval", field: "kineticInterval", property: "kineticInterval", typed: "12", stored: 12},
                {tag: "interval thousands", field: "kineticInterval", property: "kineticInterval", typed: "1,000",
                 stored: 1000},
                {tag: "interval point refused", field: "kineticInterval", property: "kineticInterval", typed: "7.5",
                 stored: 5, refused: true},
                {tag: "interval comma refused", field: "kineticInterval", property: "kineticInterval", typed: "7,5",
                 stored: 5, refused: true},
                {tag: "interval past a day refused", field: "kineticInterval", property: "kineticInterval",
                 typed: "86401", stored: 5, refused: true},
                {tag: "duration", field: "kineticDuration", property: "kineticDuration", typed: "25", stored: 25},
                {tag: "duration point refused", field: "kineticDuration", property: "kineticDuration", typed: "2.5",
                 stored: 10080, refused: true},
                {tag: "duration zero refused", field: "kineticDuration", property: "kineticDuration", typed: "0",
                 stored: 10080, refused: true},
            ]
        }

        function test_typedWholeNumbers(data) {
            workflow.kineticInterval = 5
            workflow.kineticDuration = 10080
            var setup = createTemporaryObject(grid, parent, {workflow: workflow})
            verify(setup)
            var box = findNamed(setup, data.field)
            verify(box)
            box.contentItem.forceActiveFocus()
            box.contentItem.selectAll()
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed[i])
            // The reason shows while the refused text stands in the field.
            compare(box.validator.refusal(box.contentItem.text) !== "", data.refused === true)
            keyClick(Qt.Key_Return)
            compare(workflow[data.property], data.stored)
            // After Return the box shows what is stored, never the refused text,
            // and the reason stays under the row until the box is typed in again.
            compare(box.contentItem.text, Number(data.stored).toLocaleString(Qt.locale(), "f", 0))
            var reason = findNamed(setup, data.field + "Refusal")
            verify(reason)
            compare(reason.visible, data.refused === true)
            if (data.refused) {
                verify(reason.text.indexOf("Not applied") === 0, reason.text)
                keyClick(Qt.Key_Backspace)
                compare(reason.visible, false)
            }
        }

        function typeInto(box, typed) {
            box.contentItem.forceActiveFocus()
            box.contentItem.selectAll()
            for (var i = 0; i < typed.length; ++i)
                keyClick(typed[i])
            keyClick(Qt.Key_Tab)
        }

        function test_eachBoxShowsItsOwnReason_data() {
            return [
                {tag: "duration past a week", duration: "10081"},
                {tag: "duration with a decimal comma", duration: "0,5"},
            ]
        }

        // A refused duration is told while the interval's refusal stands, and
        // the interval's reason goes with its box's next text, not the other's.
        function test_eachBoxShowsItsOwnReason(data) {
            workflow.kineticInterval = 5
            workflow.kineticDuration = 10080
            var setup = createTemporaryObject(grid, parent, {workflow: workflow})
            verify(setup)
            var interval = findNamed(setup, "kineticInterval")
            var duration = findNamed(setup, "kineticDuration")
            var intervalReason = findNamed(setup, "kineticIntervalRefusal")
            var durationReason = findNamed(setup, "kineticDurationRefusal")
            verify(interval && duration && intervalReason && durationReason)

            typeInto(interval, "7.5")
            compare(intervalReason.visible, true)
            compare(durationReason.visible, false)
            typeInto(duration, data.duration)
            compare(workflow.kineticDuration, 10080)
            compare(durationReason.visible, true)
            compare(durationReason.text, duration.refusedReason)
            verify(durationReason.text.indexOf("Not applied") === 0, durationReason.text)
            compare(intervalReason.visible, true)
            compare(intervalReason.text, interval.refusedReason)

            typeInto(interval, "12")
            compare(workflow.kineticInterval, 12)
            compare(intervalReason.visible, false)
            compare(durationReason.visible, true)
        }

        function test_maximumReadoutsAreShown() {
            var setup = createTemporaryObject(grid, parent, {workflow: workflow})
            verify(setup)
            var label = findLabel(setup)
            verify(label)
            compare(label.text, "at most 50000 readouts")
            workflow.maximumKineticReadouts = 33333
            compare(label.text, "at most 33333 readouts")
        }
    }
}
