import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The reader workflows' result views after a kinetic series: the time slider
// shows every readout of the series with its time, the channel choice shows
// every channel of a run read at several wavelengths.
Item {
    id: root
    width: 1000
    height: 700

    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: luminescenceView
        App.Kelvor96WorkflowResult { width: root.width }
    }
    Component {
        id: absorbanceView
        App.Oramix96WorkflowResult { width: root.width }
    }

    TestCase {
        name: "KineticResult"
        when: windowShown

        property var view: null

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function show(absorbance, readouts) {
            var workflow = assays.kinetic(absorbance, readouts)
            view = createTemporaryObject(absorbance ? absorbanceView : luminescenceView, root,
                                         {workspaceItem: workflow})
            verify(view)
            waitForRendering(view)
            return workflow.plate
        }

        function item(name) {
            var found = findChild(view, name)
            verify(found, name)
            return found
        }

        // The value the result plate shows in a well.
        function shownValue(well) {
            var grid = findChild(item("resultPlate"), "plateGrid")
            tryVerify(function() { return grid.children.length > well }, waitBound)
            return grid.children[well].value
        }

        // A readout chosen with the mouse, as a user clicks on the slider's track.
        function clickReadout(slider, readout, readouts) {
            var x = slider.leftPadding + slider.availableWidth * readout / (readouts - 1)
            mouseClick(slider, x, slider.height / 2)
        }

        function checkShown(plate, slot, readout, readouts) {
            tryCompare(plate, "currentMeasurementIndex", readout, waitBound)
            compare(plate.currentMeasurementSlot, slot)
            for (var well = 0; well < 12; well += 5) {
                var expected = 100 * (readout + 1) + 10 * slot + well % 10
                tryVerify(function() { return shownValue(well) === expected }, waitBound,
                          "well " + well + " of readout " + readout + " in slot " + slot + " shows " + expected)
            }
            compare(item("timeSlider").value, readout)
            compare(item("readoutTime").text, "Readout " + (readout + 1) + " of " + readouts + " · t = " + 5 * readout + " s")
        }

        function test_timeSlider_data() {
            return [{tag: "luminescence", absorbance: false}, {tag: "absorbance", absorbance: true}]
        }

        // Every readout of a series is reachable: the slider starts on the
        // newest one and shows each readout's values and time where it is moved.
        function test_timeSlider(data) {
            var readouts = 4
            var plate = show(data.absorbance, readouts)
            var slider = item("timeSlider")
            verify(slider.visible)
            compare(slider.to, readouts - 1)
            checkShown(plate, 0, readouts - 1, readouts)
            for (var readout = 0; readout < readouts; ++readout) {
                clickReadout(slider, readout, readouts)
                checkShown(plate, 0, readout, readouts)
            }
            // The keyboard steps through the readouts too.
            slider.forceActiveFocus()
            keyClick(Qt.Key_Left)
            checkShown(plate, 0, readouts - 2, readouts)
            mouseDrag(slider.handle, slider.handle.width / 2, slider.handle.height / 2,
                      -slider.availableWidth, 0)
            checkShown(plate, 0, 0, readouts)
        }

        // The colour scale spans the readout the slider shows: its legend names
        // that readout's smallest and largest value, and its wells take the
        // scale's ends.
        function test_scaleFollowsTheReadout_data() {
            return [{tag: "after the readout", reloaded: false}, {tag: "opened from its file", reloaded: true}]
        }

        function test_scaleFollowsTheReadout(data) {
            var readouts = 4
            var evaluation = assays.kineticAssay(readouts, 10)
            if (data.reloaded)
                evaluation = assays.reloaded(evaluation)
            var workflow = assays.readerWorkflow(evaluation)
            view = createTemporaryObject(luminescenceView, root, {workspaceItem: workflow})
            verify(view)
            var plate = workflow.plate
            var slider = item("timeSlider")
            var scale = findChild(view, "resultPlate").parent.parent
            var readoutsToShow = [readouts - 1, 0, 2]
            for (var i = 0; i < readoutsToShow.length; ++i) {
                var readout = readoutsToShow[i]
                clickReadout(slider, readout, readouts)
                checkShown(plate, 0, readout, readouts)
                var lowest = 100 * (readout + 1)
                tryCompare(item("scaleMinimum"), "text", lowest + " RLU", waitBound)
                tryCompare(item("scaleMaximum"), "text", (lowest + 9) + " RLU", waitBound)
                verify(Qt.colorEqual(scale.colorOf(lowest), workflow.gradient.colorAt(0)), "readout " + readout)
                verify(Qt.colorEqual(scale.colorOf(lowest + 9), workflow.gradient.colorAt(1)), "readout " + readout)
            }
        }

        // The absorbance reader's wavelengths are chosen in the view; the
        // readout shown stays the same.
        function test_slotSelector() {
            var readouts = 3
            var plate = show(true, readouts)
            var selector = item("slotSelector")
            verify(selector.visible)
            compare(selector.count, 2)
            compare(selector.displayText, "450")
            clickReadout(item("timeSlider"), 1, readouts)
            checkShown(plate, 0, 1, readouts)

            mouseClick(selector)
            tryCompare(selector.popup, "opened", true, waitBound)
            var entry = selector.popup.contentItem.itemAtIndex(1)
            verify(entry)
            waitForRendering(entry)
            mouseClick(entry)
            tryCompare(selector.popup, "visible", false, waitBound)
            compare(selector.displayText, "620")
            checkShown(plate, 1, 1, readouts)
            clickReadout(item("timeSlider"), 2, readouts)
            checkShown(plate, 1, 2, readouts)

            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/kinetic-result-absorbance.png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        // One channel and one readout: nothing to choose, no controls shown.
        function test_singleReadoutHasNoControls() {
            show(false, 1)
            verify(!item("seriesControls").visible)
            verify(!item("slotSelector").visible)
            verify(!item("timeSlider").visible)
            compare(shownValue(3), 103)
        }

        // While a series runs: the slider shows once a second readout
        // arrives and follows each new one.
        function test_controlsFollowARunningSeries_data() {
            return [{tag: "luminescence", absorbance: false}, {tag: "absorbance", absorbance: true}]
        }

        function test_controlsFollowARunningSeries(data) {
            var plate = show(data.absorbance, 1)
            var workflow = view.workspaceItem
            // The wavelengths can be chosen from the first readout on.
            compare(item("seriesControls").visible, data.absorbance)
            verify(!item("timeSlider").visible)
            assays.appendReadout(workflow)
            tryCompare(item("seriesControls"), "visible", true, waitBound)
            verify(item("timeSlider").visible)
            compare(item("slotSelector").visible, data.absorbance)
            checkShown(plate, 0, 1, 2)
            assays.appendReadout(workflow)
            checkShown(plate, 0, 2, 3)
            clickReadout(item("timeSlider"), 0, 3)
            checkShown(plate, 0, 0, 3)
        }

        // The luminescence reader has one channel: no channel choice beside the slider.
        function test_oneChannelHasNoSelector() {
            show(false, 3)
            verify(item("timeSlider").visible)
            verify(!item("slotSelector").visible)
        }
    }
}
