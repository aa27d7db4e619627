import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

ColumnLayout {
    id: control
    property var controller: null
    property bool running: false
    // Frozen while a run is in progress, so the run keeps its reader.
    property var device: null
    readonly property var currentDevice: controller && controller.workspace ? controller.workspace.currentDevice : null
    readonly property bool ready: device !== null && device.availableFeatures.indexOf(Device.DF_Diagnostics) >= 0

    onCurrentDeviceChanged: if (!running) device = currentDevice
    Component.onCompleted: device = currentDevice

    RowLayout {
        spacing: Theme.spacing.padding
        SettingsLabel { text: qsTrId("device-diagnostics") }
        Label {
            visible: !control.ready
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: control.Material.hintTextColor
            text: control.device ? qsTrId("device-diagnostics-unsupported") : qsTrId("no-device-connected")
        }
        ProgressBar {
            id: bar
            visible: control.running
            Layout.fillWidth: true
        }
        ActionButton {
            visible: control.ready && !control.running
            text: qsTrId("run-device-diagnostics")
            onClicked: {
                control.running = true
                diagnosticsDialog.open()
            }
        }
    }
    Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: control.Material.hintTextColor
        text: qsTrId("help-device-diagnostics")
    }

    Connections {
        target: control.running ? control.device : null
        function onTransientValue(feature, value) {
            if (feature !== Device.DF_Diagnostics || !value || value.length < 2)
                return
            bar.indeterminate = value[1] === 0
            bar.to = Math.max(1, value[1])
            bar.value = value[0]
        }
        function onExecuted(feature, ok, value) {
            if (feature !== Device.DF_Diagnostics)
                return
            bar.indeterminate = false
            bar.value = bar.to
            bar.Material.accent = ok ? Theme.goodColor : Theme.errorColor
            resetTimer.restart()
        }
    }
    Timer {
        id: resetTimer
        interval: 2000
        onTriggered: {
            bar.value = 0
            bar.Material.accent = Theme.accent
            control.running = false
            control.device = control.currentDevice
        }
    }
    FileDialog {
        id: diagnosticsDialog
        selectExisting: false
        folder: shortcuts.documents
        title: qsTrId("file-dialog-title-export-device-diagnostic")
        defaultSuffix: "txt"
        nameFilters: [qsTrId("file-dialog-filter-text-file") + " (*.txt)"]
        onAccepted: control.controller.runDiagnostics(fileUrl)
        onRejected: control.running = false
    }
}
