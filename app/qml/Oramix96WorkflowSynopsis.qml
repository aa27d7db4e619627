import QtQuick 2.15
import "utilities.js" as Utilities

DeviceSynopsis {
    property var workspaceItem: null
    workflow: workspaceItem
    details: workspaceItem ? [
        {label: qsTrId("signal-wavelengths"), value: Utilities.joinValues(workspaceItem.signalWavelengths, " nm")}
    ] : []
}
