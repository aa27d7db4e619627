import QtQuick 2.15
import QtQuick.Controls 2.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// The main screen's notification area: the plate-vapour warning, the release
// notes of a first run, the software update status and the firmware warnings,
// one pane each, over the top of the screen. `context` is the application
// context ("K") whose flags the panes show and clear.
Pane {
    id: area
    property var context: null
    // Whether each pane is meant to show. A pane's own `visible` reads false
    // while the area is hidden, so the area's visibility is bound to these.
    readonly property bool plateWarningShown: context !== null && context.plateWarning.enabled
    readonly property bool releaseNotesShown: context !== null && context.firstRun && !releaseNotesPane.dismissed
                                              && notes.status === TextLoader.Ready
    property bool updateStatusShown: false
    readonly property bool oldFirmwareShown: context !== null && context.showOldFirmwareWarning
    readonly property bool brokenFirmwareShown: context !== null && context.showBrokenFirmwareWarning
    // The release notes' language: the first two letters of the locale's
    // name; the "C" locale reads English.
    readonly property string notesLanguage: Qt.locale().name === "C" ? "en" : Qt.locale().name.substring(0, 2)

    function showUpdateStatus() {
        updateStatusShown = true
    }

    padding: 4
    background: null
    visible: plateWarningShown || releaseNotesShown || updateStatusShown || oldFirmwareShown || brokenFirmwareShown

    Connections {
        target: area.context ? area.context.updateHandler : null
        function onStatusChanged() {
            if (area.context.updateHandler.status === SoftwareUpdateHandler.UpdateAvailable)
                area.updateStatusShown = true
        }
    }

    Column {
        width: parent.width
        spacing: 4

        NotificationPane {
            id: plateWarningPane
            objectName: "plateWarningPane"
            visible: area.plateWarningShown
            color: Theme.attentionNotificationBackground
            text: qsTrId("label-intro-plate-warning")
            detail: qsTrId("label-plate-warning-information")
            detailButtonText: qsTrId("button-show-plate-warning-information")
            onCloseRequested: area.context.plateWarning.enabled = false
        }
        NotificationPane {
            id: releaseNotesPane
            objectName: "releaseNotesPane"
            property bool dismissed: false
            property bool full: false
            visible: area.releaseNotesShown
            color: Theme.positiveNotificationBackground
            text: area.context ? qsTrId("label-intro-changelog").arg(area.context.version) : ""
            detail: notes.text
            detailShown: true
            detailButtonStays: true
            detailButtonText: full ? "" : qsTrId("button-show-full-changelog")
            onDetailRequested: full = true
            extraButtonText: qsTrId("button-acknowledge-changelog")
            onExtraClicked: {
                dismissed = true
                area.context.concludeFirstRun()
            }
            onCloseRequested: dismissed = true
            TextLoader {
                id: notes
                source: area.context ? "qrc:/changelog/" + area.context.version + "/" + area.notesLanguage + "/"
                                       + (releaseNotesPane.full ? "full.html" : "summary.html") : ""
            }
        }
        NotificationPane {
            id: updatePane
            objectName: "updatePane"
            visible: area.updateStatusShown
            readonly property int status: area.context ? area.context.updateHandler.status
                                                       : SoftwareUpdateHandler.NoUpdateAvailable
            color: status === SoftwareUpdateHandler.UpdateAvailable ? Theme.positiveNotificationBackground
                                                                    : Theme.neutralNotificationBackground
            text: status === SoftwareUpdateHandler.CheckInProgress ? qsTrId("notification-update-check-in-progress")
                : status === SoftwareUpdateHandler.UpdateAvailable ? qsTrId("notification-update-available")
                : status === SoftwareUpdateHandler.Error ? qsTrId("notification-update-check-failed")
                : qsTrId("notification-up-to-date")
            extraButtonText: status === SoftwareUpdateHandler.UpdateAvailable ? qsTrId("button-install-upate") : ""
            // Why Install did not start; the page's address comes from the feed: shown as text, never as markup.
            readonly property string installProblem: area.context ? area.context.updateHandler.installProblem : ""
            detail: installProblem.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
            detailShown: installProblem !== ""
            onExtraClicked: area.context.updateHandler.execute()
            onCloseRequested: area.updateStatusShown = false
        }
        NotificationPane {
            id: oldFirmwarePane
            objectName: "oldFirmwarePane"
            visible: area.oldFirmwareShown
            color: Theme.attentionNotificationBackground
            text: qsTrId("label-intro-old-firmware-warning")
            onCloseRequested: area.context.showOldFirmwareWarning = false
        }
        NotificationPane {
            id: brokenFirmwarePane
            objectName: "brokenFirmwarePane"
            visible: area.brokenFirmwareShown
            color: Theme.criticalNotificationBackground
            text: qsTrId("label-intro-broken-firmware-warning")
            onCloseRequested: area.context.showBrokenFirmwareWarning = false
        }
    }
}
