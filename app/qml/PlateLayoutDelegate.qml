import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Theme 1.0

// A well of the set-up view: assignment colour, short name, highlight, validity.
Item {
    id: well
    width: parent ? parent.cellWidth : 0
    height: parent ? parent.cellHeight : 0
    readonly property bool isAssigned: model.assigned === true
    readonly property bool valid: model.assignmentValid !== false
    readonly property bool isHighlighted: model.highlighted === true
    readonly property color wellColor: model.color !== undefined && model.color !== null ? model.color : "transparent"
    readonly property color fill: !isAssigned ? "transparent"
                                  : valid ? wellColor : Qt.rgba(wellColor.r, wellColor.g, wellColor.b, 0.7)

    Rectangle {
        anchors.centerIn: parent
        width: well.parent ? well.parent.wellSize : 0
        height: width
        radius: width / 2
        color: well.fill
        border.width: well.isHighlighted || (well.isAssigned && !well.valid) ? 4 : (well.valid && well.isAssigned ? 0 : 1)
        border.color: well.isHighlighted ? well.Material.accent
                      : (well.isAssigned && !well.valid) ? well.wellColor : Theme.subtleFrameColor
        Label {
            anchors.centerIn: parent
            text: model.shortName !== undefined && well.isAssigned ? model.shortName : ""
            font: Theme.wellLabelFont
            color: Colors.textColor(well.fill, well.Material.background)
        }
    }
}
