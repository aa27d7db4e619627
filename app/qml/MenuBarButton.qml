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
    // The tool bar is narrow: the text gets all of it but a hair.
    leftPadding: 1
    rightPadding: 1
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
            objectName: "text"
            width: button.availableWidth
            horizontalAlignment: Text.AlignHCenter
            text: button.text
            // Longer texts ("Download Manual") take a second line; a word longer
            // than the button ("Einstellungen") breaks inside the word, and
            // what two lines cannot hold is elided: the tool tip has it whole.
            // The size stays readable in every language.
            font.pointSize: 8
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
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
