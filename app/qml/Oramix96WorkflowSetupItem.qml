import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// The absorbance readout's settings: signal and reference wavelengths, rapid
// mode, endpoint or kinetic series.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var workflow: workspaceItem
    spacing: Theme.spacing.gutter

    SectionTitle { text: qsTrId("readout-settings") }
    GridLayout {
        columns: 2
        columnSpacing: Theme.spacing.padding
        Label { text: qsTrId("signal-wavelengths"); Layout.preferredWidth: 170 }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing.gutter
            Repeater {
                model: view.workflow ? view.workflow.availableWavelengths : []
                delegate: CheckBox {
                    text: modelData + " nm"
                    checked: view.workflow.signalWavelengths.indexOf(modelData) >= 0
                    onToggled: {
                        var list = view.workflow.signalWavelengths.slice()
                        var at = list.indexOf(modelData)
                        if (checked && at < 0)
                            list.push(modelData)
                        else if (!checked && at >= 0)
                            list.splice(at, 1)
                        view.workflow.signalWavelengths = list
                    }
                }
            }
        }
        Label { text: qsTrId("reference-wavelength"); Layout.preferredWidth: 170 }
        ComboBox {
            readonly property var values: [0].concat(view.workflow ? view.workflow.availableWavelengths : [])
            model: values.map(function(w) { return w === 0 ? qsTrId("reference-wavelength-none") : w + " nm" })
            currentIndex: view.workflow ? Math.max(0, values.indexOf(view.workflow.referenceWavelength)) : 0
            onActivated: view.workflow.referenceWavelength = values[index]
        }
        Label { text: qsTrId("rapid-mode"); Layout.preferredWidth: 170 }
        Switch {
            checked: view.workflow ? view.workflow.rapidMode : false
            onToggled: view.workflow.rapidMode = checked
        }
        Label { text: qsTrId("readout-type"); Layout.preferredWidth: 170 }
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
}
