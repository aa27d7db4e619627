import QtQuick 2.15
import QtGraphicalEffects 1.15

// A two-colour gradient whose course between the ends follows an easing curve.
Item {
    id: root
    property int orientation: Qt.Vertical
    property color from: "white"
    property color to: "black"
    property int easing: Easing.Linear

    function eased(t) {
        switch (easing) {
        case Easing.InCubic: return t * t * t
        case Easing.OutCubic: return 1 - Math.pow(1 - t, 3)
        case Easing.InQuad: return t * t
        case Easing.OutQuad: return 1 - (1 - t) * (1 - t)
        default: return t
        }
    }
    function at(t) {
        var f = eased(t)
        return Qt.rgba(from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
                       from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f)
    }

    LinearGradient {
        anchors.fill: parent
        start: Qt.point(0, 0)
        end: root.orientation === Qt.Vertical ? Qt.point(0, root.height) : Qt.point(root.width, 0)
        gradient: Gradient {
            GradientStop { position: 0.0; color: root.at(0) }
            GradientStop { position: 0.25; color: root.at(0.25) }
            GradientStop { position: 0.5; color: root.at(0.5) }
            GradientStop { position: 0.75; color: root.at(0.75) }
            GradientStop { position: 1.0; color: root.at(1) }
        }
    }
}
