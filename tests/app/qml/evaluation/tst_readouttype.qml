import QtQuick 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The readout type of the luminescence set-up: a switch that would drop the
// assay (its type and its controls' wells) asks first; any other switches at once.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: setupView
        App.Kelvor96WorkflowSetupItem { width: root.width }
    }

    TestCase {
        name: "ReadoutType"
        when: windowShown

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function show(evaluation) {
            var workflow = assays.readerWorkflow(evaluation)
            var view = createTemporaryObject(setupView, root, {workspaceItem: workflow})
            verify(view)
            waitForRendering(view)
            var bar = findChild(view, "readoutType")
            verify(bar)
            return {workflow: workflow, bar: bar, question: findChild(bar, "readoutTypeConfirmation"),
                    choice: function(index) { return findChild(bar, "selectionBarChoice" + index) }}
        }

        function test_switchDroppingTheAssayAsksFirst() {
            var evaluation = assays.qualitative(3)
            var setup = show(evaluation)
            verify(setup.question)
            var controls = evaluation.controls.rowCount()
            verify(controls > 0)

            // Declined: nothing changes.
            mouseClick(setup.choice(1))
            tryCompare(setup.question, "visible", true, waitBound)
            // It says what goes: the assay's type and its controls' wells, saved or not.
            compare(setup.question.text, "The assay type and the assignments of the control wells will be discarded.")
            compare(setup.workflow.workflowType, Workspace.Endpoint)
            setup.question.reject()
            tryCompare(setup.question, "visible", false, waitBound)
            compare(setup.workflow.workflowType, Workspace.Endpoint)
            compare(evaluation.evaluationTemplate, Workspace.QualitativeTemplate)
            compare(setup.bar.currentIndex, 0)

            // Confirmed: the kinetic series replaces the assay.
            mouseClick(setup.choice(1))
            tryCompare(setup.question, "visible", true, waitBound)
            setup.question.accept()
            tryCompare(setup.workflow, "workflowType", Workspace.Kinetic, waitBound)
            compare(evaluation.evaluationTemplate, Workspace.EmptyTemplate)
            compare(setup.bar.currentIndex, 1)

            // Back to an endpoint readout: nothing is left to lose.
            mouseClick(setup.choice(0))
            tryCompare(setup.workflow, "workflowType", Workspace.Endpoint, waitBound)
            verify(!setup.question.visible)
        }

        function test_switchWithoutAssayAsksNothing() {
            var setup = show(assays.plain(Workspace.Endpoint, false))
            mouseClick(setup.choice(1))
            tryCompare(setup.workflow, "workflowType", Workspace.Kinetic, waitBound)
            verify(!setup.question.visible)
            mouseClick(setup.choice(0))
            tryCompare(setup.workflow, "workflowType", Workspace.Endpoint, waitBound)
            verify(!setup.question.visible)
        }
    }
}
