import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/app" as App

// What replaces or closes the workspace first ends the edit in progress as Tab
// would: every kind of field stores a text it takes whole, and a refused text
// is put back with its reason, keeps the focus and stops what was asked for.
// Until then the text typed counts as unsaved work.
Item {
    id: root
    width: 900
    height: 300

    QtObject {
        id: store
        property var number: 3
        property string unit: "mg/ml"
    }
    QtObject {
        id: series
        property int kineticInterval: 5
        property int kineticDuration: 60
        property int maximumKineticReadouts: 50000
    }

    Component {
        id: formComponent
        Column {
            property alias ender: ender
            property alias number: numberField
            property alias unit: unitField
            property alias kinetic: kinetic
            App.EditEnder { id: ender }
            App.NumberField {
                id: numberField
                objectName: "number"
                width: 200
                lowest: 0
                highest: 100
                value: store.number
                onCommitted: store.number = typed
            }
            TextField {
                id: unitField
                objectName: "unit"
                width: 200
                text: store.unit
                onEditingFinished: store.unit = text
                readonly property bool editing: activeFocus && text !== store.unit
            }
            App.KineticGrid { id: kinetic; workflow: series }
        }
    }

    TestCase {
        name: "EditEnder"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_endsTheEdit_data() {
            return [
                {tag: "number taken", field: "number", typed: "7", pending: true, ended: true, stored: 7},
                {tag: "number out of range", field: "number", typed: "700", pending: true, ended: false, stored: 3},
                {tag: "no number", field: "number", typed: "7x", pending: true, ended: false, stored: 3},
                // Ending these stores nothing: the window shows no unsaved work that nothing would ask about.
                {tag: "number emptied", field: "number", typed: "", pending: false, ended: true, stored: 3},
                {tag: "stored number typed again", field: "number", typed: "3", pending: false, ended: true, stored: 3},
                {tag: "stored text typed again", field: "unit", typed: "mg/ml", pending: false, ended: true, stored: "mg/ml"},
                {tag: "text", field: "unit", typed: "ng/ml", pending: true, ended: true, stored: "ng/ml"},
                {tag: "interval taken", field: "kineticInterval", typed: "45", pending: true, ended: true, stored: 45},
                {tag: "interval refused", field: "kineticInterval", typed: "7.5", pending: true, ended: false, stored: 5},
                {tag: "duration refused", field: "kineticDuration", typed: "10081", pending: true, ended: false, stored: 60},
                {tag: "interval emptied", field: "kineticInterval", typed: "", pending: false, ended: true, stored: 5},
                {tag: "duration emptied", field: "kineticDuration", typed: "", pending: false, ended: true, stored: 60},
                {tag: "stored interval typed again", field: "kineticInterval", typed: "5", pending: false, ended: true, stored: 5},
            ]
        }

        function test_endsTheEdit(data) {
            store.number = 3
            store.unit = "mg/ml"
            series.kineticInterval = 5
            series.kineticDuration = 60
            var form = createTemporaryObject(formComponent, root)
            verify(form)
            var field = findNamed(form, data.field)
            verify(field)
            // A spin box is typed into through its text.
            var input = field.contentItem && field.contentItem.selectAll ? field.contentItem : field
            input.forceActiveFocus()
            input.selectAll()
            if (data.typed === "")
                keyClick(Qt.Key_Delete)
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed[i])
            // The window counts the text typed as unsaved work until its edit ends, when
            // ending it would store it or refuse it.
            compare(form.ender.pending, data.pending)

            compare(form.ender.end(), data.ended)
            compare(form.ender.pending, false)
            var stored = {number: store.number, unit: store.unit, kineticInterval: series.kineticInterval,
                          kineticDuration: series.kineticDuration}[data.field]
            compare(stored, data.stored)
            // A refused text keeps the field, which says why and shows the stored value again.
            compare(input.activeFocus, !data.ended)
            if (!data.ended) {
                verify(field.refusedReason.indexOf("Not applied") === 0, field.refusedReason)
                compare(input.text, Number(data.stored).toLocaleString(Qt.locale(), "f", 0))
                // Ended again without a new text: the reason stands for the text before, nothing waits.
                compare(form.ender.end(), true)
            }
        }

        function test_nothingInProgress() {
            var form = createTemporaryObject(formComponent, root)
            verify(form)
            compare(form.ender.pending, false)
            compare(form.ender.end(), true)
            form.ender.forceActiveFocus()
            compare(form.ender.end(), true)
            compare(store.number, 3)
        }
    }
}
