import QtQuick 2.15
import "utilities.js" as Utilities

DeviceSynopsis {
    property var workspaceItem: null
    workflow: workspaceItem
    details: workspaceItem ? [
        {label: qsTrId("integration-time"), value: Utilities.formatNumber(workspaceItem.integrationTime) + " s"},
        {label: qsTrId("device-internal-temperature"),
         value: isNaN(workspaceItem.temperature) ? "---" : Utilities.formatNumber(workspaceItem.temperature, {decimals: 1}) + " °C"}
    ] : []
}
