import QtQuick 2.15

ResultPlate {
    property var workspaceItem: null
    workflow: workspaceItem
    numberFormat: ({decimals: 3, truncate: false})
    popupNumberFormat: ({decimals: 3, truncate: false})
    slotTitle: qsTrId("result-slot-wavelength")
}
