import QtQuick 2.15
import QtQuick.Controls 2.15

// A check box whose text wraps to its width.
CheckBox {
    id: box
    contentItem: Label {
        leftPadding: box.indicator.width + box.spacing
        text: box.text
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
