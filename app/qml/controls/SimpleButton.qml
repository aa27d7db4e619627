import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15

// A flat round button showing a "Material Icons" glyph by name.
RoundButton {
    id: button
    property string iconName
    property string toolTipText
    flat: true
    font.family: "Material Icons"
    font.pixelSize: 24
    font.capitalization: Font.MixedCase
    text: iconName
    ToolTip.visible: hovered && toolTipText !== ""
    ToolTip.text: toolTipText
    ToolTip.delay: 300
}
