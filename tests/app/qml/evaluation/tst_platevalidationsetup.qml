import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The plate validation's set-up on real workspaces: what a user rule judges,
// the measured quantity or the concentration, chosen in its formula editor.
Item {
    id: root
    width: 1000
    height: 900
    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: setupView
        App.PlateValidationSetup { width: root.width }
    }

    Component {
        id: resultView
        App.PlateValidationResult { width: root.width }
    }

    TestCase {
        name: "PlateValidationSetup"
        when: windowShown

        readonly property int pass: 0
        readonly property int fail: 2

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function show(validation) {
            var view = createTemporaryObject(setupView, root, {workspaceItem: validation})
            verify(view)
            return view
        }

        function child(parent, name) {
            var found = findChild(parent, name)
            verify(found, name)
            return found
        }

        function choiceTexts(bar) {
            var texts = []
            for (var i = 0; i < bar.model.length; ++i)
                texts.push(child(bar, "selectionBarChoice" + i).contentItem.text)
            return texts
        }

        function resultIs(validation, expected) {
            return function() { return assays.ruleResult(validation, 0) === expected }
        }

        // POS reads 2.5, which the linear standards (0.5 + 0.1 × concentration)
        // turn into the concentration 20: "POS>10" fails by the reading and
        // passes by the concentration once that is chosen, also after a reload.
        function test_ruleOnConcentrations() {
            var evaluation = assays.quantitative({standards: true, unit: "ng/ml", positive: 2.5})
            var validation = assays.plateValidation(evaluation)
            assays.addRule(validation, "Positive", "POS>10")
            tryVerify(resultIs(validation, fail), waitBound, "by the reading")

            var view = show(validation)
            var box = child(view, "ruleFormula")
            box.editor.open()
            tryCompare(box.editor, "opened", true, waitBound)
            var sources = child(box.editor.contentItem, "inputSources")
            verify(sources.visible)
            compare(choiceTexts(sources), ["Luminescence (RLU)", "Concentration (ng/ml)"])
            compare(sources.currentIndex, 0)
            mouseClick(child(sources, "selectionBarChoice1"))
            tryCompare(sources, "currentIndex", 1, waitBound)
            tryVerify(resultIs(validation, pass), waitBound, "by the concentration")
            box.editor.close()
            tryCompare(box.editor, "visible", false, waitBound)

            var back = assays.plateValidation(assays.reloaded(evaluation))
            verify(back)
            tryVerify(resultIs(back, pass), waitBound, "by the concentration after a reload")
            var shown = show(back)
            var backBox = child(shown, "ruleFormula")
            compare(backBox.inputSourceIndex, 1)

            // Back to the reading: the rule fails again.
            backBox.editor.open()
            tryCompare(backBox.editor, "opened", true, waitBound)
            mouseClick(child(child(backBox.editor.contentItem, "inputSources"), "selectionBarChoice0"))
            tryVerify(resultIs(back, fail), waitBound, "by the reading again")
            backBox.editor.close()
            tryCompare(backBox.editor, "visible", false, waitBound)
        }

        function test_ruleReasonBesideFormula_data() {
            return [
                // POS reads 2.5: the rule is false, and there is nothing more to say.
                {tag: "false", formula: "POS>10", reason: ""},
                // No control table NEG: the rule has no value, and says why.
                {tag: "a control that does not exist", formula: "NEG>10", reason: "Unknown variable: 'NEG'"},
            ]
        }

        // A rule that could not be evaluated does not look like a false one: its result row
        // shows the formula and the reason beside it.
        function test_ruleReasonBesideFormula(data) {
            var validation = assays.plateValidation(assays.quantitative({standards: true, positive: 2.5}))
            assays.addRule(validation, "Rule", data.formula)
            tryVerify(resultIs(validation, fail), waitBound, "judged")
            var view = createTemporaryObject(resultView, root, {workspaceItem: validation})
            verify(view)
            var section = child(view, "customResults")
            verify(section.expanded)
            var detail = child(section, "ruleDetail")
            compare(detail.text, data.formula)
            var reason = child(section, "ruleReason")
            compare(reason.text, data.reason)
            compare(reason.visible, data.reason !== "")
        }

        // A plate read as the reader reads it (only the wells in use): the orientation cannot be
        // compared, which its row says without a mark, and the good plate's headline passes.
        function test_checkThatCouldNotCompare() {
            var validation = assays.plateValidation(assays.quantitative({standards: true, assignedOnly: true}))
            validation.smartValidationEnabled = true
            var view = createTemporaryObject(resultView, root, {workspaceItem: validation})
            verify(view)
            var section = child(view, "smartResults")
            tryCompare(section, "overall", pass, waitBound)
            verify(!section.expanded)
            mouseClick(child(section, "expand"))
            tryCompare(section, "expanded", true, waitBound)
            var said = []
            var rows = findAllChildren(section, "ruleDetail")
            for (var i = 0; i < rows.length; ++i) {
                if (rows[i].visible)
                    said.push(rows[i].text)
            }
            verify(said.indexOf("Could not be checked: the wells of a turned plate's standards were not read.") >= 0,
                   JSON.stringify(said))
        }

        function findAllChildren(parent, name) {
            var found = []
            for (var i = 0; i < parent.children.length; ++i) {
                var each = parent.children[i]
                if (each.objectName === name)
                    found.push(each)
                found = found.concat(findAllChildren(each, name))
            }
            return found
        }

        // Without concentrations there is nothing to choose.
        function test_noChoiceWithoutConcentrations() {
            var validation = assays.plateValidation(assays.qualitative(2))
            assays.addRule(validation, "Positive", "POS>10")
            var box = child(show(validation), "ruleFormula")
            box.editor.open()
            tryCompare(box.editor, "opened", true, waitBound)
            verify(!child(box.editor.contentItem, "inputSources").visible)
            box.editor.close()
            tryCompare(box.editor, "visible", false, waitBound)
        }

        // Without a standards' unit the concentration is named alone.
        function test_concentrationWithoutUnit() {
            var validation = assays.plateValidation(assays.quantitative({standards: true}))
            assays.addRule(validation, "Positive", "POS>10")
            var box = child(show(validation), "ruleFormula")
            box.editor.open()
            tryCompare(box.editor, "opened", true, waitBound)
            compare(choiceTexts(child(box.editor.contentItem, "inputSources")), ["Luminescence (RLU)", "Concentration"])
            box.editor.close()
            tryCompare(box.editor, "visible", false, waitBound)
        }
    }
}
