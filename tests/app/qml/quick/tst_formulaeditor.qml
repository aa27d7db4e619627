import QtQuick 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0

// The formula editor's key table, input filter, selection and undo history,
// through key events on the controller.
Item {
    id: root
    width: 400
    height: 100

    FormulaController {
        id: editor
        anchors.fill: parent
        focus: true
    }
    SignalSpy { id: rejected; target: editor; signalName: "invalidInput" }

    TestCase {
        name: "FormulaEditor"
        when: windowShown

        function init() {
            editor.formula = formulas.create()
            editor.moveCursorToEnd()
            editor.forceActiveFocus()
            rejected.clear()
        }

        function type(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        function settled(text) {
            tryCompare(editor.formula, "text", text, waitBound)
            // The elements follow the text after the deferred parse; until they
            // stand for all of it, keys move the cursor over an earlier text's.
            tryVerify(function() { return formulas.characterCount(editor.model) === text.length }, waitBound)
        }

        function test_typingAndTheFilter() {
            type("12+3")
            settled("12+3")
            compare(editor.cursorAbsolute, 4)
            keyClick(Qt.Key_Space)
            compare(rejected.count, 1)
            compare(rejected.signalArguments[0][0], " ")
            keyClick(";")
            compare(rejected.count, 2)
            // A comma is taken as typed: the number reads it as the number fields do
            // (here a decimal mark, as it cannot group thousands).
            keyClick(",")
            settled("12+3,")
            keyClick("5")
            settled("12+3,5")
            compare(rejected.count, 2)
        }

        function test_backspaceAndDelete() {
            type("12+3")
            settled("12+3")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            compare(editor.cursorAbsolute, 2)
            keyClick(Qt.Key_Backspace)
            settled("1+3")
            compare(editor.cursorAbsolute, 1)
            keyClick(Qt.Key_Delete)
            settled("13")
            compare(editor.cursorAbsolute, 1)
        }

        function test_typingReplacesTheSelection() {
            type("12+3")
            settled("12+3")
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            verify(editor.hasSelection)
            type("5")
            settled("153")
            compare(editor.cursorAbsolute, 2)
            verify(!editor.hasSelection)
        }

        function test_undoAndRedo() {
            type("abc")
            settled("abc")
            keySequence(StandardKey.Undo)
            settled("ab")
            compare(editor.cursorAbsolute, 2)
            keySequence(StandardKey.Undo)
            keySequence(StandardKey.Undo)
            settled("")
            keySequence(StandardKey.Undo)
            compare(editor.formula.text, "")
            keySequence(StandardKey.Redo)
            settled("a")
            // A new character ends the redo chain.
            type("x")
            settled("ax")
            keySequence(StandardKey.Redo)
            compare(editor.formula.text, "ax")
        }

        function test_selectAllAndDelete() {
            type("1+2")
            settled("1+2")
            keySequence(StandardKey.SelectAll)
            verify(editor.hasSelection)
            keyClick(Qt.Key_Delete)
            settled("")
        }

        function test_tokenElements() {
            type("log(8")
            settled("log(8")
            // log( 8 and the marker for the missing ")"; the opening element spans to it.
            compare(editor.model.rowCount(), 3)
            compare(editor.model.data(editor.model.index(0, 0), 258), FormulaModel.InvocationType)
            compare(editor.model.data(editor.model.index(0, 0), 257), 2)
            compare(editor.model.data(editor.model.index(2, 0), 258), FormulaModel.UnfulfilledExpectationType)
            verify(!editor.acceptable)
            keyClick(")")
            tryVerify(function() { return editor.acceptable }, waitBound)
        }
    }
}
