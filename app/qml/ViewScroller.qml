import QtQuick 2.15
import QtQuick.Controls 2.15

// One view of the workspace screen's work area: a flickable that stops at its
// bounds; the screen sets the content size from the view it holds.
Flickable {
    id: flick
    anchors.top: parent.top
    anchors.left: parent.left
    width: parent.width
    height: parent.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    ScrollBar.horizontal: ScrollBar {}
}
