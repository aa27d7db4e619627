import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// The reader's firmware in the settings: its version, the check, the newest
// published version and the update with its progress and error.
ColumnLayout {
    id: control
    property var updater: K.deviceUpdater
    readonly property int status: updater ? updater.status : DeviceUpdater.NoDevice
    // Shown from "Update Device" until a final status hides it again.
    property bool progressShown: false

    spacing: Theme.spacing.padding

    RowLayout {
        spacing: Theme.spacing.padding
        SettingsLabel { text: qsTrId("device-version") }
        Label {
            objectName: "deviceVersion"
            text: control.status === DeviceUpdater.NoDevice ? qsTrId("no-device-connected") : control.updater.deviceVersion
            color: control.status === DeviceUpdater.NoDevice ? control.Material.hintTextColor
                                                             : control.Material.foreground
        }
        ActionButton {
            objectName: "checkForDeviceUpdate"
            visible: control.status !== DeviceUpdater.NoDevice
            text: qsTrId("check-for-device-update")
            onClicked: control.updater.refresh()
        }
    }
    RowLayout {
        visible: control.status !== DeviceUpdater.NoDevice && control.status !== DeviceUpdater.Unknown
        spacing: Theme.spacing.padding
        SettingsLabel { text: qsTrId("available-device-version") }
        Label {
            objectName: "availableDeviceVersion"
            text: control.status === DeviceUpdater.CheckInProgress ? "" : control.updater.availableDeviceVersion
        }
        ActionButton {
            objectName: "updateDevice"
            visible: control.status === DeviceUpdater.UpdateAvailable && control.updater.updatable
            text: qsTrId("action-update-device")
            onClicked: {
                control.progressShown = true
                control.updater.execute()
            }
        }
        // The reader looks for its bootloader on USB only.
        Label {
            objectName: "connectByUsb"
            visible: control.status === DeviceUpdater.UpdateAvailable && !control.updater.updatable
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: control.Material.hintTextColor
            text: qsTrId("device-update-connect-usb")
        }
    }
    ProgressBar {
        id: bar
        objectName: "deviceUpdateProgress"
        visible: control.progressShown
        Layout.fillWidth: true
        Layout.maximumWidth: 600
        from: 0
        to: Math.max(1, control.updater ? control.updater.maxProgress : 1)
        value: control.updater ? control.updater.currentProgress : 0
        indeterminate: !control.updater || control.updater.maxProgress === 0
    }
    Label {
        objectName: "deviceUpdateError"
        visible: control.status === DeviceUpdater.Error && text !== ""
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Colors.readableOn(Theme.errorColor, Material.background)
        text: !control.updater || control.updater.errorTrId === "" ? ""
              : qsTrId(control.updater.errorTrId)
                + (control.updater.errorDetail !== "" ? "\n" + control.updater.errorDetail : "")
    }

    Connections {
        target: control.updater
        function onStatusChanged() {
            if (!control.progressShown)
                return
            switch (control.updater.status) {
            case DeviceUpdater.Error:
                hideTimer.stop()
                bar.Material.accent = Theme.errorColor
                break
            case DeviceUpdater.UpdateInProgress:
                hideTimer.stop()
                bar.Material.accent = Theme.accent
                break
            case DeviceUpdater.NoDevice:
                hideTimer.stop()
                bar.Material.accent = Theme.accent
                control.progressShown = false
                break
            default:
                bar.Material.accent = Theme.goodColor
                hideTimer.restart()
            }
        }
    }
    Timer {
        id: hideTimer
        objectName: "deviceUpdateHideTimer"
        interval: 5000
        onTriggered: {
            control.progressShown = false
            bar.Material.accent = Theme.accent
        }
    }
}
