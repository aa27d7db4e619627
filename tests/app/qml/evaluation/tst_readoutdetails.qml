import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// Beside the readout: the log of a kinetic series says when the next readout
// is due, its latest lines or all of them, and empties when the readout is
// aborted; the reader's plate slot shows while a reader is bound, the
// luminescence readout's estimate while it runs.
Item {
    id: root
    width: 900
    height: 700

    Rectangle { anchors.fill: parent; color: "white" }

    // What the view reads of a reader workflow, set by each test; the
    // absorbance workflow makes no estimate.
    Component {
        id: luminescenceStub
        QtObject {
            property int currentState: SingleDeviceWorkflow.Pending
            property var device: null
            readonly property bool readerPresent: device !== null
            readonly property bool reading: currentState === SingleDeviceWorkflow.InProgress
            property int slotStatus: Devices.Unknown
            property string log: ""
            property double readoutDurationEstimate: 0
        }
    }
    Component {
        id: absorbanceStub
        QtObject {
            property int currentState: SingleDeviceWorkflow.Pending
            property var device: null
            readonly property bool readerPresent: device !== null
            readonly property bool reading: currentState === SingleDeviceWorkflow.InProgress
            property int slotStatus: Devices.Unknown
            property string log: ""
        }
    }
    QtObject {
        id: reader
        property string name: "Kelvor96"
        property string serial: "SIM-0001"
    }

    Component {
        id: detailsComponent
        App.ReadoutDetails { width: 720 }
    }
    Component {
        id: pageComponent
        App.Kelvor96WorkflowMeasurementItem { width: 800 }
    }

    TestCase {
        name: "ReadoutDetails"
        when: windowShown

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function item(view, name) {
            var found = findChild(view, name)
            verify(found, name)
            return found
        }

        // The lines a kinetic series logs: one per finished readout, 15 s apart.
        function finished(readout) {
            var at = "10:3" + readout + ":05"
            return "10:3" + readout + ":50 Finished readout #" + readout + " in 14s. The next readout is due in 15s (at "
                   + at + ").\n"
        }

        function test_kineticSeriesTellsWhenTheNextReadoutIsDue() {
            var workflow = createTemporaryObject(luminescenceStub, root,
                                                 {currentState: SingleDeviceWorkflow.InProgress, device: reader})
            var view = createTemporaryObject(detailsComponent, root, {workflow: workflow})
            var log = item(view, "readoutLog")
            var text = item(view, "readoutLogText")
            verify(!log.visible)

            workflow.log = finished(1)
            tryCompare(log, "visible", true, waitBound)
            compare(text.text, finished(1).trim())
            verify(text.text.indexOf("The next readout is due in 15s (at 10:31:05).") >= 0)
            verify(!item(view, "allLogLines").visible)

            // The latest lines show; the newest is the last one.
            for (var readout = 2; readout <= 6; ++readout)
                workflow.log += finished(readout)
            var lines = text.text.split("\n")
            compare(lines.length, view.latestLineCount)
            compare(lines[lines.length - 1], finished(6).trim())
            compare(lines[0], finished(4).trim())

            // All of them on demand, the newest still in sight.
            var all = item(view, "allLogLines")
            verify(all.visible)
            mouseClick(all)
            compare(text.text.split("\n").length, 6)
            compare(text.text.split("\n")[0], finished(1).trim())
            for (readout = 7; readout <= 9; ++readout)
                workflow.log += finished(readout)
            tryVerify(function() { return log.contentY + log.height >= log.contentHeight - 1 }, waitBound)
            mouseClick(all)
            compare(text.text.split("\n").length, view.latestLineCount)

            // An aborted readout empties the log, and the view with it.
            workflow.log = ""
            tryCompare(log, "visible", false, waitBound)
            compare(text.text, "")
        }

        function test_slotStatusWhileAReaderIsBound_data() {
            return [
                {tag: "no reader", device: false, slot: Devices.Unknown, shown: false, text: ""},
                {tag: "plate inserted", device: true, slot: Devices.Occupied, shown: true, text: "slot-status-occupied"},
                {tag: "empty", device: true, slot: Devices.Empty, shown: true, text: "slot-status-empty"},
                {tag: "cannot tell", device: true, slot: Devices.Unknown, shown: true, text: "slot-status-unknown"},
            ]
        }

        function test_slotStatusWhileAReaderIsBound(data) {
            var workflow = createTemporaryObject(absorbanceStub, root,
                                                 {device: data.device ? reader : null, slotStatus: data.slot})
            var view = createTemporaryObject(detailsComponent, root, {workflow: workflow})
            var slot = item(view, "slotStatus")
            compare(slot.visible, data.shown)
            compare(view.visible, data.shown)
            if (data.shown)
                compare(slot.text, qsTrId(data.text))
            // The reader takes the plate out.
            if (data.slot === Devices.Occupied) {
                workflow.slotStatus = Devices.Empty
                compare(slot.text, qsTrId("slot-status-empty"))
            }
            // A reader bound while the page shows nothing: the slot is shown.
            if (!data.device) {
                workflow.device = reader
                compare(view.visible, true)
                compare(slot.visible, true)
                compare(slot.text, qsTrId("slot-status-unknown"))
            }
        }

        function test_durationEstimateWhileTheReadoutRuns_data() {
            return [
                {tag: "running", stub: luminescenceStub, state: SingleDeviceWorkflow.InProgress, estimate: 59.2,
                 shown: true},
                {tag: "not yet estimated", stub: luminescenceStub, state: SingleDeviceWorkflow.InProgress,
                 estimate: 0, shown: false},
                {tag: "finished", stub: luminescenceStub, state: SingleDeviceWorkflow.Done, estimate: 59.2,
                 shown: false},
                {tag: "failed", stub: luminescenceStub, state: SingleDeviceWorkflow.Error, estimate: 59.2,
                 shown: false},
                {tag: "absorbance makes none", stub: absorbanceStub, state: SingleDeviceWorkflow.InProgress,
                 shown: false},
            ]
        }

        function test_durationEstimateWhileTheReadoutRuns(data) {
            var workflow = createTemporaryObject(data.stub, root, {device: reader, currentState: data.state})
            if (data.estimate !== undefined)
                workflow.readoutDurationEstimate = data.estimate
            var view = createTemporaryObject(detailsComponent, root, {workflow: workflow})
            var estimate = item(view, "durationEstimate")
            compare(estimate.visible, data.shown)
            if (data.shown) {
                compare(estimate.text, qsTrId("readout-duration-estimate").arg("60"))
                workflow.currentState = SingleDeviceWorkflow.Done
                compare(estimate.visible, false)
            }
        }

        // The readout page of the luminescence workflow shows them for its own workflow.
        function test_readoutPageShowsThem() {
            var workflow = assays.kinetic(false, 2)
            var page = createTemporaryObject(pageComponent, root, {workspaceItem: workflow})
            var details = item(page, "readoutDetails")
            compare(details.workflow, workflow)
            // No reader, no readout, nothing logged: nothing to show.
            verify(!details.visible)
            compare(workflow.slotStatus, Devices.Unknown)
            compare(details.durationEstimate, 0)
        }
    }
}
