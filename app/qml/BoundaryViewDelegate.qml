import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// One class of a qualitative classification in the list of classes: its label
// (chosen from the classification's labels, which can be renamed and
// recoloured here) and, for every class but the top one, the formula of the
// limit that separates it from the class above; the top one holds the switch of
// which class a value equal to a limit belongs to. The list around it provides
// minBoundarysReached and maxBoundarysReached; rows are added below this one
// and removed here.
Item {
    id: classRow
    property var classification: null
    // The document whose formula text the bound counts against.
    property var textBudget: null
    // The variables a limit formula may name, and their colours.
    property var variablesModel: null
    property var variableColors: ({})
    readonly property var listView: ListView.view
    readonly property bool isCurrent: listView !== null && listView.currentIndex === index
    readonly property bool canAdd: listView !== null && !listView.maxBoundarysReached
    readonly property bool canRemove: listView !== null && !listView.minBoundarysReached
    readonly property bool includeInUpper: classification !== null
                                           && classification.limitMode === Classification.IncludeInUpper

    signal delegateMouseAreaEntered()
    signal delegateMouseAreaExited()
    signal delegateSelected()
    signal popupOpened()
    signal popupClosed()

    // What the row's texts stand on: the row being edited is shaded.
    readonly property color surface: isCurrent ? Colors.mix(Material.background, Material.foreground, 0.94)
                                               : Material.background

    width: 600
    height: 140

    Rectangle {
        objectName: "rowSurface"
        anchors.fill: parent
        radius: 8
        color: classRow.isCurrent ? classRow.surface : "transparent"
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: classRow.delegateMouseAreaEntered()
        onExited: classRow.delegateMouseAreaExited()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            // The label: a tag in the class's colour; a click opens the label choice.
            Button {
                id: labelButton
                objectName: "classLabel"
                flat: true
                Layout.preferredWidth: 320
                contentItem: RowLayout {
                    spacing: 10
                    Label {
                        font.family: "Material Icons"
                        font.pixelSize: 24
                        text: "label"
                        color: model.color
                    }
                    Label {
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        font.capitalization: Font.MixedCase
                        text: model.label !== undefined ? model.label : ""
                    }
                    Label {
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        text: "arrow_drop_down"
                    }
                }
                onClicked: {
                    classRow.delegateSelected()
                    labelPopup.open()
                }
            }
            Item { Layout.fillWidth: true }
            SimpleButton {
                objectName: "addClass"
                iconName: "add"
                toolTipText: qsTrId("classification-add-class")
                enabled: classRow.canAdd
                onClicked: {
                    classRow.delegateSelected()
                    classRow.classification.addRow(index + 1)
                }
            }
            SimpleButton {
                objectName: "removeClass"
                iconName: "delete_outline"
                toolTipText: qsTrId("classification-remove-class")
                enabled: classRow.canRemove
                onClicked: classRow.classification.removeRow(index)
            }
        }

        // The limit above this class; the top class has none.
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Label {
                Layout.preferredWidth: 160
                wrapMode: Text.Wrap
                text: index > 0 ? qsTrId("classification-lower-limit-of-class-above")
                                : qsTrId("classification-top-class")
                color: classRow.Material.hintTextColor
            }
            FormulaBox {
                id: bound
                objectName: "classBound"
                visible: index > 0
                Layout.fillWidth: true
                formula: model.bound !== undefined ? model.bound : null
                textBudget: classRow.textBudget
                expectedResultType: FormulaAst.Numeric
                variablesModel: classRow.variablesModel
                variableColors: classRow.variableColors
                inputVisible: false
                Connections {
                    target: bound.editor
                    function onOpened() {
                        classRow.delegateSelected()
                        classRow.popupOpened()
                    }
                    function onClosed() { classRow.popupClosed() }
                }
            }
            // Where the top class has no limit: which class a value equal to a limit below
            // belongs to, for every limit of the classification.
            Switch {
                objectName: "limitMode"
                visible: index === 0 && classRow.listView !== null && classRow.listView.count > 1
                Layout.fillWidth: true
                text: qsTrId("classification-limit-mode-upper")
                checked: classRow.includeInUpper
                onToggled: {
                    classRow.delegateSelected()
                    classRow.classification.toggleLimitMode()
                    checked = Qt.binding(function() { return classRow.includeInUpper })
                }
            }
        }
        // Why this limit keeps the classification from being computed.
        Label {
            objectName: "boundError"
            readonly property bool marked: classRow.classification !== null && index > 0
                                           && classRow.classification.boundsErrorRow === index
            visible: marked && text !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 170
            wrapMode: Text.Wrap
            color: Colors.readableOn(Theme.errorColor, classRow.surface)
            text: marked ? classRow.classification.boundsErrorString : ""
        }
    }

    // The classification's labels: a click on one gives it to this class; its
    // name and colour can be changed in place, for every class that uses it.
    YieldingPopup {
        id: labelPopup
        objectName: "labelChoice"
        x: labelButton.x + 10
        y: labelButton.y + labelButton.height + 10
        width: 360
        padding: 12
        modal: true
        onOpened: classRow.popupOpened()
        onClosed: classRow.popupClosed()
        readonly property var labels: classRow.classification ? classRow.classification.boundLabels : null

        ColumnLayout {
            width: parent.width
            spacing: 4
            Label { text: qsTrId("classification-choose-label"); font.bold: true }
            Repeater {
                id: labelList
                model: labelPopup.labels
                delegate: RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    readonly property var labelObject: model.labelData
                    RadioButton {
                        objectName: "useLabel" + index
                        checked: labelObject === classRow.labelData
                        onClicked: {
                            classRow.setLabelData(labelObject)
                            labelPopup.close()
                        }
                    }
                    Rectangle {
                        objectName: "labelColor" + index
                        width: 28
                        height: 28
                        radius: 14
                        color: model.color
                        border.width: 1
                        border.color: Theme.frameColor
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: colorDialog.edit(labelObject)
                        }
                    }
                    TextField {
                        objectName: "labelName" + index
                        Layout.fillWidth: true
                        selectByMouse: true
                        text: model.label
                        onTextEdited: model.label = text
                    }
                }
            }
            Button {
                id: newLabel
                objectName: "newLabel"
                flat: true
                text: qsTrId("classification-new-label")
                enabled: labelPopup.labels !== null && labelList.count < labelPopup.labels.maximumCount
                onClicked: labelPopup.labels.addRow(labelPopup.labels.rowCount())
            }
            // A disabled button shows no tool tip, so the reason stands below it.
            Label {
                objectName: "labelLimitReached"
                Layout.fillWidth: true
                visible: labelPopup.labels !== null && !newLabel.enabled
                wrapMode: Text.Wrap
                text: labelPopup.labels !== null
                      ? qsTrId("classification-labels-limit-reached").arg(labelPopup.labels.maximumCount) : ""
                color: classRow.Material.hintTextColor
            }
        }
    }
    // The class's own label object, as the classification model gives it.
    readonly property var labelData: model.labelData !== undefined ? model.labelData : null
    function setLabelData(labelObject) {
        model.labelData = labelObject
    }

    Dialogs.ColorDialog {
        id: colorDialog
        property var target: null
        title: qsTrId("custom-label-colorpicker-title")
        function edit(labelObject) {
            target = labelObject
            color = labelObject.color
            open()
        }
        onAccepted: if (target) target.color = color
    }
}
