import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// The logistic equations: y = d + (a − d) / [1 + (x/c)^b]^g, the outer
// exponent left out when it is empty; the image of the equation beside it.
RowLayout {
    id: equation
    property string outerExponent
    property url image
    spacing: 24

    RowLayout {
        spacing: 6
        Label { text: "y = d +"; font: Theme.mathLabelFont }
        ColumnLayout {
            spacing: 2
            Label {
                id: numerator
                Layout.alignment: Qt.AlignHCenter
                text: "a − d"
                font: Theme.mathLabelFont
            }
            Rectangle {
                objectName: "fractionBar"
                Layout.fillWidth: true
                implicitHeight: 1
                color: numerator.color
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 1
                Label { text: equation.outerExponent ? "[1 + (x/c)" : "1 + (x/c)"; font: Theme.mathLabelFont }
                Power { base: ""; exponent: "b" }
                Power { visible: equation.outerExponent !== ""; base: "]"; exponent: equation.outerExponent }
            }
        }
    }
    Image {
        objectName: "formulaImage"
        source: equation.image
        sourceSize.height: 48
    }
}
