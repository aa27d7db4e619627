import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Theme 1.0

// A row of mutually exclusive choices; `model` is a list of texts, or a list
// model or list of objects whose `textRole` holds the texts.
Control {
    id: bar
    property var model: []
    // For a list model: the role that holds each entry's text.
    property string textRole: ""
    property int currentIndex: -1
    signal clicked(int index)

    implicitHeight: 40
    implicitWidth: row.implicitWidth
    background: Rectangle {
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: bar.Material.accent
    }
    contentItem: Row {
        id: row
        Repeater {
            model: bar.model
            delegate: AbstractButton {
                id: choice
                objectName: "selectionBarChoice" + index
                height: bar.height
                width: Math.max(90, label.implicitWidth + 32)
                // Not `checked`: that makes the button checkable, and a click on
                // the current entry would clear it.
                readonly property bool chosen: index === bar.currentIndex
                onClicked: bar.clicked(index)
                background: Rectangle {
                    radius: height / 2
                    color: choice.chosen ? bar.Material.accent
                                          : (choice.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.15) : "transparent")
                }
                contentItem: Label {
                    id: label
                    // A list model has the role; a list of objects has it on each entry.
                    text: bar.textRole === "" ? modelData
                          : model[bar.textRole] !== undefined ? model[bar.textRole]
                          : modelData[bar.textRole] !== undefined ? modelData[bar.textRole] : modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // Readable on the accent whether it is light or dark.
                    color: choice.chosen ? Colors.textColor(bar.Material.accent) : bar.Material.foreground
                }
            }
        }
    }
}
