import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Theme 1.0

// A highlighted button whose text stays readable on the accent colour.
Button {
    id: button
    highlighted: true
    contentItem: Label {
        text: button.text
        font: button.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: button.enabled ? Colors.textColor(button.Material.accent) : button.Material.hintTextColor
    }
}
