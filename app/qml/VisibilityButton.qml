import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Zelvat.Controls 1.0
import Theme 1.0

// A "more" button that opens the view options of an item view.
Item {
    id: root
    default property alias content: column.data
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    RoundButton {
        id: button
        flat: true
        font.family: "Material Icons"
        font.pixelSize: 20
        text: "more_vert"
        background: Rectangle { radius: width / 2; color: Theme.subtleButtonColor }
        onClicked: popup.visible ? popup.close() : popup.open()
    }
    SpeechBubblePopup {
        id: popup
        modal: true
        y: button.height + 4
        x: button.width - width
        bubble.pokeSize: 0
        Overlay.modal: Item {}
        Column {
            id: column
            spacing: Theme.spacing.gutter
            Label { text: qsTrId("view-options"); font.bold: true }
            Rectangle { width: 200; height: 1; color: Theme.subtleFrameColor }
        }
    }
}
