import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Theme 1.0

// A panel with a coloured title tab over its content.
Pane {
    id: container
    property string title
    property color color: Material.accent
    default property alias content: body.data

    padding: 0
    Material.elevation: 2
    Rectangle {
        id: tab
        width: parent.width
        height: 36
        color: container.color
        Label {
            anchors.fill: parent
            anchors.leftMargin: 12
            verticalAlignment: Text.AlignVCenter
            text: container.title
            elide: Text.ElideRight
            font.bold: true
            objectName: "tabTitle"
            color: Colors.textColor(container.color, container.Material.background)
        }
    }
    Item {
        id: body
        anchors.top: tab.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
    }
}
