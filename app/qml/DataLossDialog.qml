import QtQuick 2.15
import QtQuick.Dialogs 1.3

MessageDialog {
    icon: StandardIcon.Warning
    standardButtons: StandardButton.Ok | StandardButton.Cancel
    title: qsTrId("message-dialog-title-confirm-data-loss")
    text: qsTrId("message-dialog-text-confirm-data-loss")
}
