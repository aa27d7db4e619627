import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// The absorbance readout's settings: signal and reference wavelengths, one or
// several, rapid mode, endpoint or kinetic series, automatic mode. The choices
// hold the workspace's wavelengths beside the reader's; the view options show
// the multiple-wavelength choice and the automatic mode.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var workflow: workspaceItem
    readonly property var visibilityOptions: workflow ? workflow.visibility : null
    spacing: Theme.spacing.gutter

    ReadoutSettingsTitle {
        Layout.fillWidth: true
        visibilityOptions: view.visibilityOptions
        CheckBox {
            objectName: "multipleWavelengthsOption"
            text: qsTrId("visibility-multiple-wavelengths")
            checked: view.visibilityOptions ? view.visibilityOptions.multipleWavelengths : false
            onToggled: view.visibilityOptions.multipleWavelengths = checked
        }
    }
    GridLayout {
        columns: 2
        columnSpacing: Theme.spacing.padding
        // Several wavelengths already read stay in sight, so that the mode can be left.
        SettingsLabel {
            visible: multipleSwitch.visible
            text: qsTrId("multiple-wavelengths")
            Layout.preferredWidth: 170
        }
        Switch {
            id: multipleSwitch
            objectName: "multipleWavelengths"
            visible: view.visibilityOptions !== null
                     && (view.visibilityOptions.multipleWavelengths || view.workflow.multipleSignalWavelengths)
            checked: view.workflow ? view.workflow.multipleSignalWavelengths : false
            onToggled: view.workflow.multipleSignalWavelengths = checked
        }
        SettingsLabel { text: qsTrId("signal-wavelengths"); Layout.preferredWidth: 170 }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing.gutter
            Repeater {
                // A JavaScript array: a list of numbers given as it is makes no delegates.
                model: view.workflow ? [].concat(view.workflow.wavelengthChoices) : []
                delegate: CheckBox {
                    objectName: "signalWavelength" + modelData
                    readonly property bool unavailable: view.workflow.unavailableWavelengths.indexOf(modelData) >= 0
                    text: modelData + " nm"
                    Material.foreground: unavailable ? unavailableLabel.color : undefined
                    checked: view.workflow.signalWavelengths.indexOf(modelData) >= 0
                    onToggled: view.workflow.chooseSignalWavelength(modelData, checked)
                }
            }
        }
        Item { visible: unavailableLabel.visible; Layout.preferredWidth: 170 }
        WarningLabel {
            id: unavailableLabel
            objectName: "unavailableWavelengths"
            visible: view.workflow !== null && view.workflow.unavailableWavelengths.length > 0
            Layout.fillWidth: true
            text: qsTrId("unavailable-wavelength-selected") + ": "
                  + (view.workflow ? view.workflow.unavailableWavelengths.join(" nm, ") + " nm" : "")
        }
        SettingsLabel { text: qsTrId("reference-wavelength"); Layout.preferredWidth: 170 }
        ComboBox {
            objectName: "referenceWavelength"
            readonly property var values: [0].concat(view.workflow ? view.workflow.wavelengthChoices : [])
            model: values.map(function(w) { return w === 0 ? qsTrId("reference-wavelength-none") : w + " nm" })
            currentIndex: view.workflow ? Math.max(0, values.indexOf(view.workflow.referenceWavelength)) : 0
            onActivated: view.workflow.referenceWavelength = values[index]
        }
        SettingsLabel { text: qsTrId("rapid-mode"); Layout.preferredWidth: 170 }
        Switch {
            checked: view.workflow ? view.workflow.rapidMode : false
            onToggled: view.workflow.rapidMode = checked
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
