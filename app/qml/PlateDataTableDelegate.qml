import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// One row of the set-up panel's list: the row's circle and its editor, and
// under them why the number typed last was not taken.
ColumnLayout {
    id: row
    readonly property var list: ListView.view
    readonly property var table: list ? list.table : null
    readonly property bool isKnown: table !== null && table.type === DataModel.Known
    width: list ? list.width : 0
    spacing: 0

    // The field typing goes into.
    function editor() {
        return isKnown ? concentrationField : nameField
    }
    function focusEditor() {
        editor().forceActiveFocus()
    }
    // The delegate of the next row, appended when this is the last; none when
    // the table holds as many rows as it may.
    function nextRow() {
        if (index + 1 >= list.count)
            table.appendOneRow()
        if (index + 1 >= list.count)
            return null
        list.currentIndex = index + 1
        list.forceLayout()
        return list.itemAtIndex(index + 1)
    }
    // Enter or Return: on to the next row's field.
    function goNext() {
        var next = nextRow()
        if (next)
            next.focusEditor()
    }
    // Pasted lines fill this row and the ones after it; a single line is an
    // ordinary paste.
    function pasteLines() {
        var text = Clipboard.text
        if (!/[\r\n]/.test(text))
            return false
        fillFrom(text.trim())
        return true
    }
    function fillFrom(text) {
        var lineBreak = text.search(/\r\n|\r|\n/)
        var first = lineBreak < 0 ? text : text.substring(0, lineBreak)
        var rest = lineBreak < 0 ? "" : text.substring(lineBreak).trim()
        var field = editor()
        field.forceActiveFocus()
        if (isKnown) {
            // A line the field refuses leaves the row as it was and says why.
            field.enter(first.trim())
        } else {
            field.text = first
            model.longName = first
        }
        if (rest !== "") {
            var next = nextRow()
            if (next)
                next.fillFrom(rest)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 20
            color: model.color !== undefined ? model.color : "transparent"
            border.width: model.highlighted ? 3 : 0
            border.color: row.Material.accent
            Label {
                anchors.centerIn: parent
                text: model.shortName !== undefined ? model.shortName : ""
                color: Colors.textColor(parent.color, row.Material.background)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    row.table.setAllData(false, DataRoles.HighlightedRole)
                    model.highlighted = true
                }
            }
        }
        TextField {
            id: nameField
            objectName: "nameField"
            visible: !row.isKnown
            Layout.fillWidth: true
            text: model.longName !== undefined ? model.longName : ""
            onTextEdited: if (activeFocus) model.longName = text
            onActiveFocusChanged: if (activeFocus) { selectAll(); row.list.currentIndex = index }
            Keys.onReturnPressed: row.goNext()
            Keys.onEnterPressed: row.goNext()
            Keys.onPressed: if (event.matches(StandardKey.Paste) && row.pasteLines()) event.accepted = true
        }
        NumberField {
            id: dilutionField
            objectName: "dilutionField"
            visible: !row.isKnown && row.list && row.list.dilution
            Layout.preferredWidth: 70
            horizontalAlignment: Text.AlignRight
            lowest: Ranges.dilutionFactor.minimum
            highest: Ranges.dilutionFactor.maximum
            value: model.dilutionFactor
            onCommitted: model.dilutionFactor = typed
        }
        NumberField {
            id: concentrationField
            objectName: "concentrationField"
            visible: row.isKnown
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            lowest: Ranges.concentration.minimum
            highest: Ranges.concentration.maximum
            value: model.knownConcentration
            onCommitted: model.knownConcentration = typed
            onActiveFocusChanged: {
                if (activeFocus) {
                    selectAll()
                    row.list.currentIndex = index
                }
            }
            onReturned: row.goNext()
            Keys.onPressed: if (event.matches(StandardKey.Paste) && row.pasteLines()) event.accepted = true
        }
        // A standard the current fitting method leaves out of its fit says so,
        // with that method's reason. Its place is kept in every standard's row, so
        // that the number fields stay as wide as each other.
        Item {
            visible: row.isKnown
            Layout.preferredWidth: leftOut.implicitWidth
            Layout.preferredHeight: leftOut.implicitHeight
            Label {
                id: leftOut
                objectName: "leftOutOfFit"
                anchors.centerIn: parent
                readonly property var curve: row.list && row.list.standardCurve ? row.list.standardCurve : null
                readonly property string reason: {
                    if (!row.isKnown || !curve || typeof model.knownConcentration !== "number")
                        return ""
                    // Read so that the mark follows a change of method or of where its parameters come from.
                    var method = [curve.fittingMode, curve.parameterSource]
                    return curve.leftOutReason(model.knownConcentration)
                }
                visible: reason !== ""
                font.family: "Material Icons"
                font.pixelSize: 20
                text: "warning"
                color: Theme.errorColor
                ToolTip.text: reason
                ToolTip.visible: visible && hover.containsMouse
                MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true }
            }
        }
        SuggestiveTextField {
            objectName: "unitField"
            visible: row.isKnown && index === 0
            Layout.preferredWidth: 90
            suggestions: ["mg/ml", "µg/ml", "ng/ml", "pg/ml"]
            suggestionsTitle: qsTrId("data-table-unit-suggestions-title")
            placeholderText: qsTrId("data-table-concentration-unit")
            text: stored
            onEditingFinished: model.concentrationUnit = text
            readonly property string stored: model.concentrationUnit !== undefined ? model.concentrationUnit : ""
            // Typed and not yet stored.
            readonly property bool editing: activeFocus && text !== stored
        }
        Label {
            visible: row.isKnown && index > 0
            Layout.preferredWidth: 90
            text: model.concentrationUnit !== undefined ? model.concentrationUnit : ""
        }
    }
    WarningLabel {
        objectName: "numberRefusal"
        readonly property string reason: row.isKnown ? concentrationField.refusedReason
                                                     : dilutionField.visible ? dilutionField.refusedReason : ""
        visible: reason !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 48
        text: reason
    }
}
