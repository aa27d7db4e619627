import QtQuick 2.15

// A workspace item's view as the item screen loads it: its size comes from its item.
Rectangle {
    property var workspaceItem: null
    implicitWidth: workspaceItem ? workspaceItem.viewWidth : 0
    implicitHeight: workspaceItem ? workspaceItem.viewHeight : 0
    color: "#dde8f4"
    border.color: "#6a8caf"
}
