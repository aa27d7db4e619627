import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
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

    // How the readout stands, looked up to its words, sign and buttons.
    ReadoutStatus {
        id: status
        readoutState: panel.state
        readoutEnd: panel.readoutEnd
        readoutActive: panel.workflow ? panel.workflow.readoutActive : false
        // A reader whose connection went is away, though still bound for a moment.
        deviceBound: panel.workflow ? panel.workflow.readerPresent : false
        seriesWaitsForReader: panel.workflow ? panel.workflow.seriesWaitsForReader : false
        seriesUnderWay: panel.workflow ? panel.workflow.plannedSeriesReadouts > 0 : false
        infoText: panel.workflow ? panel.workflow.currentInfoText : ""
        actionRequired: panel.workflow ? panel.workflow.actionRequired : false
        errorRecoverable: panel.workflow ? panel.workflow.errorRecoverable : false
        stoppedReadouts: panel.stoppedReadouts
        autoModePlates: panel.workflow ? panel.workflow.autoModePlates : 0
        autoModeStand: panel.workflow ? panel.workflow.autoModeStand : SingleDeviceWorkflow.AM_Off
        autoModeWait: panel.workflow ? panel.workflow.autoModeWait : SingleDeviceWorkflow.AW_None
        promptAwaitsPlate: panel.workflow ? panel.workflow.promptAwaitsPlate : false
        failedWhileReading: panel.workflow ? panel.workflow.failedWhileReading : false
    }

    // A new readout: unsaved results it would replace are given up only after asking. The
    // export folder is looked at first: automatic mode that cannot start asks nothing, its
    // Start greys and says why.
    function beginReadout() {
        workflow.reviewAutoMode()
        if (workflow.autoModeProblem === "" && workflow.readoutReplacesUnsavedResults()) {
            replaceQuestion.askedIn = status.stand
            replaceQuestion.open()
        } else {
            workflow.beginReadout()
        }
    }

    implicitWidth: 720
    padding: Theme.spacing.padding * 1.5
    Material.elevation: 4
    // The readout view shows while it is visible: a newly bound reader starts a readout only then.
    onVisibleChanged: if (workflow) workflow.active = visible
    Component.onCompleted: if (workflow) workflow.active = visible
    onWorkflowChanged: if (workflow) workflow.active = visible
    // The export folder can go while the window is elsewhere (a share, a stick): looked
    // at again when the window comes back, so that Start does not offer what it refuses.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: if (windowActive && workflow) workflow.reviewAutoMode()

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

        // Each button keeps one place: Start, Retry and Start New Series share the
        // first (held while none shows), Continue has its own, Abort stands at the
        // row's end; so a click never lands on a button that took another's place.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.gutter
            Item {
                implicitWidth: Math.max(startButton.implicitWidth, retryButton.implicitWidth,
                                        restartButton.implicitWidth, newSeriesButton.implicitWidth)
                implicitHeight: startButton.implicitHeight
                ActionButton {
                    id: startButton
                    objectName: "startReadout"
                    visible: status.mainButton === ReadoutStatus.StartButton
                    enabled: status.mainEnabled
                    text: qsTrId("readout-start")
                    onClicked: panel.beginReadout()
                }
                // The workflow's retry: the failed step again, a series goes on with its readouts.
                ActionButton {
                    id: retryButton
                    objectName: "retryReadout"
                    visible: status.mainButton === ReadoutStatus.RetryButton
                    enabled: status.mainEnabled
                    text: qsTrId("readout-retry")
                    onClicked: panel.workflow.confirmAction()
                }
                // A failed single readout that cannot go on where it stopped begins anew.
                ActionButton {
                    id: restartButton
                    objectName: "restartReadout"
                    visible: status.mainButton === ReadoutStatus.RestartButton
                    enabled: status.mainEnabled
                    text: qsTrId("readout-retry")
                    onClicked: panel.beginReadout()
                }
                ActionButton {
                    id: newSeriesButton
                    objectName: "newSeries"
                    visible: status.mainButton === ReadoutStatus.NewSeriesButton
                    enabled: status.mainEnabled
                    text: qsTrId("message-dialog-button-start-series")
                    onClicked: panel.beginReadout()
                }
            }
            ActionButton {
                objectName: "confirmAction"
                visible: status.continueShown
                text: qsTrId("readout-continue")
                onClicked: panel.workflow.confirmAction()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "abortReadout"
                visible: status.abortShown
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
                visible: status.sign !== ""
                icon: status.sign
                running: panel.running
            }
            Label {
                objectName: "infoText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.StyledText
                visible: text !== ""
                text: status.textId === "" ? ""
                      : status.textArgument < 0 ? qsTrId(status.textId)
                      : qsTrId(status.textId).arg(status.textArgument)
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

    // A new readout takes the place of the results: ones that no file holds are given up
    // only after asking, where they would go without a word (a new series, automatic
    // mode's next plate, any readout after automatic mode could not export them).
    // Return and Escape keep them.
    // The answer counts for the stand it was asked in: once the readout stands
    // otherwise (its reader gone, the series going on), the question is withdrawn, and
    // an answer given late begins nothing.
    Connections {
        target: status
        function onChanged() {
            if (replaceQuestion.visible && status.stand !== replaceQuestion.askedIn)
                replaceQuestion.reject()
        }
    }
    DataLossDialog {
        id: replaceQuestion
        objectName: "replaceResultsQuestion"
        property int askedIn: -1
        readonly property bool autoMode: panel.workflow !== null && panel.workflow.autoMode
        readonly property bool series: panel.workflow !== null && panel.workflow.workflowType === Workspace.Kinetic
        text: autoMode ? qsTrId("message-dialog-text-confirm-auto-mode-replaces-results")
                       : series ? qsTrId("message-dialog-text-confirm-series-replaces-results")
                                : qsTrId("message-dialog-text-confirm-readout-replaces-results")
        acceptText: autoMode || !series ? qsTrId("readout-start") : qsTrId("message-dialog-button-start-series")
        rejectText: qsTrId("message-dialog-button-keep-results")
        onAccepted: {
            if (status.stand === askedIn && status.mainEnabled)
                panel.workflow.beginReadout()
        }
    }
}
