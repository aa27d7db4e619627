import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls.Material 2.15
import QtQuick.Controls.Material.impl 2.15
import Zelvat.Controls 1.0
import Theme 1.0

// The program's tool tip: a speech bubble centred above its parent that
// rises into place while it fades in. It takes the place of the Material
// style's ToolTip, the attached ToolTip of every control included.
T.ToolTip {
    id: control

    // Where the bubble rests; it starts lower by the slide distance.
    readonly property real restingY: -implicitHeight - Theme.spacing.gutter
    readonly property real slide: 20
    // The poke points at the parent only once the bubble has arrived.
    readonly property bool atRest: !enterTransition.running

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: restingY

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    margins: 12
    padding: 16
    Material.elevation: 10

    // A tip only says something: a click where it stands goes to what lies
    // beneath, as a tip shown while a field is typed in covers the row above
    // it, where the user clicks to end that edit.
    enabled: false

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    enter: Transition {
        id: enterTransition
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutQuad }
        NumberAnimation {
            property: "y"; from: control.restingY + control.slide; to: control.restingY
            duration: 200; easing.type: Easing.OutQuad
        }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100; easing.type: Easing.InQuad }
    }

    contentItem: Text {
        text: control.text
        font: control.font
        wrapMode: Text.Wrap
        color: control.Material.foreground
    }

    background: Item {
        // The shadow follows the rounded body; the poke is drawn over it.
        Rectangle {
            anchors.fill: parent
            radius: Theme.popupRadius
            color: control.Material.dialogColor
            layer.enabled: control.Material.elevation > 0
            layer.effect: ElevationEffect { elevation: control.Material.elevation }
        }
        SpeechBubble {
            id: bubble
            objectName: "bubble"
            anchors.fill: parent
            color: control.Material.dialogColor
            radius: Theme.popupRadius
            pokeAlignment: control.atRest ? Qt.AlignBottom : 0
        }
    }
}
