import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0
import "utilities.js" as Utilities

// The evaluation's set-up: the assay type, then for a quantitative assay the
// fitting method, the extrapolation limit and a predefined curve, for a
// qualitative one the classification's input formula and its classes.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var workspace: workspaceItem ? workspaceItem.workspace : null
    readonly property var curve: workspaceItem ? workspaceItem.standardCurve : null
    readonly property var fitter: curve ? curve.fitter : null
    readonly property var classification: workspaceItem ? workspaceItem.classification : null
    readonly property var visibilityOptions: workspaceItem ? workspaceItem.visibility : null
    readonly property int evaluationTemplate: workspaceItem ? workspaceItem.evaluationTemplate : Workspace.InvalidTemplate
    // Only a single-wavelength endpoint readout can be evaluated.
    readonly property bool evaluable: workspace !== null && workspace.workflowType === Workspace.Endpoint
                                      && !workspace.multipleWavelengths
    readonly property var templates: evaluable ? [Workspace.EmptyTemplate, Workspace.QuantitativeTemplate,
                                                  Workspace.QualitativeTemplate]
                                               : [Workspace.EmptyTemplate]
    property var variableColors: ({})
    spacing: Theme.spacing.gutter

    function rebuildVariableColors() {
        variableColors = Utilities.updateVariableColors(workspaceItem ? workspaceItem.controls : null,
                                                        classification ? classification.inputVariable : "")
    }

    onWorkspaceItemChanged: rebuildVariableColors()
    Connections {
        target: view.workspaceItem
        function onInitialized() { view.rebuildVariableColors() }
        function onMessageGenerated(message, icon) {
            messageDialog.text = message
            messageDialog.icon = icon
            messageDialog.open()
        }
    }
    Connections {
        target: view.workspaceItem ? view.workspaceItem.controls : null
        function onRowsInserted() { view.rebuildVariableColors() }
        function onRowsRemoved() { view.rebuildVariableColors() }
        function onDataChanged() { view.rebuildVariableColors() }
        function onModelReset() { view.rebuildVariableColors() }
    }
    // The dialogs are made when first needed: most assays never show them.
    Loader {
        id: messageDialog
        property string text
        property int icon
        active: false
        Layout.preferredWidth: 0
        Layout.preferredHeight: 0
        sourceComponent: Dialogs.MessageDialog {
            title: qsTrId("evaluation-parameters")
            text: messageDialog.text
            icon: messageDialog.icon
            Component.onCompleted: open()
            onVisibleChanged: if (!visible) messageDialog.active = false
        }
        function open() { active = false; active = true }
    }
    Loader {
        id: curveFileDialog
        active: false
        Layout.preferredWidth: 0
        Layout.preferredHeight: 0
        sourceComponent: ProjectOpenDialog {
            Component.onCompleted: open()
            onAccepted: {
                view.workspaceItem.loadCurveParameters(fileUrl)
                curveFileDialog.active = false
            }
            onRejected: curveFileDialog.active = false
        }
        function open() { active = true }
    }

    RowLayout {
        spacing: Theme.spacing.gutter
        SectionTitle { text: qsTrId("evaluation-parameters") }
        HintButton { hint: qsTrId("o96-evaluation-setup-help-text") }
        Item { Layout.fillWidth: true }
        VisibilityButton {
            objectName: "viewOptions"
            visible: view.visibilityOptions !== null
            CheckBox {
                objectName: "extrapolationOption"
                text: qsTrId("visibility-limit-extrapolation")
                checked: view.visibilityOptions ? view.visibilityOptions.extrapolationLimit : false
                onToggled: {
                    view.visibilityOptions.extrapolationLimit = checked
                    if (!checked)
                        view.workspaceItem.limitExtrapolation = false
                }
            }
            CheckBox {
                objectName: "predefinedCurveOption"
                text: qsTrId("visibility-predefined-curve")
                checked: view.visibilityOptions ? view.visibilityOptions.predefinedCurve : false
                onToggled: {
                    view.visibilityOptions.predefinedCurve = checked
                    if (!checked && view.curve)
                        view.curve.setParameterSource(StandardCurve.FittedFromStandards)
                }
            }
        }
    }

    SelectionBar {
        objectName: "templateBar"
        model: [qsTrId("evaluation-template-none"), qsTrId("evaluation-template-quantitative"),
                qsTrId("evaluation-template-qualitative")].slice(0, view.templates.length)
        currentIndex: view.templates.indexOf(view.evaluationTemplate)
        onClicked: view.workspaceItem.setTemplate(view.templates[index])
    }

    Item {
        visible: view.evaluationTemplate !== Workspace.EmptyTemplate && view.evaluationTemplate !== Workspace.InvalidTemplate
        implicitHeight: 30
    }

    // Quantitative assays.
    ColumnLayout {
        visible: view.evaluationTemplate === Workspace.QuantitativeTemplate
        spacing: Theme.spacing.gutter

        Label { text: qsTrId("evaluation-fitting-method"); font.bold: true }
        RowLayout {
            spacing: Theme.spacing.padding
            ComboBox {
                objectName: "fittingMethod"
                // Wide enough for the words it shows, in every language.
                Layout.preferredWidth: Math.max(250, contentItem.contentWidth + contentItem.leftPadding
                                                     + contentItem.rightPadding + leftPadding + rightPadding)
                model: [qsTrId("evaluation-fitting-method-point-to-point"), qsTrId("evaluation-fitting-method-linear"),
                        qsTrId("evaluation-fitting-method-4pl"), qsTrId("evaluation-fitting-method-5pl"),
                        qsTrId("evaluation-fitting-method-quadratic"), qsTrId("evaluation-fitting-method-cubic"),
                        qsTrId("evaluation-fitting-method-natural-spline")]
                currentIndex: view.curve ? view.curve.fittingMode : -1
                // A new assay has none chosen yet: the box asks for one rather than stand empty.
                displayText: currentIndex >= 0 && currentIndex < count ? currentText
                                                                       : qsTrId("evaluation-fitting-method-choose")
                onActivated: view.curve.setFittingMode(index)
            }
            // The equation of the chosen model; none for the interpolations. Its room stays
            // the same for every model, so that a change of model moves nothing below.
            Loader {
                objectName: "fittingFormula"
                Layout.preferredHeight: 64
                source: Utilities.formulaPage(view.fitter)
            }
        }

        ColumnLayout {
            visible: view.visibilityOptions !== null && view.visibilityOptions.extrapolationLimit
            spacing: 4
            RowLayout {
                spacing: Theme.spacing.gutter
                CheckBox {
                    objectName: "limitExtrapolation"
                    text: qsTrId("limit-extrapolation")
                    checked: view.workspaceItem ? view.workspaceItem.limitExtrapolation : false
                    onToggled: view.workspaceItem.limitExtrapolation = checked
                }
                Label { text: qsTrId("extrapolation-factor") }
                NumberField {
                    id: extrapolationFactor
                    objectName: "extrapolationFactor"
                    Layout.preferredWidth: 80
                    lowest: Ranges.extrapolationFactor.minimum
                    highest: Ranges.extrapolationFactor.maximum
                    value: view.workspaceItem ? view.workspaceItem.extrapolationFactor : undefined
                    onCommitted: view.workspaceItem.extrapolationFactor = typed
                }
            }
            WarningLabel {
                objectName: "extrapolationFactorRefusal"
                visible: extrapolationFactor.refusedReason !== ""
                Layout.fillWidth: true
                text: extrapolationFactor.refusedReason
            }
            DescriptionText {
                text: qsTrId("workflow-limit-extrapolation-description")
            }
        }

        ColumnLayout {
            id: predefined
            readonly property bool manual: view.curve !== null && view.curve.parameterSource === StandardCurve.ManualEntry
            visible: K.styleName !== "OEM Quillon"
            spacing: 4
            CheckBox {
                id: manualCurveBox
                objectName: "manualCurve"
                visible: view.visibilityOptions !== null && view.visibilityOptions.predefinedCurve
                text: qsTrId("evaluation-parameter-source-manual")
                checked: predefined.manual
                onToggled: view.curve.setParameterSource(checked ? StandardCurve.ManualEntry
                                                                 : StandardCurve.FittedFromStandards)
            }
            GridLayout {
                visible: predefined.manual && view.fitter !== null && view.fitter.parameterModel !== null
                columns: 2
                columnSpacing: Theme.spacing.gutter
                Repeater {
                    model: predefined.manual && view.fitter ? view.fitter.parameterModel : null
                    delegate: ColumnLayout {
                        Layout.columnSpan: 2
                        visible: model.type === 0 || model.type === 3
                        spacing: 0
                        RowLayout {
                            Label { Layout.preferredWidth: 120; textFormat: Text.RichText; text: model.display }
                            NumberField {
                                id: parameterField
                                objectName: "parameterValue" + index
                                Layout.preferredWidth: 120
                                lowest: Ranges.curveParameter.minimum
                                highest: Ranges.curveParameter.maximum
                                value: model.edit
                                onCommitted: {
                                    model.edit = typed
                                    view.workspaceItem.markSetupViewDirty()
                                    view.curve.markStale()
                                }
                            }
                        }
                        WarningLabel {
                            objectName: "parameterRefusal" + index
                            visible: parameterField.refusedReason !== ""
                            Layout.maximumWidth: 500
                            text: parameterField.refusedReason
                        }
                    }
                }
            }
            Button {
                visible: predefined.manual && view.curve !== null && view.curve.hasFittingMethod
                text: qsTrId("load-curve-parameters")
                onClicked: curveFileDialog.open()
            }
            DescriptionText {
                visible: manualCurveBox.visible
                text: qsTrId("workflow-parameter-source-manual-description")
            }
        }
    }

    // Qualitative assays.
    ColumnLayout {
        visible: view.evaluationTemplate === Workspace.QualitativeTemplate
        spacing: Theme.spacing.gutter

        Label { text: qsTrId("qualitative-classification-input"); font.bold: true }
        FormulaBox {
            objectName: "classificationInput"
            Layout.preferredWidth: 600
            formula: view.classification ? view.classification.inputFormula : null
            textBudget: view.workspace
            expectedResultType: FormulaAst.Numeric
            variablesModel: view.workspaceItem ? view.workspaceItem.controls : null
            variableColors: view.variableColors
            inputVisible: true
            inputVariable: view.classification ? view.classification.inputVariable : ""
        }
        // Why the input formula gives no value, as under a failing bound.
        Label {
            objectName: "inputError"
            visible: text !== ""
            Layout.preferredWidth: 600
            wrapMode: Text.Wrap
            color: Colors.readableOn(Theme.errorColor, Material.background)
            text: view.classification ? view.classification.inputErrorString : ""
        }
        // The classes, top class first.
        ListView {
            id: classRows
            objectName: "classificationRows"
            readonly property bool minBoundarysReached: count < 2
            readonly property bool maxBoundarysReached: count > 9
            Layout.preferredWidth: 600
            Layout.preferredHeight: count * 140
            interactive: false
            currentIndex: -1
            highlightFollowsCurrentItem: false
            model: view.classification
            delegate: BoundaryViewDelegate {
                classification: view.classification
                textBudget: view.workspace
                variablesModel: view.workspaceItem ? view.workspaceItem.controls : null
                variableColors: view.variableColors
                onDelegateMouseAreaEntered: classRows.currentIndex = index
                onDelegateSelected: classRows.currentIndex = index
                onPopupOpened: classRows.currentIndex = index
                onDelegateMouseAreaExited: classRows.currentIndex = -1
            }
            onActiveFocusChanged: if (!activeFocus) currentIndex = -1
        }
    }
}
