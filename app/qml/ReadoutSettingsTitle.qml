import QtQuick 2.15
import QtQuick.Controls 2.15
import Theme 1.0

// The title of a reader's readout settings with its view options button at the
// line's end, standing in the line without making it taller, so that the
// settings below keep their places. The options are the reader's own switches
// (this item's children), then automatic mode.
SectionTitle {
    id: title
    // The workflow's visibility options; no button without them.
    property var visibilityOptions: null
    default property alias options: readerOptions.data
    text: qsTrId("readout-settings")

    VisibilityButton {
        objectName: "viewOptions"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: title.visibilityOptions !== null
        Column {
            id: readerOptions
            spacing: Theme.spacing.gutter
        }
        CheckBox {
            objectName: "autoModeOption"
            text: qsTrId("visibility-auto-mode")
            checked: title.visibilityOptions ? title.visibilityOptions.autoMode : false
            onToggled: title.visibilityOptions.autoMode = checked
        }
    }
}
