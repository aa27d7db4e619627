import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// Beside the readout: the reader's plate slot, how long the running readout is
// expected to take (where the reader workflow estimates it) and the readout's
// log, its latest lines or all of them.
Pane {
    id: details
    property var workflow: null
    // How many of the log's lines show until all are asked for.
    property int latestLineCount: 3
    property bool allLinesShown: false
    readonly property bool deviceBound: workflow !== null && workflow.readerPresent
    // While the reader reads: not while a series waits for its next readout or a plate is awaited.
    readonly property bool running: workflow !== null && workflow.reading
    // Seconds; undefined for a workflow that makes no estimate.
    readonly property var durationEstimate: workflow ? workflow.readoutDurationEstimate : undefined
    readonly property var logLines: workflow && workflow.log !== "" ? workflow.log.replace(/\n$/, "").split("\n") : []
    readonly property var shownLines: allLinesShown ? logLines : logLines.slice(-latestLineCount)
    // Said by what they show, not by the labels' visibility: that is false while
    // the pane is hidden, and would keep it hidden.
    readonly property bool showsSlot: deviceBound
    readonly property bool showsEstimate: running && durationEstimate !== undefined && durationEstimate > 0

    visible: showsSlot || showsEstimate || logLines.length > 0
    implicitWidth: 720
    padding: Theme.spacing.padding * 1.5
    Material.elevation: 4

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing.padding

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.gutter * 2
            visible: details.showsSlot || details.showsEstimate
            Label {
                id: slotLabel
                objectName: "slotStatus"
                visible: details.showsSlot
                text: !details.showsSlot ? ""
                      : details.workflow.slotStatus === Devices.Occupied ? qsTrId("slot-status-occupied")
                      : details.workflow.slotStatus === Devices.Empty ? qsTrId("slot-status-empty")
                      : qsTrId("slot-status-unknown")
            }
            Label {
                id: estimateLabel
                objectName: "durationEstimate"
                visible: details.showsEstimate
                text: details.showsEstimate ? qsTrId("readout-duration-estimate")
                                .arg(Number(Math.ceil(details.durationEstimate)).toLocaleString(Qt.locale(), "f", 0))
                              : ""
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: details.logLines.length > 0
            Label {
                Layout.fillWidth: true
                text: qsTrId("readout-log-title")
                font.bold: true
            }
            Button {
                objectName: "allLogLines"
                flat: true
                visible: details.logLines.length > details.latestLineCount
                text: details.allLinesShown ? qsTrId("readout-log-show-latest") : qsTrId("readout-log-show-all")
                onClicked: details.allLinesShown = !details.allLinesShown
            }
        }
        // All lines scroll within a bounded height and keep the newest in sight.
        Flickable {
            id: logView
            objectName: "readoutLog"
            visible: details.logLines.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 12 * logText.font.pixelSize * 1.5)
            contentWidth: width
            contentHeight: logText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            onContentHeightChanged: contentY = Math.max(0, contentHeight - height)
            onHeightChanged: contentY = Math.max(0, contentHeight - height)
            Label {
                id: logText
                objectName: "readoutLogText"
                width: logView.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: details.shownLines.join("\n")
            }
        }
    }
}
