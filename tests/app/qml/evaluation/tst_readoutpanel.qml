import QtQuick 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The Readout view's status row tells how the current readout ended, never
// the state an earlier one left, and what becomes of a readout whose reader
// is lost: a single readout waits for Retry or Abort, a series for its reader.
Item {
    id: root
    width: 900
    height: 600

    // What the panel reads of a reader workflow, set by each row.
    QtObject {
        id: stub
        property int currentState: SingleDeviceWorkflow.Pending
        property int readoutEnd: SingleDeviceWorkflow.ReadoutFinished
        property bool readoutActive: false
        property var device: null
        property bool seriesWaitsForReader: false
        property string currentInfoText: ""
        property bool actionRequired: false
        property int stoppedSeriesReadouts: 0
        property int autoModePlates: 0
        property int seriesReadouts: 0
        property int plannedSeriesReadouts: 0
        property int currentStep: 0
        property string errorTitle: ""
        property string errorDescription: ""
        property bool active: false
        function readoutReplacesUnsavedResults() { return false }
        function beginReadout() {}
        function abortReadout() {}
        function confirmAction() {}
    }
    QtObject {
        id: reader
        property string name: "Kelvor96"
        property string serial: "SIM-0001"
    }

    Component {
        id: panelComponent
        App.ReadoutPanel { width: root.width; workflow: stub }
    }

    TestCase {
        name: "ReadoutPanel"
        when: windowShown

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function test_statusTellsHowTheReadoutEnded_data() {
            return [
                {tag: "finished", state: SingleDeviceWorkflow.Done, end: SingleDeviceWorkflow.ReadoutFinished,
                 active: false, device: true, series: false, text: "readout-done", sign: "check_circle"},
                // Done still shows the earlier readout's results.
                {tag: "aborted after a finished one", state: SingleDeviceWorkflow.Done,
                 end: SingleDeviceWorkflow.ReadoutAborted, active: false, device: true, series: false,
                 text: "readout-aborted", sign: "info_outline"},
                {tag: "aborted, the first", state: SingleDeviceWorkflow.Pending,
                 end: SingleDeviceWorkflow.ReadoutAborted, active: false, device: true, series: false,
                 text: "readout-aborted", sign: "info_outline"},
                {tag: "checks under way after a finished one", state: SingleDeviceWorkflow.Done,
                 end: SingleDeviceWorkflow.ReadoutFinished, active: true, device: true, series: false,
                 text: "readout-preparing", sign: "hourglass_empty"},
                {tag: "checks under way, the first", state: SingleDeviceWorkflow.Pending,
                 end: SingleDeviceWorkflow.ReadoutFinished, active: true, device: true, series: false,
                 text: "readout-preparing", sign: "hourglass_empty"},
                {tag: "single readout, reader lost", state: SingleDeviceWorkflow.Error,
                 end: SingleDeviceWorkflow.ReadoutFailed, active: true, device: false, series: false,
                 text: "readout-reader-lost", sign: "error_outline"},
                {tag: "series, reader lost", state: SingleDeviceWorkflow.Error,
                 end: SingleDeviceWorkflow.ReadoutFailed, active: true, device: false, series: true,
                 text: "readout-series-waits-for-reader", sign: "error_outline"},
                // The failure's own title and reason say what is wrong.
                {tag: "failed, reader bound", state: SingleDeviceWorkflow.Error,
                 end: SingleDeviceWorkflow.ReadoutFailed, active: true, device: true, series: false,
                 text: "", sign: "error_outline"},
                {tag: "ready", state: SingleDeviceWorkflow.Pending, end: SingleDeviceWorkflow.ReadoutFinished,
                 active: false, device: true, series: false, text: "readout-ready", sign: "hourglass_empty"},
            ]
        }

        function test_statusTellsHowTheReadoutEnded(data) {
            stub.currentState = data.state
            stub.readoutEnd = data.end
            stub.readoutActive = data.active
            stub.device = data.device ? reader : null
            stub.seriesWaitsForReader = data.series
            var panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            var info = findChild(panel, "infoText")
            verify(info)
            compare(info.text, data.text === "" ? "" : qsTrId(data.text))
            compare(findChild(panel, "readoutSign").icon, data.sign)
        }
    }
}
