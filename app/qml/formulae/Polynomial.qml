import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// A polynomial equation: its terms, each a coefficient with the power of x,
// then the image of the equation beside it.
RowLayout {
    id: equation
    // [{coefficient: "a", power: 2}, ...]; power 0 is the constant term.
    property var terms: []
    property url image
    spacing: 24

    RowLayout {
        spacing: 4
        Label { text: "y ="; font: Theme.mathLabelFont }
        Repeater {
            model: equation.terms
            delegate: RowLayout {
                spacing: 4
                Label { visible: index > 0; text: "+"; font: Theme.mathLabelFont }
                Power {
                    base: modelData.coefficient + (modelData.power > 0 ? "x" : "")
                    exponent: modelData.power > 1 ? String(modelData.power) : ""
                }
            }
        }
    }
    Image {
        objectName: "formulaImage"
        source: equation.image
        sourceSize.height: 32
    }
}
