import QtQuick 2.15

ResultPlate {
    property var workspaceItem: null
    workflow: workspaceItem
    numberFormat: ({decimals: 0, format: 's', nanText: "∞"})
    popupNumberFormat: ({decimals: 0, nanText: "∞"})
    logarithmic: workspaceItem && workspaceItem.visibility ? workspaceItem.visibility.logarithmicColorScale : false
}
