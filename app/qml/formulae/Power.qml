import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// A base with its exponent set smaller and raised.
RowLayout {
    property string base
    property string exponent
    spacing: 1
    Label { visible: text !== ""; text: parent.base; font: Theme.mathLabelFont }
    Label {
        Layout.alignment: Qt.AlignTop
        text: parent.exponent
        font.family: Theme.mathLabelFont.family
        font.pointSize: Theme.mathLabelFont.pointSize * 0.65
    }
}
