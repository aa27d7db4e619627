import QtQuick 2.15
import QtQuick.Dialogs 1.3

// Asks before work is given up: unsaved changes, and a readout under way,
// which is stopped whether the workspace is saved or not.
MessageDialog {
    property bool unsavedWork: true
    property bool readoutRunning: false

    icon: StandardIcon.Warning
    standardButtons: StandardButton.Ok | StandardButton.Cancel
    title: qsTrId("message-dialog-title-confirm-data-loss")
    text: readoutRunning ? (unsavedWork ? qsTrId("message-dialog-text-confirm-readout-stop-data-loss")
                                        : qsTrId("message-dialog-text-confirm-readout-stop"))
                         : qsTrId("message-dialog-text-confirm-data-loss")
}
