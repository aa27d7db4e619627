import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0
import "utilities.js" as Utilities

// The plate validation's set-up: the smart rules as a whole and the user's
// own formula rules, one row each.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var rules: workspaceItem ? workspaceItem.customValidation : null
    readonly property bool quantitative: workspaceItem !== null && workspaceItem.workspace !== null
                                         && workspaceItem.workspace.evaluationTemplate === Workspace.QuantitativeTemplate
    property var variableColors: ({})
    spacing: Theme.spacing.gutter

    function rebuildVariableColors() {
        variableColors = Utilities.updateVariableColors(workspaceItem ? workspaceItem.validationControls : null, "")
    }
    onWorkspaceItemChanged: rebuildVariableColors()
    Connections {
        target: view.workspaceItem ? view.workspaceItem.validationControls : null
        function onRowsInserted() { view.rebuildVariableColors() }
        function onRowsRemoved() { view.rebuildVariableColors() }
        function onDataChanged() { view.rebuildVariableColors() }
        function onModelReset() { view.rebuildVariableColors() }
    }

    RowLayout {
        spacing: Theme.spacing.gutter
        SectionTitle { text: qsTrId("plate-validation-section") }
        HintButton { hint: qsTrId("plate-validation-setup-help-text") }
    }
    CheckBox {
        objectName: "smartValidation"
        text: qsTrId("plate-validation-smart")
        checked: view.workspaceItem ? view.workspaceItem.smartValidationEnabled : false
        onToggled: view.workspaceItem.setSmartValidationEnabled(checked)
    }
    DescriptionText {
        text: qsTrId("plate-validation-description")
    }

    Label {
        visible: rulesList.count > 0
        text: qsTrId("plate-validation-title-condition-formula")
        font.bold: true
    }
    Repeater {
        id: rulesList
        model: view.rules
        delegate: RowLayout {
            spacing: Theme.spacing.gutter
            CheckBox {
                checked: model.enabled
                onToggled: model.enabled = checked
            }
            TextField {
                Layout.preferredWidth: 160
                selectByMouse: true
                placeholderText: qsTrId("plate-validation-title-custom-validation-placeholder")
                text: model.title
                onEditingFinished: if (model.title !== text) model.title = text
            }
            FormulaBox {
                Layout.preferredWidth: 500
                formula: model.formula
                expectedResultType: FormulaAst.Boolean
                variablesModel: view.workspaceItem.validationControls
                variableColors: view.variableColors
            }
            SimpleButton {
                iconName: "delete"
                toolTipText: qsTrId("plate-validation-remove-custom-validation")
                onClicked: view.rules.removeRow(index)
            }
        }
    }
    RowLayout {
        spacing: Theme.spacing.gutter
        Button {
            id: addValidation
            objectName: "addValidation"
            flat: true
            text: qsTrId("plate-validation-add-custom-validation")
            enabled: view.rules !== null && rulesList.count < view.rules.maximumRules
            onClicked: view.rules.appendRow()
        }
        // A disabled button shows no tool tip, so the reason stands beside it.
        Label {
            objectName: "validationLimitReached"
            visible: view.rules !== null && !addValidation.enabled
            text: view.rules !== null ? qsTrId("plate-validation-rules-limit-reached").arg(view.rules.maximumRules)
                                      : ""
            color: Material.hintTextColor
        }
    }
}
