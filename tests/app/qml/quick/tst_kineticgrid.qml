import QtQuick 2.15
import QtTest 1.15
import "qrc:/app" as App

// The series set-up says how many readouts a series takes at most, and follows the number
// of lists a readout fills.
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
