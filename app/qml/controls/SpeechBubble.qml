import QtQuick 2.15

// A rounded box with a poke (a small turned square) on one side.
Item {
    id: root
    property color color: "white"
    property real radius: 10
    // Qt.AlignLeft, Qt.AlignRight, Qt.AlignTop or Qt.AlignBottom; 0 for none.
    property int pokeAlignment: Qt.AlignLeft
    property real pokeSize: 10

    Rectangle {
        visible: root.pokeAlignment !== 0 && root.pokeSize > 0
        width: root.pokeSize * Math.SQRT2
        height: width
        rotation: 45
        color: root.color
        x: root.pokeAlignment === Qt.AlignLeft ? -width / 2
           : root.pokeAlignment === Qt.AlignRight ? root.width - width / 2
           : (root.width - width) / 2
        y: root.pokeAlignment === Qt.AlignTop ? -height / 2
           : root.pokeAlignment === Qt.AlignBottom ? root.height - height / 2
           : (root.height - height) / 2
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.color
    }
}
