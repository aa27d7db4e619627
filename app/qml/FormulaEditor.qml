import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// The formula editor pop-up: a large field with buttons that insert wells,
// the input variable and operators.
YieldingPopup {
    id: editor
    property var formula: null
    property alias textBudget: editorField.textBudget
    property alias expectedResultType: editorField.expectedResultType
    property alias variableColors: editorField.variableColors
    property alias variablesModel: wells.model
    property alias inputSourceModel: sources.model
    property bool withInputSource: false
    property int inputSourceIndex: -1
    property bool inputVisible: false
    property string inputVariable
    readonly property int minPopupWidth: 460
    readonly property int minPopupHeight: 400
    readonly property var operators: expectedResultType === FormulaAst.Numeric ? ["+", "-", "*", "/"]
                                                                                 : ["+", "-", "*", "/", "<", ">", "<=", ">="]

    modal: true
    parent: Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 30
    width: Math.max(minPopupWidth, implicitWidth)
    height: Math.max(minPopupHeight, implicitHeight)
    background: Rectangle {
        radius: 12
        color: editor.Material.dialogColor
    }

    onOpened: {
        editorField.forceActiveFocus()
        editorField.controller.moveCursorToEnd()
    }
    Binding {
        target: editor.formula
        property: "tentative"
        value: editor.opened
        when: editor.formula !== null
        restoreMode: Binding.RestoreNone
    }

    function label(op) {
        return op === "*" ? "×" : op === "<=" ? "≤" : op === ">=" ? "≥" : op
    }

    ColumnLayout {
        spacing: 20
        Label { text: qsTrId("o96-formulaeditor-mainheading"); font: Theme.subSectionTitleFont }
        FormulaField {
            id: editorField
            objectName: "editorField"
            formula: editor.formula
            editableField: true
            minFormulaWidth: 340
            maxFormulaWidth: 850
            onEditingFinished: editor.close()
            Rectangle {
                x: 30
                anchors.bottom: parent.bottom
                width: parent.width - 30
                height: 1
                color: Theme.subtleFrameColor
            }
        }
        Label {
            objectName: "formulaRefusal"
            visible: text !== ""
            Layout.maximumWidth: editorField.width
            wrapMode: Text.Wrap
            text: editorField.controller.refusal
            color: Theme.warningColor
        }
        RowLayout {
            spacing: 20
            ColumnLayout {
                Layout.minimumWidth: 250
                Layout.alignment: Qt.AlignTop
                Label { visible: editor.inputVisible; text: qsTrId("o96-formulaeditor-heading-input") }
                Rectangle {
                    visible: editor.inputVisible
                    width: 36; height: 36; radius: 18
                    color: Colors.grey_gainsboro
                    Label { anchors.centerIn: parent; text: editor.inputVariable; color: "black" }
                    MouseArea { anchors.fill: parent; onClicked: editorField.controller.insertAtCursor(editor.inputVariable) }
                }
                Label { text: qsTrId("o96-formulaeditor-heading-wells") }
                Grid {
                    objectName: "wellGrid"
                    columns: 3
                    spacing: 11
                    Repeater {
                        id: wells
                        delegate: Rectangle {
                            readonly property string shortName: model.item ? model.item.shortName : ""
                            width: 36; height: 36; radius: 18
                            color: model.background !== undefined ? model.background : Colors.grey_gainsboro
                            Label {
                                anchors.centerIn: parent
                                text: parent.shortName
                                color: Colors.textColor(parent.color)
                            }
                            MouseArea { anchors.fill: parent; onClicked: editorField.controller.insertAtCursor(parent.shortName) }
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Label { text: qsTrId("o96-formulaeditor-heading-operators") }
                Grid {
                    objectName: "operatorGrid"
                    columns: 4
                    spacing: 7
                    Repeater {
                        model: editor.operators
                        delegate: AbstractButton {
                            width: 32; height: 32
                            background: Rectangle { radius: 3; color: Theme.subtleButtonColor }
                            contentItem: Label {
                                text: editor.label(modelData)
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            onClicked: {
                                editorField.controller.insertAtCursor(modelData)
                                editorField.forceActiveFocus()
                            }
                        }
                    }
                }
            }
        }
        SelectionBar {
            id: sources
            objectName: "inputSources"
            visible: editor.withInputSource
            textRole: "text"
            Binding on currentIndex { value: editor.inputSourceIndex; delayed: true }
            onClicked: {
                editor.inputSourceIndex = index
                editorField.forceActiveFocus()
            }
        }
    }
}
