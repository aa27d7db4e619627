import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// The reader and the readout's state in the navigation column.
ColumnLayout {
    id: synopsis
    property var workflow: null
    // Further lines: [{label, value}]
    property var details: []
    readonly property var device: workflow ? workflow.device : null
    spacing: 2

    RowLayout {
        spacing: 8
        Label {
            font.family: "Material Icons"
            font.pixelSize: 20
            text: synopsis.device ? "check_circle" : "highlight_off"
            color: synopsis.device ? Theme.goodColor : synopsis.Material.hintTextColor
        }
        Label {
            Layout.fillWidth: true
            elide: Text.ElideRight
            text: synopsis.device ? synopsis.device.name : qsTrId("no-device-connected")
        }
    }
    Repeater {
        model: synopsis.details
        delegate: RowLayout {
            Layout.fillWidth: true
            Label { text: modelData.label; color: synopsis.Material.hintTextColor; Layout.fillWidth: true; elide: Text.ElideRight }
            Label { text: modelData.value }
        }
    }
}
