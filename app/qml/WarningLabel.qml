import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Theme 1.0

// An error text with a warning sign in front.
Label {
    id: label
    color: Colors.readableOn(Theme.errorColor, Material.background)
    leftPadding: 30
    wrapMode: Text.Wrap
    verticalAlignment: Text.AlignVCenter
    Label {
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Material Icons"
        font.pixelSize: 24
        text: "warning"
        color: label.color
    }
}
