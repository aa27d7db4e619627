import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0
import "utilities.js" as Utilities

// The luminescence readout's settings: integration time and its presets,
// readout orientation, endpoint or kinetic series.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var workflow: workspaceItem
    spacing: Theme.spacing.gutter

    SectionTitle { text: qsTrId("readout-settings") }

    GridLayout {
        columns: 2
        columnSpacing: Theme.spacing.padding
        rowSpacing: Theme.spacing.gutter

        Label { text: qsTrId("integration-preset"); Layout.preferredWidth: 170 }
        RowLayout {
            spacing: Theme.spacing.padding
            SelectionBar {
                id: presets
                objectName: "integrationPresets"
                readonly property var values: view.workflow && view.workflow.visibility && view.workflow.visibility.customIntegrationTime
                    ? [Kelvor96Workflow.Fast, Kelvor96Workflow.Standard, Kelvor96Workflow.HighSensitivity, Kelvor96Workflow.Custom]
                    : [Kelvor96Workflow.Fast, Kelvor96Workflow.Standard, Kelvor96Workflow.HighSensitivity]
                model: {
                    var names = [qsTrId("integration-preset-rapid"), qsTrId("integration-preset-sensitive"),
                                 qsTrId("integration-time-ultra-sensitive")]
                    if (values.length > 3)
                        names.push(qsTrId("integration-preset-custom"))
                    return names
                }
                currentIndex: view.workflow ? values.indexOf(view.workflow.integrationTimePreset) : -1
                onClicked: view.workflow.integrationTimePreset = values[index]
            }
            Label {
                objectName: "integrationTimeText"
                visible: !customField.visible
                text: qsTrId("integration-time") + ": "
                      + (view.workflow ? Utilities.formatNumber(view.workflow.integrationTime, {decimals: 3}) : "") + " s"
            }
            TextField {
                id: customField
                visible: view.workflow !== null && view.workflow.integrationTimePreset === Kelvor96Workflow.Custom
                Layout.preferredWidth: 90
                horizontalAlignment: Text.AlignRight
                validator: DoubleValidator { bottom: 0.001; top: 4294.967; decimals: 3 }
                text: view.workflow ? Utilities.formatNumber(view.workflow.integrationTime, {omitGroupSeparator: true}) : ""
                onTextEdited: text = Utilities.cleanupDecimalPoint(text)
                onEditingFinished: if (acceptableInput)
                    view.workflow.integrationTime = Number.fromLocaleString(Qt.locale(), text)
            }
            Label { visible: customField.visible; text: "s" }
        }

        Label { text: qsTrId("readout-orientation"); Layout.preferredWidth: 170 }
        SelectionBar {
            readonly property var values: [Kelvor96Workflow.Whatever, Kelvor96Workflow.Top, Kelvor96Workflow.Bottom]
            model: [qsTrId("readout-orientation-any"), qsTrId("readout-orientation-top"),
                    qsTrId("readout-orientation-bottom")]
            currentIndex: view.workflow ? values.indexOf(view.workflow.desiredOrientation) : -1
            onClicked: view.workflow.desiredOrientation = values[index]
        }

        Label { text: qsTrId("readout-type"); Layout.preferredWidth: 170 }
        RowLayout {
            spacing: Theme.spacing.padding
            SelectionBar {
                model: [qsTrId("readout-type-endpoint"), qsTrId("readout-type-kinetic")]
                currentIndex: view.workflow ? (view.workflow.workflowType === Workspace.Kinetic ? 1 : 0) : -1
                onClicked: view.workflow.workflowType = index === 1 ? Workspace.Kinetic : Workspace.Endpoint
            }
            KineticGrid {
                visible: view.workflow !== null && view.workflow.workflowType === Workspace.Kinetic
                workflow: view.workflow
            }
        }
    }
}
