import QtQuick 2.15
import QtQuick.Controls 2.15
import Zelvat.Controls 1.0

// A field for a typed number, read in the user's language by the one reader
// of the program: "1,000" is a thousand in English, "2.5" two and a half in
// French. What it does not take stays as typed, with the reason beside it.
TextField {
    id: field
    property alias lowest: numberValidator.bottom
    property alias highest: numberValidator.top
    property alias wholeNumber: numberValidator.wholeNumber
    readonly property string refusal: numberValidator.refusal(text)
    // The number in use when the field took the focus. A field that stores
    // while typed stores prefixes of what is typed ("200000" on the way to a
    // refused "2000000"): left with a refused text, it puts this one back.
    property real numberAtFocus: NaN
    signal leftRefused(real numberAtFocus)

    onActiveFocusChanged: {
        if (!activeFocus && !acceptableInput && text.trim() !== "")
            leftRefused(numberAtFocus)
    }

    // The number the text stands for, NaN when the field does not take it.
    function number() {
        return numberValidator.value(text)
    }
    // Whether the text reads as a number at all, in range or not.
    function readable() {
        return numberValidator.readable(text)
    }

    selectByMouse: true
    validator: NumberValidator { id: numberValidator }
    ToolTip.visible: activeFocus && refusal !== ""
    ToolTip.text: refusal
}
