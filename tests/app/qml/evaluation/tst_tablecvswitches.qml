import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The %CV switches of the result tables on a real quantitative assay: a box
// switched in one table acts on every table of the evaluation, its stored
// visibility, the CSV export and the saved file.
Item {
    id: root
    width: 1000
    height: 900
    Rectangle { anchors.fill: parent; color: "white" }
    Column { id: stack; width: root.width }

    Component {
        id: tableView
        App.TabularDisplayItem { width: root.width }
    }

    TestCase {
        name: "TableCvSwitches"
        when: windowShown

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function child(parent, name) {
            var found = findChild(parent, name)
            verify(found, name)
            return found
        }

        // Views stand one below the other: a click meant for one must not land on another.
        function show(display) {
            var view = createTemporaryObject(tableView, stack, {workspaceItem: display})
            verify(view)
            return view
        }

        // A user's click on a box, once the views have settled where they stand.
        function toggle(box) {
            var before = box.checked
            waitForRendering(stack)
            mouseClick(box)
            compare(box.checked, !before, box.objectName)
        }

        // The evaluation's tables with %CV columns: standards, samples, controls.
        function tables(evaluation) {
            return [evaluation.standardsTableModel, evaluation.samplesTableModel, evaluation.controlsTableModel]
        }

        function csvHeaders(evaluation) {
            var text = assays.csv(evaluation)
            verify(text !== "")
            return text
        }

        function test_measuredQuantityCv() {
            var evaluation = assays.quantitative({standards: true, unit: "ng/ml"})
            var displays = assays.tableDisplays(evaluation)
            verify(displays.length >= 2)
            var view = show(displays[0])
            var other = show(displays[1])
            var box = child(view, "measuredQuantityCv")
            var otherBox = child(other, "measuredQuantityCv")
            verify(box.visible)
            tryCompare(box, "text", "Luminescence %CV", waitBound)
            verify(box.checked)
            verify(csvHeaders(evaluation).indexOf("Luminescence %CV") >= 0)

            toggle(box)
            var all = tables(evaluation)
            for (var i = 0; i < all.length; ++i)
                compare(all[i].measuredQuantityCvVisible, false, "table " + i)
            compare(evaluation.visibility.measuredQuantityCv, false)
            tryCompare(otherBox, "checked", false, waitBound)
            verify(csvHeaders(evaluation).indexOf("Luminescence %CV") < 0)

            var back = assays.reloaded(evaluation)
            verify(back)
            compare(back.visibility.measuredQuantityCv, false)
            var backTables = tables(back)
            for (var j = 0; j < backTables.length; ++j)
                compare(backTables[j].measuredQuantityCvVisible, false, "reloaded table " + j)
            var backBox = child(show(assays.tableDisplays(back)[0]), "measuredQuantityCv")
            verify(!backBox.checked)

            // The other table's box switches it back on everywhere.
            toggle(otherBox)
            tryCompare(box, "checked", true, waitBound)
            compare(evaluation.visibility.measuredQuantityCv, true)
            verify(csvHeaders(evaluation).indexOf("Luminescence %CV") >= 0)

            // The qualitative samples table, the fourth, follows the same switch.
            evaluation.evaluationTemplate = Workspace.QualitativeTemplate
            compare(evaluation.samplesTableModel.measuredQuantityCvVisible, true)
            evaluation.visibility.measuredQuantityCv = false
            compare(evaluation.samplesTableModel.measuredQuantityCvVisible, false)
        }

        function test_concentrationCv() {
            var evaluation = assays.quantitative({standards: true, unit: "ng/ml"})
            var displays = assays.tableDisplays(evaluation)
            var view = show(displays[0])
            var other = show(displays[1])
            var box = child(view, "concentrationCv")
            var otherBox = child(other, "concentrationCv")
            tryCompare(box, "visible", true, waitBound)
            compare(box.text, "Concentration %CV")
            verify(!box.checked)
            verify(csvHeaders(evaluation).indexOf("Concentration %CV") < 0)

            toggle(box)
            var all = tables(evaluation)
            for (var i = 0; i < all.length; ++i)
                compare(all[i].concentrationCvVisible, true, "table " + i)
            compare(evaluation.visibility.concentrationCv, true)
            tryCompare(otherBox, "checked", true, waitBound)
            verify(csvHeaders(evaluation).indexOf("Concentration %CV") >= 0)

            var back = assays.reloaded(evaluation)
            verify(back)
            compare(back.visibility.concentrationCv, true)
            var backTables = tables(back)
            for (var j = 0; j < backTables.length; ++j)
                compare(backTables[j].concentrationCvVisible, true, "reloaded table " + j)
            verify(child(show(assays.tableDisplays(back)[0]), "concentrationCv").checked)

            toggle(otherBox)
            tryCompare(box, "checked", false, waitBound)
            compare(evaluation.visibility.concentrationCv, false)
            verify(csvHeaders(evaluation).indexOf("Concentration %CV") < 0)
        }

        // A qualitative assay has no concentration to switch.
        function test_noConcentrationCvWhenQualitative() {
            var evaluation = assays.qualitative(2)
            var view = show(assays.tableDisplays(evaluation)[0])
            verify(child(view, "measuredQuantityCv").visible)
            verify(!child(view, "concentrationCv").visible)
        }
    }
}
