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
    // A view wider than the window shows its bar for as long as it is: a view
    // cut at the window's edge gives no other sign that there is more.
    ScrollBar.horizontal: ScrollBar {
        objectName: "viewScrollBar"
        policy: flick.contentWidth > flick.width ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }
}
