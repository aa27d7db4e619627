import QtQuick 2.15
import Zelvat.Controls 1.0

// Asks before work is given up: unsaved changes, and a readout under way,
// which is stopped whether the workspace is saved or not. Its buttons say what
// each does; a use that gives up something else names its own.
ConfirmationDialog {
    property bool unsavedWork: true
    property bool readoutRunning: false

    title: qsTrId("message-dialog-title-confirm-data-loss")
    text: readoutRunning ? (unsavedWork ? qsTrId("message-dialog-text-confirm-readout-stop-data-loss")
                                        : qsTrId("message-dialog-text-confirm-readout-stop"))
                         : qsTrId("message-dialog-text-confirm-data-loss")
    acceptText: readoutRunning ? qsTrId("message-dialog-button-stop-readout") : qsTrId("message-dialog-button-discard")
    rejectText: readoutRunning ? qsTrId("message-dialog-button-keep-reading") : qsTrId("message-dialog-button-keep-changes")
}
