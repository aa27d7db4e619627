import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls.impl 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Controls.Material.impl 2.15
import Theme 1.0

// The program's button: a flat pill with an accent outline, filled with the
// accent while checked or highlighted. It takes the place of the Material
// style's Button, so every Button of the interface looks like this.
T.Button {
    id: control

    readonly property bool filled: checked || highlighted
    readonly property color fillColor: filled ? Material.accent : Material.buttonColor
    // A highlighted, checked button stands out from its neighbours by the
    // accent of the surroundings rather than its own.
    readonly property color borderColor: highlighted && checked
                                         ? (parent ? parent.Material.accent : Material.accent)
                                         : highlighted ? Material.backgroundColor : Material.accent
    // On a fill, black or white by the higher contrast; on none, the foreground.
    readonly property color textColor: checkable && !highlighted && !checked
                                       ? Material.foreground
                                       : Colors.textColor(fillColor, Material.backgroundColor)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    topInset: 6
    bottomInset: 6
    padding: 12
    horizontalPadding: 8
    spacing: 6

    icon.width: 24
    icon.height: 24
    icon.color: textColor
    font.capitalization: Font.MixedCase

    // Flat: the fill is the Material button colour without a shadow.
    Material.elevation: 0

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        opacity: control.enabled ? 1 : 0.38
        icon: control.icon
        text: control.text
        font: control.font
        color: control.textColor
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: control.Material.buttonHeight
        radius: 90
        opacity: control.enabled ? 1 : 0.38
        color: control.fillColor
        border.width: control.highlighted && control.checked ? 4 : 2
        border.color: control.borderColor

        Ripple {
            width: parent.width
            height: parent.height
            clipRadius: Math.min(parent.radius, height / 2, width / 2)
            pressed: control.pressed
            anchor: control
            active: control.down || control.visualFocus || control.hovered
            color: control.Material.rippleColor
        }
    }
}
