import QtQuick 2.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0

// The on/off switch of one data reduction step of the current plate.
WrappingCheckBox {
    property var workspaceItem: null
    readonly property var step: workspaceItem && workspaceItem.currentPlate
                                ? workspaceItem.currentPlate.dataReduction.step(Plate.PlateBlankSubtractionStep) : null
    width: parent ? parent.width : implicitWidth
    text: qsTrId("evaluation-use-plate-blanks")
    Binding on checked {
        value: step ? step.enabled : false
        delayed: true
    }
    onToggled: if (step) step.enabled = checked
}
