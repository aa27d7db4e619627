import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// The readout of a reader workflow: the reader, the steps, the current prompt,
// progress and the reader's errors, with the buttons that drive it.
Pane {
    id: panel
    property var workflow: null
    // Texts of the steps 1..n (step 0 is idle).
    property var stepNames: []
    readonly property var device: workflow ? workflow.device : null
    readonly property int state: workflow ? workflow.currentState : SingleDeviceWorkflow.Pending
    readonly property bool running: state === SingleDeviceWorkflow.InProgress
    readonly property bool failed: state === SingleDeviceWorkflow.Error
    readonly property int stoppedReadouts: workflow ? workflow.stoppedSeriesReadouts : 0
    readonly property int readoutEnd: workflow ? workflow.readoutEnd : SingleDeviceWorkflow.ReadoutFinished
    // The readout ended as planned: told by how it ended, never by a state an
    // earlier readout left (Done also shows an aborted readout's earlier results).
    readonly property bool finished: state === SingleDeviceWorkflow.Done
                                     && readoutEnd === SingleDeviceWorkflow.ReadoutFinished
                                     && !(workflow && workflow.readoutActive)

    implicitWidth: 720
    padding: Theme.spacing.padding * 1.5
    Material.elevation: 4
    // The readout view shows while it is visible: a newly bound reader starts a readout only then.
    onVisibleChanged: if (workflow) workflow.active = visible
    Component.onCompleted: if (workflow) workflow.active = visible
    onWorkflowChanged: if (workflow) workflow.active = visible

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing.padding

        RowLayout {
            Layout.fillWidth: true
            SectionTitle { text: qsTrId("readout-title"); Layout.fillWidth: true }
            Label {
                objectName: "deviceLabel"
                text: panel.device ? panel.device.name + (panel.device.serial !== "" ? " · " + qsTrId("device-serial") + " " + panel.device.serial : "")
                                   : qsTrId("no-device-connected")
                color: panel.device ? panel.Material.foreground : panel.Material.hintTextColor
            }
        }

        Row {
            spacing: Theme.spacing.gutter
            Repeater {
                model: panel.stepNames
                delegate: Rectangle {
                    readonly property bool current: panel.workflow && panel.workflow.currentStep === index + 1
                    width: stepLabel.implicitWidth + 24
                    height: 32
                    radius: 16
                    color: current ? Theme.accent : Theme.subtleButtonColor
                    Label {
                        id: stepLabel
                        anchors.centerIn: parent
                        text: (index + 1) + "  " + modelData
                        color: parent.current ? Colors.textColor(Theme.accent) : panel.Material.foreground
                    }
                }
            }
        }

        RowLayout {
            spacing: Theme.spacing.gutter
            ActionButton {
                objectName: "startReadout"
                visible: !panel.running && !(panel.workflow && panel.workflow.actionRequired)
                enabled: panel.device !== null
                text: panel.failed ? qsTrId("readout-retry") : qsTrId("readout-start")
                onClicked: {
                    if (panel.workflow.readoutReplacesUnsavedResults())
                        replaceQuestion.open()
                    else
                        panel.workflow.beginReadout()
                }
            }
            ActionButton {
                objectName: "confirmAction"
                visible: panel.workflow !== null && panel.workflow.actionRequired
                text: qsTrId("readout-continue")
                onClicked: panel.workflow.confirmAction()
            }
            Button {
                objectName: "abortReadout"
                // Also while a series waits in an error state for its reader: it can be left there.
                visible: panel.running || (panel.workflow !== null && (panel.workflow.actionRequired
                                                                       || (panel.failed && panel.workflow.readoutActive)))
                flat: true
                text: qsTrId("readout-abort")
                onClicked: panel.workflow.abortReadout()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.padding
            IconSpinner {
                objectName: "readoutSign"
                icon: panel.failed ? "error_outline"
                                   : panel.readoutEnd !== SingleDeviceWorkflow.ReadoutFinished ? "info_outline"
                                   : panel.finished ? "check_circle" : "hourglass_empty"
                running: panel.running
            }
            Label {
                objectName: "infoText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                visible: text !== ""
                // In an error the error's own lines say what is wrong: a step's "please
                // wait" must not stand beside them.
                text: panel.workflow && panel.workflow.currentInfoText !== ""
                      && (!panel.failed || panel.workflow.actionRequired) ? qsTrId(panel.workflow.currentInfoText)
                      : panel.readoutEnd === SingleDeviceWorkflow.AutoModeStopped
                        ? qsTrId("readout-auto-mode-stopped").arg(panel.workflow.autoModePlates)
                      : panel.readoutEnd === SingleDeviceWorkflow.SeriesCutShort
                        ? qsTrId("readout-series-cut-short").arg(panel.stoppedReadouts)
                      : panel.readoutEnd === SingleDeviceWorkflow.SeriesStopped
                        ? qsTrId("readout-series-stopped").arg(panel.stoppedReadouts)
                      : panel.failed ? (panel.workflow && panel.workflow.readoutActive && !panel.device
                                        ? (panel.workflow.seriesWaitsForReader ? qsTrId("readout-series-waits-for-reader")
                                                                               : qsTrId("readout-reader-lost"))
                                        : "")
                      : panel.readoutEnd === SingleDeviceWorkflow.ReadoutAborted ? qsTrId("readout-aborted")
                      : panel.finished ? qsTrId("readout-done")
                      : panel.workflow && panel.workflow.readoutActive ? qsTrId("readout-preparing")
                      : qsTrId("readout-ready")
            }
        }

        // How far the kinetic series in progress has come.
        Label {
            objectName: "seriesProgress"
            visible: panel.workflow !== null && panel.workflow.plannedSeriesReadouts > 0
            text: visible ? qsTrId("readout-series-progress").arg(panel.workflow.seriesReadouts)
                                                            .arg(panel.workflow.plannedSeriesReadouts) : ""
        }

        ProgressBar {
            Layout.fillWidth: true
            visible: panel.running
            indeterminate: true
        }

        ColumnLayout {
            visible: panel.failed
            Layout.fillWidth: true
            WarningLabel {
                Layout.fillWidth: true
                font.bold: true
                text: panel.workflow && panel.workflow.errorTitle !== "" ? qsTrId(panel.workflow.errorTitle) : qsTrId("device-readout-failed")
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                visible: text !== ""
                text: panel.workflow ? qsTrId(panel.workflow.errorDescription) : ""
            }
        }

    }

    // A new series takes the place of the results on its first readout: unsaved
    // ones are given up only after asking.
    DataLossDialog {
        id: replaceQuestion
        objectName: "replaceResultsQuestion"
        text: qsTrId("message-dialog-text-confirm-series-replaces-results")
        acceptText: qsTrId("message-dialog-button-start-series")
        rejectText: qsTrId("message-dialog-button-keep-results")
        onAccepted: panel.workflow.beginReadout()
    }
}
