import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Controls.Material.impl 2.15
import QtQuick.Controls.impl 2.15
import Theme 1.0

// One entry of the workspace navigation: icon (an SVG file of the program's own) and text, widened and marked
// while it is the current view.
Button {
    id: button
    property bool current: false
    property string iconName

    flat: true
    leftPadding: 20
    implicitHeight: 56
    contentItem: Row {
        spacing: 15
        IconImage {
            objectName: "icon"
            sourceSize: Qt.size(24, 24)
            source: button.iconName !== "" ? "qrc:/app/icons/" + button.iconName + ".svg" : ""
            anchors.verticalCenter: parent.verticalCenter
            color: button.current ? Colors.textColor(Theme.accent) : "white"
        }
        Label {
            text: button.text
            font.pointSize: 12
            anchors.verticalCenter: parent.verticalCenter
            color: button.current ? Colors.textColor(Theme.accent) : "white"
        }
    }
    background: Item {
        Rectangle {
            id: shape
            height: parent.height
            width: parent.width + (button.current ? 50 : 0)
            radius: 8
            color: button.current ? Theme.accent : "transparent"
            Behavior on width { NumberAnimation { duration: 150 } }
            Ripple {
                anchors.fill: parent
                clip: true
                pressed: button.pressed
                active: !button.current && (button.down || button.visualFocus || button.hovered)
                color: Qt.rgba(1, 1, 1, 0.15)
            }
        }
        Rectangle {
            visible: button.current
            width: 10
            height: parent.height
            radius: 4
            color: Qt.darker(Theme.accent, 1.3)
        }
    }
}
