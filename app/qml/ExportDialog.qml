import QtQuick 2.15
import QtQuick.Dialogs 1.3

// The save dialog of an export. The suffix is appended unless the chosen name
// already ends with it exactly (an upper-case ".PDF" gets ".pdf" as well).
FileDialog {
    id: dialog
    property string suffix
    signal exportRequested(url url)
    selectExisting: false
    folder: shortcuts.documents
    onAccepted: {
        var chosen = fileUrl.toString()
        dialog.exportRequested(chosen.endsWith(suffix) ? chosen : chosen + suffix)
    }
}
