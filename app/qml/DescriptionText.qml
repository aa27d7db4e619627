import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15

// A wrapped description of a fixed width. The label's width is its own, not
// the layout's, so its height never feeds back into the layout around it.
Item {
    id: root
    property alias text: label.text
    property int textWidth: 650
    implicitWidth: textWidth
    implicitHeight: label.implicitHeight
    Label {
        id: label
        width: root.textWidth
        wrapMode: Text.Wrap
        color: root.Material.hintTextColor
    }
}
