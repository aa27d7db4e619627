import QtQuick 2.15
import QtQuick.Controls.Material 2.15
import QtGraphicalEffects 1.15

// A "Material Icons" glyph in a disc, with a turning ring while running.
Item {
    id: root
    property string icon
    property bool running: false
    property int spinnerSize: 10
    property int iconSize: 32
    readonly property int size: iconSize + 2 * spinnerSize

    implicitWidth: size
    implicitHeight: size
    scale: running ? 1 : 0.8
    Behavior on scale { NumberAnimation { duration: 200 } }

    ConicalGradient {
        id: ring
        anchors.fill: parent
        visible: root.running
        source: Rectangle { width: root.size; height: root.size; radius: root.size / 2 }
        gradient: Gradient {
            GradientStop { position: 0.3; color: "transparent" }
            GradientStop { position: 1.0; color: root.Material.foreground }
        }
        RotationAnimator on rotation {
            from: 0; to: 360; duration: 5000; loops: Animation.Infinite; running: root.running
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.iconSize + 4
        height: width
        radius: width / 2
        color: root.Material.background
        Text {
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: root.iconSize
            text: root.icon
            color: root.Material.foreground
        }
    }
}
