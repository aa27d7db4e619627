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
            var reason = findNamed(setup, "kineticRefusal")
            verify(reason)
            compare(reason.visible, data.refused === true)
            if (data.refused) {
                verify(reason.text.indexOf("Not applied") === 0, reason.text)
                keyClick(Qt.Key_Backspace)
                compare(reason.visible, false)
            }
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
