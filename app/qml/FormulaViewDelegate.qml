import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// One display element of a formula: a number, operator, bracket or call as
// text, a variable as a coloured bubble, an error marker as a short bar.
Item {
    id: element
    property bool insideEditor: false
    readonly property int elementType: model.type
    readonly property string elementText: model.text
    readonly property color elementColor: model.color
    readonly property string shownText: {
        if (elementType === FormulaModel.OperatorType) {
            switch (elementText) {
            case "*": return "×"
            case "<=": return "≤"
            case ">=": return "≥"
            }
        }
        return elementText
    }
    readonly property font shownFont: elementType === FormulaModel.VariableType ? Theme.variableBubbleFont
                                                                              : Theme.mathLabelFont

    height: 36
    width: elementType === FormulaModel.UnfulfilledExpectationType ? 12
           : elementType === FormulaModel.VariableType ? Math.max(height, metrics.advanceWidth + 12)
           : metrics.advanceWidth

    TextMetrics { id: metrics; font: element.shownFont; text: element.shownText }
    TextMetrics { id: measure; font: element.shownFont }

    // The character offset at an x position: a character counts once the
    // position is past its middle.
    function offsetAt(x) {
        var start = elementType === FormulaModel.VariableType ? (width - metrics.advanceWidth) / 2 : 0
        for (var i = 0; i < elementText.length; ++i) {
            measure.text = shownText.substring(0, i)
            var left = measure.advanceWidth
            measure.text = shownText.substring(0, i + 1)
            if (x - start < (left + measure.advanceWidth) / 2)
                return i
        }
        return elementText.length
    }
    function xOf(offset) {
        var start = elementType === FormulaModel.VariableType ? (width - metrics.advanceWidth) / 2 : 0
        measure.text = shownText.substring(0, offset)
        return start + measure.advanceWidth
    }

    Rectangle {
        visible: element.elementType === FormulaModel.UnfulfilledExpectationType
        width: 12
        height: 2
        y: element.height - 10
        opacity: 0.7
        color: element.insideEditor ? Theme.frameColor : Theme.errorColor
    }
    Rectangle {
        visible: element.elementType === FormulaModel.VariableType
        anchors.centerIn: parent
        width: element.width
        height: element.height
        radius: height / 2
        color: element.elementColor
        border.width: 2
        border.color: Qt.colorEqual(element.elementColor, element.Material.background) ? Theme.frameColor
                                                                                      : element.elementColor
        Label {
            anchors.centerIn: parent
            text: element.shownText
            font: Theme.variableBubbleFont
            color: Colors.textColor(element.elementColor)
        }
    }
    Label {
        visible: element.elementType !== FormulaModel.UnfulfilledExpectationType
                 && element.elementType !== FormulaModel.VariableType
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -3
        text: element.shownText
        font: Theme.mathLabelFont
    }
}
