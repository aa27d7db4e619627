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
    // What a quantitative assay's rules may judge: the measured quantity (index 0)
    // or the concentration (index 1), the choice a row keeps as useConcentration.
    readonly property var inputSources: {
        var workspace = workspaceItem ? workspaceItem.workspace : null
        var unit = workspaceItem ? workspaceItem.concentrationUnit : ""
        return [{text: workspace ? qsTrId("validation-formula-measured-quantity").arg(workspace.measurementUnitName)
                                                                              .arg(workspace.measurementUnit) : ""},
                {text: unit !== "" ? qsTrId("validation-formula-concentration").arg(unit)
                                   : qsTrId("validation-formula-concentration-no-unit")}]
    }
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
                // Typed and not yet stored.
                readonly property bool editing: activeFocus && text !== model.title
            }
            FormulaBox {
                id: formulaBox
                objectName: "ruleFormula"
                Layout.preferredWidth: 500
                formula: model.formula
                textBudget: view.workspaceItem ? view.workspaceItem.workspace : null
                expectedResultType: FormulaAst.Boolean
                variablesModel: view.workspaceItem.validationControls
                variableColors: view.variableColors
                withInputSource: view.quantitative
                inputSourceModel: view.inputSources
                // The editor writes its own index: a Binding element outlives that
                // and keeps the bar on the row's stored choice.
                Binding {
                    target: formulaBox
                    property: "inputSourceIndex"
                    value: model.useConcentration ? 1 : 0
                }
                onInputSourceIndexChanged: {
                    var concentration = inputSourceIndex === 1
                    if (view.quantitative && inputSourceIndex >= 0 && model.useConcentration !== concentration)
                        model.useConcentration = concentration
                }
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
