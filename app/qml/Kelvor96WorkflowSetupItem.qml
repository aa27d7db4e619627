import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0
import "utilities.js" as Utilities

// The luminescence readout's settings: integration time and its presets,
// readout orientation, endpoint or kinetic series, automatic mode. The view
// options show the free integration time and the automatic mode.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var workflow: workspaceItem
    readonly property var visibilityOptions: workflow ? workflow.visibility : null
    // A time set before the switch was turned off stays in sight.
    readonly property bool customShown: visibilityOptions !== null
                                        && (visibilityOptions.customIntegrationTime
                                            || workflow.integrationTimePreset === Kelvor96Workflow.Custom)
    spacing: Theme.spacing.gutter

    ReadoutSettingsTitle {
        Layout.fillWidth: true
        visibilityOptions: view.visibilityOptions
        CheckBox {
            objectName: "customIntegrationTimeOption"
            text: qsTrId("visibility-custom-integration-time")
            checked: view.visibilityOptions ? view.visibilityOptions.customIntegrationTime : false
            onToggled: view.visibilityOptions.customIntegrationTime = checked
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Theme.spacing.padding
        rowSpacing: Theme.spacing.gutter

        SettingsLabel { text: qsTrId("integration-preset"); Layout.preferredWidth: 170 }
        RowLayout {
            spacing: Theme.spacing.padding
            SelectionBar {
                id: presets
                objectName: "integrationPresets"
                readonly property var values: [Kelvor96Workflow.Fast, Kelvor96Workflow.Standard,
                                               Kelvor96Workflow.HighSensitivity, Kelvor96Workflow.Custom]
                model: [qsTrId("integration-preset-rapid"), qsTrId("integration-preset-sensitive"),
                        qsTrId("integration-time-ultra-sensitive"), qsTrId("integration-preset-custom")]
                       .slice(0, view.customShown ? 4 : 3)
                currentIndex: view.workflow ? values.indexOf(view.workflow.integrationTimePreset) : -1
                onClicked: view.workflow.integrationTimePreset = values[index]
            }
            Label {
                objectName: "integrationTimeText"
                visible: !customField.visible
                text: qsTrId("integration-time") + ": "
                      + (view.workflow ? Utilities.formatNumber(view.workflow.integrationTime, {decimals: 3}) : "") + " s"
            }
            NumberField {
                id: customField
                objectName: "customIntegrationTime"
                // The reader's range, in seconds.
                readonly property real minimum: Ranges.integrationTime.minimum
                readonly property real maximum: Ranges.integrationTime.maximum
                visible: view.workflow !== null && view.workflow.integrationTimePreset === Kelvor96Workflow.Custom
                Layout.preferredWidth: 90
                horizontalAlignment: Text.AlignRight
                lowest: minimum
                highest: maximum
                // A number out of range is told with the reader's range.
                rangeText: qsTrId("integration-time-refused")
                    .arg(Utilities.formatNumber(minimum, {omitGroupSeparator: true}))
                    .arg(Utilities.formatNumber(maximum, {omitGroupSeparator: true}))
                value: view.workflow ? view.workflow.integrationTime : undefined
                onCommitted: view.workflow.integrationTime = typed
            }
            Label { visible: customField.visible; text: "s" }
        }
        // The reason an entry was not applied, under the field and wrapped at the view's edge.
        Item { visible: refusalLabel.visible; Layout.preferredWidth: 170 }
        WarningLabel {
            id: refusalLabel
            objectName: "integrationTimeRefusal"
            visible: customField.visible && customField.refusedReason !== ""
            Layout.fillWidth: true
            text: customField.refusedReason
        }

        SettingsLabel { text: qsTrId("readout-orientation"); Layout.preferredWidth: 170 }
        SelectionBar {
            readonly property var values: [Kelvor96Workflow.Whatever, Kelvor96Workflow.Top, Kelvor96Workflow.Bottom]
            model: [qsTrId("readout-orientation-any"), qsTrId("readout-orientation-top"),
                    qsTrId("readout-orientation-bottom")]
            currentIndex: view.workflow ? values.indexOf(view.workflow.desiredOrientation) : -1
            onClicked: view.workflow.desiredOrientation = values[index]
        }

        SettingsLabel { text: qsTrId("readout-type"); Layout.preferredWidth: 170 }
        // The series' settings below the choice, not beside it: side by side they
        // pass a small window's edge in a long language.
        ColumnLayout {
            spacing: Theme.spacing.gutter
            ReadoutTypeBar {
                objectName: "readoutType"
                workflow: view.workflow
            }
            KineticGrid {
                visible: view.workflow !== null && view.workflow.workflowType === Workspace.Kinetic
                workflow: view.workflow
            }
        }
    }

    AutoModeSettings {
        objectName: "autoModeSettings"
        Layout.fillWidth: true
        // Automatic mode already on stays in sight, so that it can be turned off.
        visible: view.visibilityOptions !== null && (view.visibilityOptions.autoMode || view.workflow.autoMode)
        workflow: view.workflow
    }
}
