import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/app" as App

// The number field stores only what a whole typed text reads, once the edit
// ends (Return, Enter, Tab, a click elsewhere); a text it refuses leaves the
// stored value as it was, no value included, shows it again and says why.
// Stored values show as text that reads back as the very value.
Item {
    id: root
    width: 600
    height: 300

    // Where the field's number is stored, as a model role or an item's property.
    QtObject {
        id: store
        property var value
        property int writes: 0
    }

    Component {
        id: fieldComponent
        Column {
            property alias field: numberField
            property alias next: nextField
            spacing: 10
            App.NumberField {
                id: numberField
                width: 200
                value: store.value
                onCommitted: {
                    store.value = typed
                    ++store.writes
                }
            }
            TextField { id: nextField; width: 200 }
        }
    }

    // A click on an empty part of a screen takes the focus, as the program's screens do.
    MouseArea {
        id: elsewhere
        x: 0
        y: 200
        width: root.width
        height: 100
        onPressed: forceActiveFocus()
    }

    TestCase {
        name: "NumberField"
        when: windowShown

        function makeField(stored, lowest, highest) {
            store.value = stored
            store.writes = 0
            var holder = createTemporaryObject(fieldComponent, root)
            verify(holder)
            if (lowest !== undefined) {
                holder.field.lowest = lowest
                holder.field.highest = highest
            }
            return holder
        }

        function typeInto(field, keys) {
            mouseClick(field)
            tryVerify(function() { return field.activeFocus }, waitBound)
            field.selectAll()
            if (keys === "")
                keyClick(Qt.Key_Backspace)
            for (var i = 0; i < keys.length; ++i)
                keyClick(keys[i])
        }

        function endEdit(holder, how) {
            if (how === "Return")
                keyClick(Qt.Key_Return)
            else if (how === "Enter")
                keyClick(Qt.Key_Enter)
            else if (how === "Tab") {
                keyClick(Qt.Key_Tab)
                tryVerify(function() { return holder.next.activeFocus }, waitBound)
            } else {
                mouseClick(elsewhere)
                tryVerify(function() { return elsewhere.activeFocus }, waitBound)
            }
        }

        function sameStored(actual, expected) {
            if (expected === undefined)
                return actual === undefined
            return actual === expected
        }

        function test_endOfEdit_data() {
            var none = undefined
            var largest = 1.7976931348623157e308
            return [
                // Nothing stored: a refused text leaves nothing stored, not its readable start.
                {tag: "space group refused into nothing, Return", stored: none, keys: "1 000", end: "Return",
                 expected: none, text: "", refused: true},
                {tag: "letters refused into nothing, Tab", stored: none, keys: "5x", end: "Tab",
                 expected: none, text: "", refused: true},
                {tag: "points as groups refused into nothing, click", stored: none, keys: "1.000.000", end: "click",
                 expected: none, text: "", refused: true},
                {tag: "both marks refused into nothing, Enter", stored: none, keys: "1.000,5", end: "Enter",
                 expected: none, text: "", refused: true},
                {tag: "sign alone refused", stored: none, keys: "-", end: "Return",
                 expected: none, text: "", refused: true},
                // A stored value stays, and shows again.
                {tag: "both marks refused, Return", stored: 1282, keys: "1.000,5", end: "Return",
                 expected: 1282, text: "1282", refused: true},
                {tag: "space group refused, Tab", stored: 24851, keys: "1 000", end: "Tab",
                 expected: 24851, text: "24851", refused: true},
                {tag: "past the largest refused, click", stored: 1e308, keys: "1e309", end: "click",
                 expected: 1e308, text: "1e+308", refused: true},
                {tag: "out of range refused", stored: 1, keys: "0", end: "Tab", lowest: 1e-6, highest: 1e6,
                 expected: 1, text: "1", refused: true},
                // A text taken whole is stored once the edit ends.
                {tag: "leading zero group is a decimal", stored: none, keys: "0,500", end: "Return",
                 expected: 0.5, text: "0.5"},
                {tag: "thousands and decimals, Tab", stored: 1, keys: "1,000.5", end: "Tab",
                 expected: 1000.5, text: "1000.5"},
                {tag: "exponent, click", stored: none, keys: "1e308", end: "click",
                 expected: 1e308, text: "1e+308"},
                {tag: "largest", stored: 0, keys: "1.7976931348623157e308", end: "Return",
                 expected: largest, text: "1.7976931348623157e+308"},
                {tag: "millionth", stored: 1, keys: "0.000001", end: "Enter", lowest: 1e-6, highest: 1e6,
                 expected: 1e-6, text: "0.000001"},
                // An emptied field shows the stored value again and refuses nothing.
                {tag: "emptied", stored: 5, keys: "", end: "Tab", expected: 5, text: "5", writes: 0},
            ]
        }

        function test_endOfEdit(data) {
            var holder = makeField(data.stored, data.lowest, data.highest)
            var field = holder.field
            typeInto(field, data.keys)
            // Nothing is stored while the text is typed, not even a readable start of it.
            verify(sameStored(store.value, data.stored), "stored while typed: " + store.value)
            compare(store.writes, 0)
            endEdit(holder, data.end)
            verify(sameStored(store.value, data.expected), "stored: " + store.value)
            compare(store.writes, data.writes !== undefined ? data.writes : data.refused ? 0 : 1)
            // The field shows what is stored, never what was refused.
            compare(field.text, data.text)
            compare(field.refusedReason !== "", data.refused === true)
            if (data.refused)
                verify(field.refusedReason.indexOf("Not applied") === 0, field.refusedReason)
        }

        // The reason stays after the edit until the field is typed in again or
        // another value is stored; a second end of the same edit stores nothing.
        function test_reasonStaysUntilTypedAgain() {
            var holder = makeField(1282)
            var field = holder.field
            typeInto(field, "1.000,5")
            keyClick(Qt.Key_Return)
            verify(field.refusedReason !== "")
            // Still in the field after Return; leaving it changes nothing more.
            mouseClick(elsewhere)
            tryVerify(function() { return !field.activeFocus }, waitBound)
            verify(field.refusedReason !== "")
            compare(store.value, 1282)
            typeInto(field, "2")
            compare(field.refusedReason, "")
            keyClick(Qt.Key_Backspace)
            keyClick("x")
            keyClick(Qt.Key_Tab)
            verify(field.refusedReason !== "")
            store.value = 7
            compare(field.refusedReason, "")
            compare(field.text, "7")
        }

        // A value stored elsewhere while the field is typed in does not replace the typing.
        function test_storedElsewhereWhileTyped() {
            var holder = makeField(3)
            var field = holder.field
            typeInto(field, "12")
            store.value = 4
            compare(field.text, "12")
            keyClick(Qt.Key_Return)
            compare(store.value, 12)
            compare(field.text, "12")
        }

        // A pasted line is taken like a typed and ended one.
        function test_enteredLine() {
            var holder = makeField(undefined)
            var field = holder.field
            verify(!field.enter("1 000"))
            compare(store.value, undefined)
            compare(field.text, "")
            verify(field.refusedReason !== "")
            verify(field.enter("0,250"))
            compare(store.value, 0.25)
            compare(field.refusedReason, "")
        }

        function test_storedValueShownAsStored_data() {
            return [
                {tag: "millionth", value: 1e-6, text: "0.000001"},
                {tag: "below a millionth", value: 2.5e-9, text: "2.5e-9"},
                {tag: "near the largest", value: 1e308, text: "1e+308"},
                {tag: "largest negative", value: -1.7976931348623157e308, text: "-1.7976931348623157e+308"},
                {tag: "every digit", value: 0.1 + 0.2, text: "0.30000000000000004"},
                {tag: "thousands", value: 24851, text: "24851"},
                {tag: "none", value: undefined, text: ""},
                {tag: "not a number", value: NaN, text: ""},
            ]
        }

        function test_storedValueShownAsStored(data) {
            var holder = makeField(0)
            store.value = data.value
            compare(holder.field.text, data.text)
            if (data.text !== "")
                compare(holder.field.number(), data.value)
        }
    }
}
