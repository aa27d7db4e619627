import QtQuick 2.15
import Zelvat.Controls 1.0
import Theme 1.0

SmoothGradient {
    implicitWidth: 650
    implicitHeight: 1
    orientation: Qt.Horizontal
    from: Theme.subtleFrameColor
    to: "transparent"
    easing: Easing.InCubic
}
