import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Theme 1.0

// A framed formula; a click opens the editor.
Item {
    id: box
    property var formula: null
    property alias textBudget: editor.textBudget
    property alias expectedResultType: boxField.expectedResultType
    property alias variablesModel: editor.variablesModel
    property alias variableColors: boxField.variableColors
    property alias backgroundColor: frame.color
    property alias inputVisible: editor.inputVisible
    property alias inputVariable: editor.inputVariable
    property alias withInputSource: editor.withInputSource
    property alias inputSourceIndex: editor.inputSourceIndex
    property alias inputSourceModel: editor.inputSourceModel
    property bool readOnly: false
    readonly property int minWidthFormulaBox: 150
    readonly property alias editor: editor
    baselineOffset: 35

    implicitWidth: Math.max(boxField.implicitWidth, minWidthFormulaBox)
    implicitHeight: boxField.implicitHeight

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 8
        border.width: 1
        border.color: Theme.frameColor
        color: hover.containsMouse ? Colors.mix(box.Material.background, box.Material.foreground, 0.95)
                                   : box.Material.background
    }
    FormulaField {
        id: boxField
        objectName: "boxField"
        anchors.fill: parent
        formula: box.formula
        readOnly: box.readOnly
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        enabled: !box.readOnly
        onClicked: editor.open()
    }
    FormulaEditor {
        id: editor
        formula: box.formula
        expectedResultType: boxField.expectedResultType
        variableColors: boxField.variableColors
    }
}
