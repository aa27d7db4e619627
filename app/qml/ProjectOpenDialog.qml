import QtQuick 2.15
import QtQuick.Dialogs 1.3

FileDialog {
    selectExisting: true
    folder: shortcuts.documents
    title: qsTrId("file-dialog-title-open-project")
    nameFilters: [
        qsTrId("file-dialog-filter-project") + " (*" + K.fileExtensionProtocol + " *" + K.fileExtensionAssay + ")",
        qsTrId("file-dialog-filter-project-protocol") + " (*" + K.fileExtensionProtocol + ")",
        qsTrId("file-dialog-filter-project-assay") + " (*" + K.fileExtensionAssay + ")"
    ]
}
