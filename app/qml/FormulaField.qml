import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Controls.impl 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// A formula drawn as a row of elements with caret and selection, edited
// through its own FormulaController.
Control {
    id: field
    property var formula: null
    property alias expectedResultType: formulaController.expectedResultType
    readonly property alias controller: formulaController
    property int minFormulaWidth: 210
    property int maxFormulaWidth: 413
    property bool readOnly: false
    property bool editableField: false
    property var variableColors: ({})
    // The document the formula's text counts against; edits past what it leaves are refused.
    property var textBudget: null
    readonly property bool isError: !formulaController.acceptable
    signal editingFinished()

    implicitWidth: view.width + label.implicitWidth + 3 * Theme.spacing.gutter
    implicitHeight: view.height + Theme.spacing.gutter

    onVariableColorsChanged: {
        formulaController.setVariableColors(variableColors)
        formulaController.updateModel()
    }

    // Refused keys (a blank, a quotation mark) are expected while typing:
    // they go to a debug category that is off unless switched on.
    LoggingCategory {
        id: inputLog
        name: "qel.ostrel.formula.input"
        defaultLogLevel: LoggingCategory.Warning
    }

    FormulaController {
        id: formulaController
        formula: field.formula
        textBudget: field.textBudget
        focus: true
        Keys.onReturnPressed: field.editingFinished()
        Keys.onEnterPressed: field.editingFinished()
        // Tab leaves a formula as it leaves any field: the edit ends and the editor
        // closes. A tab is no part of a formula, and an editor left open would take
        // the next click anywhere in the window only to close itself.
        Keys.onTabPressed: field.editingFinished()
        Keys.onBacktabPressed: field.editingFinished()
        onInvalidInput: console.debug(inputLog, "Illegal input:", text)
    }
    Keys.forwardTo: [formulaController]

    Label {
        id: label
        x: Theme.spacing.gutter
        anchors.verticalCenter: view.verticalCenter
        text: "fx"
        font.italic: true
        font.pointSize: 14
        font.family: Theme.mathLabelFont.family
        color: field.Material.hintTextColor
    }

    ListView {
        id: view
        objectName: "formulaView"
        x: label.x + label.implicitWidth + Theme.spacing.gutter
        orientation: ListView.Horizontal
        spacing: 5
        clip: true
        interactive: contentWidth > width
        width: Math.max(field.minFormulaWidth, Math.min(field.maxFormulaWidth, contentWidth))
        height: Math.max(contentHeight, 36)
        model: formulaController.model
        delegate: FormulaViewDelegate { insideEditor: field.editableField }

        onContentXChanged: geometry.restart()
        onWidthChanged: geometry.restart()
        onCountChanged: geometry.restart()

        Rectangle {
            id: selectionMarker
            objectName: "selectionMarker"
            height: 30
            y: (view.height - height) / 2
            color: Theme.accent
            opacity: 0.5
            visible: field.activeFocus && formulaController.hasSelection
        }
        Rectangle {
            id: caret
            width: 2
            height: 30
            y: (view.height - height) / 2
            color: field.Material.foreground
            visible: field.activeFocus && blink.shown
        }
    }

    IconImage {
        objectName: "formulaWarning"
        anchors.right: view.right
        anchors.verticalCenter: view.verticalCenter
        visible: field.isError && !field.editableField
        sourceSize: Qt.size(24, 24)
        source: "qrc:/app/icons/warning.svg"
        color: Theme.warningColor
    }

    Timer {
        id: blink
        property bool shown: true
        interval: Qt.styleHints.cursorFlashTime / 2
        running: field.activeFocus
        repeat: true
        onTriggered: shown = !shown
    }

    Connections {
        target: formulaController
        function onCursorChanged() {
            blink.shown = true
            blink.restart()
            geometry.restart()
        }
    }

    // Caret and selection marker follow the elements once the view has laid them out.
    Timer {
        id: geometry
        interval: 1
        onTriggered: {
            caret.x = field.xOfCursor(formulaController.cursorIndex, formulaController.cursorOffset)
            var a = formulaController.cursorAbsolute
            var b = formulaController.selectionStartAbsolute
            var start = a < b ? field.xOfCursor(formulaController.cursorIndex, formulaController.cursorOffset)
                              : field.xOfCursor(formulaController.selectionStartIndex, formulaController.selectionStartOffset)
            var end = a < b ? field.xOfCursor(formulaController.selectionStartIndex, formulaController.selectionStartOffset)
                            : field.xOfCursor(formulaController.cursorIndex, formulaController.cursorOffset)
            selectionMarker.x = Math.max(0, start)
            selectionMarker.width = Math.max(0, Math.min(view.width, end) - selectionMarker.x)
        }
    }

    // The x of a cursor in the view's coordinates; past the last element, its end.
    function xOfCursor(index, offset) {
        if (view.count === 0)
            return 0
        var item = view.itemAtIndex(Math.min(index, view.count - 1))
        if (!item)
            return index <= 0 ? 0 : view.width
        var x = index >= view.count ? item.x + item.width : item.x + item.xOf(offset)
        return x - view.contentX
    }

    // (element, offset) under an x of the view.
    function positionAt(x) {
        if (view.count === 0)
            return {index: 0, offset: 0}
        var contentX = x + view.contentX
        for (var i = view.count - 1; i >= 0; --i) {
            var item = view.itemAtIndex(i)
            if (item && contentX >= item.x)
                return {index: i, offset: Math.min(item.elementText.length, item.offsetAt(contentX - item.x))}
        }
        return {index: 0, offset: 0}
    }

    MouseArea {
        anchors.fill: view
        enabled: !field.readOnly
        cursorShape: Qt.IBeamCursor
        onPressed: {
            field.forceActiveFocus()
            var p = field.positionAt(mouse.x)
            formulaController.cursorIndex = p.index
            formulaController.cursorOffset = p.offset
            formulaController.clearSelection()
        }
        onPositionChanged: {
            if (!pressed)
                return
            var p = field.positionAt(mouse.x)
            formulaController.cursorIndex = p.index
            formulaController.cursorOffset = p.offset
        }
        onDoubleClicked: formulaController.selectIndex(field.positionAt(mouse.x).index)
    }
}
