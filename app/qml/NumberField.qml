import QtQuick 2.15
import QtQuick.Controls 2.15
import Zelvat.Controls 1.0

// A field for a typed number, read in the user's language by the one reader
// of the program: "1,000" is a thousand in English, "2.5" two and a half in
// French. It stores nothing while a number is typed: only when the edit ends
// (Return, Enter, Tab, a click elsewhere) with a text the reader takes whole
// does it give the number to `committed`, whose handler stores it. A prefix
// of what is being typed ("1" of "1 000") is never stored. A text it refuses
// leaves the stored value as it was, no value included: the field shows the
// stored value again at once, and `refusedReason` says why the text was not
// taken until the field is typed in again or another value is stored. Each
// view puts that reason where the user looks (a WarningLabel beside or under
// the field).
TextField {
    id: field
    property alias lowest: numberValidator.bottom
    property alias highest: numberValidator.top
    property alias wholeNumber: numberValidator.wholeNumber
    // The stored number the field shows while it is not typed in: a number, or
    // undefined or NaN for none.
    property var value
    // Said instead of the range when a number out of it is refused.
    property string rangeText: ""
    // Why the text being typed is not taken; empty while nothing is refused.
    readonly property string refusal: editing ? numberValidator.refusal(text) : ""
    // Why the last text typed was not taken; kept after the stored value is shown again.
    property string refusedReason: ""
    // Whether the text was typed since the field last showed the stored value.
    property bool editing: false
    // Whether what the field stores is part of the workspace. A field whose number only
    // waits for a button (Apply) holds no work: its text is not unsaved work while typed.
    property bool holdsWork: true
    // Whether ending the edit now would store another number, or refuse the text and
    // keep the focus: an emptied field and the stored number typed again store nothing,
    // so they are no unsaved work.
    readonly property bool changesStored: editing && (acceptableInput ? !isStored(number()) : text.trim() !== "")

    // The typed number, at the end of an edit that the field takes.
    signal committed(real typed)
    // Return or Enter was pressed, after the edit ended.
    signal returned()

    // The number the text stands for, NaN when the field does not take it.
    function number() {
        return numberValidator.value(text)
    }
    // Whether the text reads as a number at all, in range or not.
    function readable() {
        return numberValidator.readable(text)
    }
    // Whether the number is the stored value.
    function isStored(typed) {
        return value !== undefined && value !== null && Number(value) === typed
    }
    // Shows the stored value, as a text that reads back as exactly that value.
    function showStored() {
        text = numberValidator.textOf(value)
    }
    // Ends the edit: a text taken whole is committed, any other puts the stored
    // value back with the reason kept. False when the text was refused.
    function finishEdit() {
        if (!editing)
            return true
        editing = false
        var taken = acceptableInput
        var refused = !taken && text.trim() !== ""
        if (taken) {
            refusedReason = ""
            committed(number())
        } else if (refused) {
            refusedReason = rangeText !== "" && readable() ? rangeText : numberValidator.finalRefusal(text)
        }
        showStored()
        return !refused
    }

    // Takes a text as if typed and ended (a pasted line): committed or refused
    // with the reason like one. False when it was refused.
    function enter(line) {
        text = line
        editing = true
        return finishEdit()
    }

    onValueChanged: {
        if (!editing) {
            refusedReason = ""
            showStored()
        }
    }
    Component.onCompleted: showStored()
    onTextEdited: {
        editing = true
        refusedReason = ""
    }
    onActiveFocusChanged: if (!activeFocus) finishEdit()
    Keys.onReturnPressed: { finishEdit(); returned() }
    Keys.onEnterPressed: { finishEdit(); returned() }

    selectByMouse: true
    validator: NumberValidator { id: numberValidator }
    ToolTip.visible: activeFocus && refusal !== ""
    ToolTip.text: refusal
}
