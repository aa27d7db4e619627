import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Zelvat.Controls 1.0
import Theme 1.0

// A round "info" button that shows a rich-text hint beside it.
Item {
    id: root
    property string hint
    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    RoundButton {
        id: button
        flat: true
        font.family: "Material Icons"
        font.pixelSize: 22
        text: "info_outline"
        Material.foreground: Theme.accent
        onClicked: popup.open()
    }
    SpeechBubblePopup {
        id: popup
        modal: true
        x: button.width + 10
        y: (button.height - height) / 2
        width: 415
        Label {
            width: popup.availableWidth
            text: root.hint
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            MouseArea { anchors.fill: parent; onClicked: popup.close() }
        }
    }
}
