import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Controls.impl 2.15
import Zelvat.Controls 1.0
import Theme 1.0

// A tool bar button: the icon of that name (an SVG file of the program's own,
// drawn in the text colour) over a short text, with a speech-bubble tool tip to
// its right.
ToolButton {
    id: button
    property string tooltipText
    property string iconName

    implicitWidth: 60
    implicitHeight: 64
    contentItem: Column {
        spacing: 0
        IconImage {
            objectName: "icon"
            anchors.horizontalCenter: parent.horizontalCenter
            sourceSize: Qt.size(24, 24)
            source: button.iconName !== "" ? "qrc:/app/icons/" + button.iconName + ".svg" : ""
            color: button.Material.foreground
        }
        Label {
            width: button.availableWidth
            horizontalAlignment: Text.AlignHCenter
            text: button.text
            // Longer texts ("Download Manual") take a second line; a word longer
            // than the button ("Einstellungen") is set smaller rather than cut.
            font.pointSize: longestWord.width > button.width ? Math.max(5, 7.6 * button.width / longestWord.width) : 8
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            color: button.Material.foreground
        }
    }

    TextMetrics {
        id: longestWord
        font.pointSize: 8
        text: button.text.split(" ").reduce(function(a, b) { return b.length > a.length ? b : a }, "")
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
