import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The formula box, its field and the editor pop-up.
Item {
    id: root
    width: 900
    height: 600

    App.FormulaBox {
        id: box
        x: 20
        y: 20
        expectedResultType: FormulaAst.Numeric
    }

    TestCase {
        name: "FormulaViews"
        when: windowShown

        function init() {
            box.formula = formulas.create()
            box.expectedResultType = FormulaAst.Numeric
        }

        function cleanup() {
            box.editor.close()
            tryCompare(box.editor, "visible", false, waitBound)
        }

        function test_warningInTheBoxNotInTheEditor() {
            box.formula.text = "1+"
            var boxWarning = findChild(box, "formulaWarning")
            tryCompare(boxWarning, "visible", true, waitBound)
            // The program's own picture, drawn at the icon size.
            compare(String(boxWarning.source), "qrc:/app/icons/warning.svg")
            tryCompare(boxWarning, "status", Image.Ready, waitBound)
            compare(boxWarning.paintedWidth, 24)
            mouseClick(box)
            tryCompare(box.editor, "opened", true, waitBound)
            var editorField = findChild(box.editor.contentItem, "editorField")
            verify(editorField.isError)
            compare(findChild(editorField, "formulaWarning").visible, false)
            verify(box.formula.tentative)
        }

        function test_operatorsFollowTheExpectedType() {
            mouseClick(box)
            tryCompare(box.editor, "opened", true, waitBound)
            var grid = findChild(box.editor.contentItem, "operatorGrid")
            // The buttons and the repeater.
            tryVerify(function() { return grid.children.length === 5 }, waitBound)
            box.expectedResultType = FormulaAst.Boolean
            tryVerify(function() { return grid.children.length === 9 }, waitBound)
        }

        function test_wellsInsertTheirShortNames() {
            box.variablesModel = controls
            mouseClick(box)
            tryCompare(box.editor, "opened", true, waitBound)
            var wells = findChild(box.editor.contentItem, "wellGrid")
            tryVerify(function() { return wells.children.length === 3 }, waitBound)
            compare(wells.children[0].shortName, "POS")
            compare(wells.children[1].shortName, "NEG")
            mouseClick(wells.children[1])
            keyClick("*")
            keyClick("2")
            tryCompare(box.formula, "text", "NEG*2", waitBound)
            box.variablesModel = null
        }

        // The selection shows in the field that has the keyboard, half opaque
        // over the elements, and only there.
        function test_selectionMarker() {
            box.formula.text = "12+3"
            mouseClick(box)
            tryCompare(box.editor, "opened", true, waitBound)
            var editorField = findChild(box.editor.contentItem, "editorField")
            var marker = findChild(editorField, "selectionMarker")
            tryVerify(function() { return editorField.activeFocus }, waitBound)
            verify(!marker.visible)
            keySequence(StandardKey.SelectAll)
            tryCompare(marker, "visible", true, waitBound)
            compare(marker.opacity, 0.5)
            tryVerify(function() { return marker.width > 20 }, waitBound)
            // The keyboard elsewhere: the selection stays but is not drawn.
            editorField.focus = false
            tryCompare(marker, "visible", false, waitBound)
            verify(editorField.controller.hasSelection)
        }

        // A read-only box passes that on to its field: neither opens anything.
        function test_readOnlyBox_data() {
            return [{tag: "editable", readOnly: false}, {tag: "read only", readOnly: true}]
        }

        function test_readOnlyBox(data) {
            box.readOnly = data.readOnly
            try {
                compare(findChild(box, "boxField").readOnly, data.readOnly)
                mouseClick(box)
                // A click opens the editor at once, or never.
                if (data.readOnly) {
                    verify(!box.editor.visible)
                } else {
                    tryCompare(box.editor, "opened", true, waitBound)
                }
            } finally {
                box.readOnly = false
            }
        }

        function test_typingAndEnterInTheEditor() {
            box.formula.text = "1"
            mouseClick(box)
            tryCompare(box.editor, "opened", true, waitBound)
            keyClick("+")
            keyClick("2")
            tryCompare(box.formula, "text", "1+2", waitBound)
            messages.take()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            compare(box.formula.text, "1+2")
            // A refused blank is no news for the terminal.
            compare(messages.take().filter(function(m) { return m.indexOf("Illegal input") >= 0 }), [])
            keyClick(Qt.Key_Return)
            tryCompare(box.editor, "opened", false, waitBound)
            verify(!box.formula.tentative)
            tryCompare(findChild(box, "formulaWarning"), "visible", false, waitBound)
        }

        // Each key that leaves a field ends the edit: the editor closes with the
        // formula typed and takes nothing of it; a click afterwards is no longer
        // the one that closes it.
        function test_keysThatLeaveTheEditor_data() {
            return [{tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier},
                    {tag: "Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier},
                    {tag: "Tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier},
                    {tag: "Backtab", key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier}]
        }
        function test_keysThatLeaveTheEditor(data) {
            box.formula.text = "1"
            mouseClick(box)
            tryCompare(box.editor, "opened", true, waitBound)
            keyClick("+")
            keyClick("2")
            keyClick(data.key, data.modifiers)
            tryCompare(box.editor, "opened", false, waitBound)
            compare(box.formula.text, "1+2")
            verify(!box.formula.tentative)
        }
    }
}
