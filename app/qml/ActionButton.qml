import QtQuick 2.15
import QtQuick.Controls 2.15

// The button of a screen's main action: filled with the accent colour.
Button {
    highlighted: true
}
