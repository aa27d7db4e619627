import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15

// A popup drawn as a speech bubble; `bubble` exposes the bubble's look.
YieldingPopup {
    id: popup
    property alias bubble: bubble
    padding: 16
    background: SpeechBubble {
        id: bubble
        color: popup.Material.dialogColor
        radius: 10
        pokeAlignment: Qt.AlignLeft
    }
}
