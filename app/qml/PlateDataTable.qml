import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0
import "utilities.js" as Utilities

// The side panel of the plate set-up for the active content table.
TabContainer {
    id: panel
    property var workspaceItem: null
    property var model: null
    property Component delegate: PlateDataTableDelegate {}
    property point dupes: Qt.point(1, 1)
    property bool showDilution: false

    readonly property bool isTable: model !== null && (model.type === DataModel.Unknown || model.type === DataModel.Known)
    readonly property bool isUserLabel: model !== null && model.type === DataModel.Label && model.labelRole === DataRoles.UserLabelRole

    title: model ? model.name : qsTrId("plate-data-clear")
    color: model ? model.background : Theme.plateColor

    function focusNameTextfield() {
        nameField.forceActiveFocus()
        nameField.selectAll()
    }

    // Description page
    ColumnLayout {
        anchors.fill: parent
        visible: !panel.isTable && !panel.isUserLabel
        Label {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: panel.model ? panel.model.description : qsTrId("data-table-description-clear")
        }
        Loader {
            Layout.fillWidth: true
            onLoaded: item.workspaceItem = Qt.binding(function() { return panel.workspaceItem })
            source: {
                if (!panel.model || panel.model.type !== DataModel.Label)
                    return ""
                switch (panel.model.labelRole) {
                case DataRoles.PlateBlankLabelRole: return "qrc:/app/PlateBlankLabelSettings.qml"
                case DataRoles.B0LabelRole: return "qrc:/app/B0LabelSettings.qml"
                case DataRoles.S0LabelRole: return "qrc:/app/S0LabelSettings.qml"
                case DataRoles.NSBControlLabelRole: return "qrc:/app/NSBLabelSettings.qml"
                }
                return ""
            }
        }
        Item { Layout.fillHeight: true }
    }

    // Custom label page
    ColumnLayout {
        anchors.fill: parent
        visible: panel.isUserLabel
        Label { text: qsTrId("custom-label-longname-label") }
        TextField {
            id: nameField
            objectName: "customLabelName"
            Layout.fillWidth: true
            text: panel.model ? panel.model.name : ""
            onTextEdited: panel.model.name = text
        }
        Label { text: qsTrId("custom-label-shortname-label") }
        TextField {
            Layout.preferredWidth: 80
            maximumLength: 4
            font.capitalization: Font.AllUppercase
            text: panel.model ? panel.model.shortName : ""
            onTextEdited: panel.model.shortName = text.toUpperCase()
        }
        Label { text: qsTrId("custom-label-color-label") }
        Button {
            Layout.preferredWidth: 80
            background: Rectangle { radius: 4; color: panel.model ? panel.model.background : "#e5e5e5" }
            onClicked: colorDialog.open()
        }
        TextArea {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            placeholderText: qsTrId("custom-label-notes-placeholdertext")
            text: panel.model ? panel.model.description : ""
            onTextChanged: if (panel.model && activeFocus) panel.model.description = text
        }
        Item { Layout.fillHeight: true }
        SimpleButton {
            iconName: "delete_outline"
            toolTipText: qsTrId("custom-label-tooltip-remove-label")
            onClicked: {
                panel.workspaceItem.removeModel(panel.model)
                panel.workspaceItem.mode = PlateCollection.InformationMode
            }
        }
    }
    ColorDialog {
        id: colorDialog
        title: qsTrId("custom-label-colorpicker-title")
        onAccepted: panel.model.background = color
    }

    // Table page
    ColumnLayout {
        anchors.fill: parent
        visible: panel.isTable
        RowLayout {
            Label { text: qsTrId("data-table-duplication-pattern"); Layout.fillWidth: true }
            TextField {
                id: patternField
                objectName: "duplicationPattern"
                Layout.preferredWidth: 70
                readOnly: true
                horizontalAlignment: Text.AlignHCenter
                text: chooser.visible && chooser.hovered.x >= 0
                      ? (chooser.hovered.x + 1) + " x " + (chooser.hovered.y + 1)
                      : panel.dupes.x + " x " + panel.dupes.y
                MouseArea { anchors.fill: parent; onClicked: chooser.open() }
            }
        }
        Popup {
            id: chooser
            objectName: "patternChooser"
            property point hovered: Qt.point(-1, -1)
            width: 400
            height: 280
            y: patternField.y + patternField.height
            onClosed: hovered = Qt.point(-1, -1)
            Grid {
                objectName: "patternGrid"
                anchors.fill: parent
                columns: 12
                Repeater {
                    model: 96
                    delegate: Item {
                        readonly property int column: index % 12
                        readonly property int row: Math.floor(index / 12)
                        width: chooser.availableWidth / 12
                        height: chooser.availableHeight / 8
                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height) * 0.8
                            height: width
                            radius: width / 2
                            border.color: Theme.frameColor
                            color: parent.column <= chooser.hovered.x && parent.row <= chooser.hovered.y
                                   ? panel.color : "transparent"
                        }
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            onEntered: chooser.hovered = Qt.point(parent.column, parent.row)
                            onClicked: {
                                panel.dupes = Qt.point(parent.column + 1, parent.row + 1)
                                chooser.close()
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            visible: panel.showDilution
            Label { text: qsTrId("data-table-dilution"); Layout.fillWidth: true }
            NumberField {
                id: dilutionField
                objectName: "allDilutionField"
                // What Apply gives every sample; nothing is stored before.
                property real factor: 1
                holdsWork: false
                Layout.preferredWidth: 70
                horizontalAlignment: Text.AlignRight
                value: factor
                onCommitted: factor = typed
                lowest: Ranges.dilutionFactor.minimum
                highest: Ranges.dilutionFactor.maximum
            }
            Button {
                objectName: "applyDilution"
                text: qsTrId("data-table-apply-dilution-factor")
                onClicked: {
                    // The edit ends here also when the click took no focus; a refused text applies nothing.
                    dilutionField.finishEdit()
                    if (dilutionField.refusedReason === "")
                        panel.model.setAllData(dilutionField.factor, DataRoles.DilutionFactorRole)
                }
            }
        }
        WarningLabel {
            objectName: "allDilutionRefusal"
            visible: panel.showDilution && dilutionField.refusedReason !== ""
            Layout.fillWidth: true
            text: dilutionField.refusedReason
        }
        RowLayout {
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 48
                font.bold: true
                text: panel.model && panel.model.type === DataModel.Known ? qsTrId("column-title-concentration")
                                                                          : qsTrId("column-title-identifier")
            }
            Label { visible: panel.showDilution; font.bold: true; text: qsTrId("data-table-dilution") }
        }
        ListView {
            id: rows
            objectName: "tableRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 3
            keyNavigationWraps: true
            model: panel.isTable ? panel.model : null
            delegate: panel.delegate
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: height / 2 - 20
            preferredHighlightEnd: height / 2 + 20
            Keys.onUpPressed: decrementCurrentIndex()
            Keys.onDownPressed: incrementCurrentIndex()
            readonly property var table: panel.model
            readonly property bool dilution: panel.showDilution
            readonly property var standardCurve: panel.workspaceItem ? panel.workspaceItem.standardCurve : null

            // A row that becomes highlighted (its well clicked on the plate, its circle here)
            // becomes current, which the highlight range scrolls to the centre.
            function showHighlighted() {
                var row = table && isTable ? table.findOne(true, DataRoles.HighlightedRole) : -1
                if (row >= 0)
                    currentIndex = row
            }
            readonly property bool isTable: panel.isTable
            onModelChanged: Qt.callLater(showHighlighted)
            Connections {
                target: rows.model
                function onDataChanged(topLeft, bottomRight, roles) {
                    for (var i = 0; i < roles.length; ++i) {
                        if (roles[i] === DataRoles.HighlightedRole) {
                            rows.showHighlighted()
                            return
                        }
                    }
                }
            }
        }
        RowLayout {
            SimpleButton {
                id: addRow
                objectName: "addRow"
                iconName: "add"
                toolTipText: qsTrId("data-table-add-row-at-bottom")
                enabled: panel.isTable && rows.count < panel.model.maximumRows
                onClicked: panel.model.appendOneRow()
            }
            SimpleButton {
                iconName: "delete_outline"
                toolTipText: qsTrId("data-table-remove-bottom-row")
                onClicked: panel.model.removeLastRow()
            }
            // A disabled button shows no tool tip, so the reason stands beside it.
            Label {
                objectName: "rowLimitReached"
                visible: panel.isTable && !addRow.enabled
                text: panel.isTable ? qsTrId("data-table-rows-limit-reached").arg(panel.model.maximumRows) : ""
                color: Material.hintTextColor
            }
        }
    }
}
