import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Zelvat.Controls 1.0
import Theme 1.0

// A tool bar button: a "Material Icons" glyph over a short text, with a
// speech-bubble tool tip to its right.
ToolButton {
    id: button
    property string tooltipText
    property string iconName

    implicitWidth: 60
    implicitHeight: 64
    contentItem: Column {
        spacing: 0
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Material Icons"
            font.pixelSize: 24
            text: button.iconName
            color: button.Material.foreground
        }
        Label {
            width: button.availableWidth
            horizontalAlignment: Text.AlignHCenter
            text: button.text
            font.pointSize: 8
            // Longer texts ("Download Manual") take a second line; a word longer
            // than the button ("Einstellungen") is set smaller rather than cut.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 5
            color: button.Material.foreground
        }
    }

    Timer {
        id: delay
        interval: 200
        onTriggered: bubble.open()
    }
    onHoveredChanged: {
        if (hovered && tooltipText !== "") {
            delay.restart()
        } else {
            delay.stop()
            bubble.close()
        }
    }
    SpeechBubblePopup {
        id: bubble
        x: button.width + 8
        y: (button.height - height) / 2
        padding: 8
        closePolicy: Popup.NoAutoClose
        Label { text: button.tooltipText }
    }
}
