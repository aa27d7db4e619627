import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The readout settings of both readers: the view options show and hide their
// parts, automatic mode with its export is set where they show it and kept
// in the file, and an opened absorbance file shows the wavelengths it holds.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: luminescenceSetup
        App.Kelvor96WorkflowSetupItem { width: root.width }
    }
    Component {
        id: absorbanceSetup
        App.Oramix96WorkflowSetupItem { width: root.width }
    }

    TestCase {
        name: "WorkflowSetup"
        when: windowShown

        property var view: null

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function show(component, workflow) {
            verify(workflow)
            view = createTemporaryObject(component, root, {workspaceItem: workflow})
            verify(view)
            waitForRendering(view)
            return view
        }

        function item(name) {
            var found = findChild(view, name)
            verify(found, name)
            return found
        }

        function luminescence() {
            return assays.readerWorkflow(assays.plain(Workspace.Endpoint, false))
        }

        // Clicks a check box of the view options pop-up, which is opened for it and closed again.
        function clickOption(name) {
            var option = item(name)
            mouseClick(item("viewOptions"))
            tryCompare(option, "visible", true, waitBound)
            waitForRendering(option)
            mouseClick(option)
            keyClick(Qt.Key_Escape)
            tryCompare(option, "visible", false, waitBound)
        }

        function shownChoices(bar) {
            return bar.model.length
        }

        function test_customIntegrationTimeFollowsItsSwitch() {
            var workflow = luminescence()
            show(luminescenceSetup, workflow)
            var presets = item("integrationPresets")
            // Off (a new workspace): the three presets only.
            compare(shownChoices(presets), 3)
            verify(!item("customIntegrationTime").visible)

            clickOption("customIntegrationTimeOption")
            verify(workflow.visibility.customIntegrationTime)
            tryCompare(presets.model, "length", 4, waitBound)
            mouseClick(findChild(presets, "selectionBarChoice3"))
            tryCompare(workflow, "integrationTimePreset", Kelvor96Workflow.Custom, waitBound)
            tryCompare(item("customIntegrationTime"), "visible", true, waitBound)

            // The switch off again: the time set stays in sight.
            clickOption("customIntegrationTimeOption")
            verify(!workflow.visibility.customIntegrationTime)
            compare(shownChoices(presets), 4)
            verify(item("customIntegrationTime").visible)

            // Another preset chosen: the free entry goes.
            mouseClick(findChild(presets, "selectionBarChoice1"))
            tryCompare(workflow, "integrationTimePreset", Kelvor96Workflow.Standard, waitBound)
            tryCompare(presets.model, "length", 3, waitBound)
            verify(!item("customIntegrationTime").visible)
        }

        // Opened from a file with the switch off and the Custom preset: the time set is shown.
        function test_storedCustomPresetStaysShown() {
            var workflow = luminescence()
            workflow.integrationTimePreset = Kelvor96Workflow.Custom
            workflow.integrationTime = 2.5
            var opened = assays.reopenedWorkflow(workflow)
            verify(opened)
            verify(!opened.visibility.customIntegrationTime)
            show(luminescenceSetup, opened)
            compare(shownChoices(item("integrationPresets")), 4)
            compare(item("integrationPresets").currentIndex, 3)
            verify(item("customIntegrationTime").visible)
        }

        function test_switchesAreStored_data() {
            return [
                {tag: "luminescence, custom integration time", absorbance: false,
                 option: "customIntegrationTimeOption", key: "customIntegrationTime"},
                {tag: "luminescence, automatic mode", absorbance: false, option: "autoModeOption", key: "autoMode"},
                {tag: "absorbance, multiple wavelengths", absorbance: true,
                 option: "multipleWavelengthsOption", key: "multipleWavelengths"},
                {tag: "absorbance, automatic mode", absorbance: true, option: "autoModeOption", key: "autoMode"},
            ]
        }

        function test_switchesAreStored(data) {
            var workflow = data.absorbance ? assays.openedAbsorbance({}) : luminescence()
            show(data.absorbance ? absorbanceSetup : luminescenceSetup, workflow)
            clickOption(data.option)
            verify(workflow.visibility[data.key])
            var opened = assays.reopenedWorkflow(workflow)
            verify(opened)
            verify(opened.visibility[data.key])
        }

        function test_autoModeOptionFollowsItsSwitch_data() {
            return [{tag: "luminescence", absorbance: false}, {tag: "absorbance", absorbance: true}]
        }

        // Shown where the view options ask for it; what it sets is what the file keeps.
        function test_autoModeOptionFollowsItsSwitch(data) {
            var workflow = data.absorbance ? assays.openedAbsorbance({signal: [450]}) : luminescence()
            show(data.absorbance ? absorbanceSetup : luminescenceSetup, workflow)
            var settings = item("autoModeSettings")
            verify(!settings.visible)

            clickOption("autoModeOption")
            tryCompare(settings, "visible", true, waitBound)
            var formats = [item("autoExportCsv"), item("autoExportAssay")]
            // Folder and formats wait for the mode.
            verify(!formats[0].enabled)
            verify(!item("autoExportFolderChoice").enabled)
            compare(item("autoExportFolder").text, workflow.urlToLocalPath(workflow.autoExportDirectory))
            verify(item("autoExportFolder").text !== "")

            mouseClick(item("autoMode"))
            tryCompare(workflow, "autoMode", true, waitBound)
            tryCompare(formats[0], "enabled", true, waitBound)
            verify(item("autoExportFolderChoice").enabled)
            mouseClick(formats[0])
            mouseClick(formats[1])
            compare(workflow.autoExportFlags, SingleDeviceWorkflow.AE_Csv | SingleDeviceWorkflow.AE_Qelx)
            mouseClick(formats[0])
            compare(workflow.autoExportFlags, SingleDeviceWorkflow.AE_Qelx)

            // A folder chosen elsewhere is what the row shows.
            workflow.autoExportDirectory = workflow.localPathToUrl("/tmp/plates")
            compare(item("autoExportFolder").text, "/tmp/plates")

            var opened = assays.reopenedWorkflow(workflow)
            verify(opened)
            verify(opened.autoMode)
            compare(opened.autoExportFlags, SingleDeviceWorkflow.AE_Qelx)
            compare(opened.autoExportDirectory, workflow.localPathToUrl("/tmp/plates"))

            // Automatic mode on stays in sight with the option off, so that it can be turned off.
            clickOption("autoModeOption")
            verify(!workflow.visibility.autoMode)
            verify(settings.visible)
            mouseClick(item("autoMode"))
            tryCompare(workflow, "autoMode", false, waitBound)
            tryCompare(settings, "visible", false, waitBound)
        }

        // The folder is chosen in a folder dialog; closed without a choice, nothing changes.
        function test_folderChoiceOpensAFolderDialog() {
            var workflow = luminescence()
            workflow.visibility.autoMode = true
            workflow.autoMode = true
            var before = workflow.autoExportDirectory
            show(luminescenceSetup, workflow)
            var dialog = item("autoExportFolderDialog")
            verify(!dialog.active)
            mouseClick(item("autoExportFolderChoice"))
            tryCompare(dialog, "status", Loader.Ready, waitBound)
            var choosesFolders = dialog.item.selectFolder
            tryCompare(dialog.item, "visible", true, waitBound)
            dialog.item.reject()
            tryCompare(dialog, "active", false, waitBound)
            // The dialog's window took the keys; the view's window takes them back.
            root.Window.window.requestActivate()
            tryCompare(root.Window.window, "active", true, waitBound)
            verify(choosesFolders)
            compare(workflow.autoExportDirectory, before)
        }

        function test_multipleWavelengthsFollowItsSwitch() {
            var workflow = assays.openedAbsorbance({signal: [450], reference: 620})
            show(absorbanceSetup, workflow)
            var multiple = item("multipleWavelengths")
            verify(!multiple.visible)

            // One signal wavelength: another ticked takes its place.
            mouseClick(item("signalWavelength620"))
            compare(workflow.signalWavelengths, [620])
            verify(!item("signalWavelength450").checked)

            clickOption("multipleWavelengthsOption")
            tryCompare(multiple, "visible", true, waitBound)
            mouseClick(multiple)
            tryCompare(workflow, "multipleSignalWavelengths", true, waitBound)
            verify(workflow.workspace.multipleWavelengths)
            mouseClick(item("signalWavelength450"))
            mouseClick(item("signalWavelength620"))
            compare(workflow.signalWavelengths, [450, 620])

            // Several wavelengths held stay in sight with the option off.
            clickOption("multipleWavelengthsOption")
            verify(multiple.visible)
            var opened = assays.reopenedWorkflow(workflow)
            verify(opened.multipleSignalWavelengths)
            compare(opened.signalWavelengths, [450, 620])
        }

        function test_openedFileShowsItsWavelengths_data() {
            return [
                {tag: "one with reference", stored: {signal: [450], reference: 620}, ticked: [450],
                 choices: [450, 620], reference: "620 nm"},
                {tag: "one without reference", stored: {signal: [405]}, ticked: [405], choices: [405],
                 reference: "None"},
                {tag: "several", stored: {signal: [620, 405], multiple: true}, ticked: [405, 620],
                 choices: [405, 620], reference: "None"},
            ]
        }

        // With no reader bound the set-up shows what the file holds, and nothing is said unavailable.
        function test_openedFileShowsItsWavelengths(data) {
            var workflow = assays.openedAbsorbance(data.stored)
            verify(workflow)
            compare(workflow.device, null)
            show(absorbanceSetup, workflow)
            for (var i = 0; i < data.choices.length; ++i) {
                var box = item("signalWavelength" + data.choices[i])
                verify(box.visible)
                compare(box.text, data.choices[i] + " nm")
                compare(box.checked, data.ticked.indexOf(data.choices[i]) >= 0, box.text)
            }
            compare(item("referenceWavelength").displayText, data.reference)
            compare(item("multipleWavelengths").visible, data.stored.multiple === true)
            verify(!item("unavailableWavelengths").visible)
        }

        // A stored wavelength the bound reader lacks is offered, ticked or chosen as stored, and
        // said to be unavailable; chosen away, nothing is said.
        function test_wavelengthTheReaderLacksIsMarked() {
            var workflow = assays.openedAbsorbance({signal: [450], reference: 620})
            show(absorbanceSetup, workflow)
            var warning = item("unavailableWavelengths")
            verify(!warning.visible)
            verify(assays.bindAbsorbanceReader(workflow, [405, 450]))
            tryCompare(warning, "visible", true, waitBound)
            compare(warning.text, "Unavailable Wavelength Selected: 620 nm")
            var lacking = item("signalWavelength620")
            compare(Qt.colorEqual(lacking.Material.foreground, warning.color), true)
            verify(item("signalWavelength405").visible)
            verify(item("signalWavelength450").checked)
            verify(!Qt.colorEqual(item("signalWavelength450").Material.foreground, warning.color))
            compare(item("referenceWavelength").displayText, "620 nm")

            var reference = item("referenceWavelength")
            reference.currentIndex = 0
            reference.activated(0)
            compare(workflow.referenceWavelength, 0)
            tryCompare(warning, "visible", false, waitBound)
        }
    }
}
