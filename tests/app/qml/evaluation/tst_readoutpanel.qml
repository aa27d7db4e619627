import QtQuick 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The Readout view's status row tells how the current readout ended, never
// the state an earlier one left, and what becomes of a readout whose reader
// is lost: a single readout waits for Retry or Abort, a series for its reader.
// Its buttons each do one thing and keep their places: Retry goes on with a
// failed series, Abort never turns into Continue under the pointer.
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
        readonly property bool readerPresent: device !== null
        property string autoModeProblem: ""
        property bool seriesWaitsForReader: false
        property string currentInfoText: ""
        property bool actionRequired: false
        property int stoppedSeriesReadouts: 0
        property int autoModePlates: 0
        property bool autoMode: false
        property bool promptAwaitsPlate: false
        property bool failedWhileReading: false
        property bool autoModeWaitsForReader: false
        property int autoModeWait: SingleDeviceWorkflow.AW_None
        // Made of the flags above as the workflow makes it.
        readonly property int autoModeStand: !autoMode ? SingleDeviceWorkflow.AM_Off
                                             : autoModeWaitsForReader && !readerPresent ? SingleDeviceWorkflow.AM_WaitsForReader
                                             : autoModeProblem !== "" ? SingleDeviceWorkflow.AM_Unready
                                             : SingleDeviceWorkflow.AM_Ready
        property int seriesReadouts: 0
        property int plannedSeriesReadouts: 0
        property int currentStep: 0
        property string errorTitle: ""
        property string errorDescription: ""
        property bool active: false
        property bool errorRecoverable: false
        // The commands the buttons gave, in order.
        property var calls: []
        function readoutReplacesUnsavedResults() { return false }
        function beginReadout() { calls.push("beginReadout") }
        function abortReadout() { calls.push("abortReadout") }
        function confirmAction() { calls.push("confirmAction") }
        function reviewAutoMode() {}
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
                // The failure's own title and reason say what is wrong; the line beside its
                // sign what each button does.
                {tag: "failed, reader bound", state: SingleDeviceWorkflow.Error,
                 end: SingleDeviceWorkflow.ReadoutFailed, active: true, device: true, series: false,
                 text: "readout-failed-restart", sign: "error_outline"},
                {tag: "ready", state: SingleDeviceWorkflow.Pending, end: SingleDeviceWorkflow.ReadoutFinished,
                 active: false, device: true, series: false, text: "readout-ready", sign: "hourglass_empty"},
            ]
        }

        function init() {
            stub.currentState = SingleDeviceWorkflow.Pending
            stub.readoutEnd = SingleDeviceWorkflow.ReadoutFinished
            stub.readoutActive = false
            stub.device = reader
            stub.seriesWaitsForReader = false
            stub.currentInfoText = ""
            stub.actionRequired = false
            stub.errorRecoverable = false
            stub.plannedSeriesReadouts = 0
            stub.autoMode = false
            stub.promptAwaitsPlate = false
            stub.autoModeWaitsForReader = false
            stub.autoModeWait = SingleDeviceWorkflow.AW_None
            stub.calls = []
        }

        // How a row of the tables below has the readout stand.
        function standAs(data) {
            stub.currentState = data.state
            stub.readoutEnd = data.end
            stub.readoutActive = data.active
            stub.device = data.device ? reader : null
            stub.seriesWaitsForReader = !!data.waits
            stub.actionRequired = !!data.action
            stub.currentInfoText = data.action ? "k96-step-info-insert-plate" : ""
            stub.errorRecoverable = !!data.recoverable
            stub.plannedSeriesReadouts = data.series ? 7 : 0
            stub.autoMode = !!data.auto
            stub.promptAwaitsPlate = !!data.awaitsPlate
            stub.autoModeWaitsForReader = !!data.autoWaits
            stub.autoModeWait = data.wait !== undefined ? data.wait : SingleDeviceWorkflow.AW_None
        }

        readonly property var buttons: ["startReadout", "retryReadout", "restartReadout", "newSeries",
                                        "confirmAction", "abortReadout"]

        function stands_data() {
            var failed = {state: SingleDeviceWorkflow.Error, end: SingleDeviceWorkflow.ReadoutFailed,
                          active: true, device: true}
            function as(base, more) {
                var row = {}
                for (var key in base) row[key] = base[key]
                for (key in more) row[key] = more[key]
                return row
            }
            return [
                {tag: "ready", state: SingleDeviceWorkflow.Pending, end: SingleDeviceWorkflow.ReadoutFinished,
                 active: false, device: true, shown: ["startReadout"], main: "readout-start"},
                {tag: "finished", state: SingleDeviceWorkflow.Done, end: SingleDeviceWorkflow.ReadoutFinished,
                 active: false, device: true, shown: ["startReadout"], main: "readout-start"},
                {tag: "orientation check", state: SingleDeviceWorkflow.InProgress,
                 end: SingleDeviceWorkflow.ReadoutFinished, active: true, device: true, shown: ["abortReadout"]},
                {tag: "plate asked for", state: SingleDeviceWorkflow.Pending,
                 end: SingleDeviceWorkflow.ReadoutFinished, active: true, device: true, action: true,
                 shown: ["confirmAction", "abortReadout"]},
                // Only the plate moves automatic mode's prompts on: Abort alone.
                {tag: "automatic mode asks for the plate", state: SingleDeviceWorkflow.Pending,
                 end: SingleDeviceWorkflow.ReadoutFinished, active: true, device: true, action: true,
                 auto: true, awaitsPlate: true, shown: ["abortReadout"]},
                // The series goes on where it failed, with its readouts and its grid.
                as(failed, {tag: "series failed, retriable", series: true, recoverable: true,
                            shown: ["retryReadout", "abortReadout"], main: "readout-retry"}),
                // Nothing to go on with: the button says that a new series begins.
                as(failed, {tag: "series failed, not retriable", series: true,
                            shown: ["newSeries", "abortReadout"], main: "message-dialog-button-start-series"}),
                as(failed, {tag: "single readout failed, retriable", recoverable: true,
                            shown: ["retryReadout", "abortReadout"], main: "readout-retry"}),
                as(failed, {tag: "single readout failed, not retriable",
                            shown: ["restartReadout", "abortReadout"], main: "readout-retry"}),
                // Greyed until the reader is back.
                as(failed, {tag: "single readout, reader lost", device: false,
                            shown: ["restartReadout", "abortReadout"], main: "readout-retry", greyed: true}),
                // It goes on by itself once the reader is back: only Abort.
                as(failed, {tag: "series waits for its reader", device: false, series: true, waits: true,
                            shown: ["abortReadout"]}),
                // Automatic mode goes on by itself once its reader is back, also where its
                // machine went with the reader while it read a plate: only Abort.
                as(failed, {tag: "automatic mode's reading cut off, its machine gone", active: false,
                            device: false, auto: true, autoWaits: true, wait: SingleDeviceWorkflow.AW_Reading,
                            shown: ["abortReadout"]}),
                // Nothing is left to retry or to start until a reader is there.
                {tag: "aborted, reader away", state: SingleDeviceWorkflow.Error,
                 end: SingleDeviceWorkflow.ReadoutAborted, active: false, device: false, shown: []},
                {tag: "no reader", state: SingleDeviceWorkflow.Error, end: SingleDeviceWorkflow.ReadoutFinished,
                 active: false, device: false, shown: []},
            ]
        }

        function test_buttonsOfEachStand_data() {
            return stands_data()
        }

        function test_buttonsOfEachStand(data) {
            standAs(data)
            var panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            for (var i = 0; i < buttons.length; ++i) {
                var button = findChild(panel, buttons[i])
                verify(button, buttons[i])
                compare(button.visible, data.shown.indexOf(buttons[i]) >= 0, buttons[i])
            }
            if (data.main !== undefined) {
                var main = findChild(panel, data.shown[0])
                compare(main.text, qsTrId(data.main))
                compare(main.enabled, !data.greyed)
            }
        }

        // Each button gives its own command: Retry the workflow's retry of the
        // failed step, the others a new readout, Continue and Abort theirs.
        function test_buttonCommands_data() {
            var rows = stands_data().filter(function(row) { return !row.greyed })
            var commands = {startReadout: "beginReadout", retryReadout: "confirmAction",
                            restartReadout: "beginReadout", newSeries: "beginReadout",
                            confirmAction: "confirmAction", abortReadout: "abortReadout"}
            var result = []
            rows.forEach(function(row) {
                row.shown.forEach(function(name) {
                    var r = {}
                    for (var key in row) r[key] = row[key]
                    r.tag = row.tag + ": " + name
                    r.button = name
                    r.command = commands[name]
                    result.push(r)
                })
            })
            return result
        }

        function test_buttonCommands(data) {
            standAs(data)
            var panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            var button = findChild(panel, data.button)
            verify(button)
            waitForRendering(panel)
            mouseClick(button)
            compare(stub.calls, [data.command])
        }

        // Abort keeps its place from the orientation check to the plate
        // prompt: a click meant for it as the check ends never lands on Continue.
        function test_abortKeepsItsPlace() {
            standAs({state: SingleDeviceWorkflow.InProgress, end: SingleDeviceWorkflow.ReadoutFinished,
                     active: true, device: true})
            var panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            var abort = findChild(panel, "abortReadout")
            waitForRendering(panel)
            var during = abort.mapToItem(root, abort.width / 2, abort.height / 2)
            stub.actionRequired = true
            stub.currentInfoText = "k96-step-info-insert-plate"
            stub.currentState = SingleDeviceWorkflow.Pending
            waitForRendering(panel)
            var after = abort.mapToItem(root, abort.width / 2, abort.height / 2)
            compare(after.x, during.x)
            compare(after.y, during.y)
            var proceed = findChild(panel, "confirmAction")
            verify(proceed.visible)
            var inContinue = proceed.mapFromItem(root, during.x, during.y)
            verify(!proceed.contains(inContinue), "Continue lies where Abort was")
            mouseClick(root, during.x, during.y)
            compare(stub.calls, ["abortReadout"])
        }

        // Automatic mode whose reader went says what it goes on with once the reader is
        // back, whatever was lost with it, and offers Abort.
        function test_automaticModeSaysWhatFollowsItsReader_data() {
            return [
                {tag: "between plates", active: true, wait: SingleDeviceWorkflow.AW_Plate,
                 text: "readout-auto-mode-waits-for-reader"},
                {tag: "its plate read still in", active: true, wait: SingleDeviceWorkflow.AW_Removal,
                 text: "readout-auto-mode-waits-for-reader-removal"},
                {tag: "while reading", active: true, wait: SingleDeviceWorkflow.AW_Reading,
                 text: "readout-auto-mode-waits-for-reader-reread"},
                {tag: "while reading, its machine gone", active: false, wait: SingleDeviceWorkflow.AW_Reading,
                 text: "readout-auto-mode-waits-for-reader-reread"},
            ]
        }

        function test_automaticModeSaysWhatFollowsItsReader(data) {
            standAs({state: SingleDeviceWorkflow.Error, end: SingleDeviceWorkflow.ReadoutFailed,
                     active: data.active, device: false, auto: true, autoWaits: true, wait: data.wait})
            var panel = createTemporaryObject(panelComponent, root)
            verify(panel)
            compare(findChild(panel, "infoText").text, qsTrId(data.text))
            var abort = findChild(panel, "abortReadout")
            verify(abort.visible)
            verify(abort.enabled)
            waitForRendering(panel)
            mouseClick(abort)
            compare(stub.calls, ["abortReadout"])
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
