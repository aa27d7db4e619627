import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

Item {
    id: root
    width: 900
    height: 300

    // The pictures show the rows on the window's background.
    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    App.DeviceUpdateControl {
        id: control
        x: 20
        y: 20
        width: 860
    }

    TestCase {
        name: "DeviceUpdateRows"
        when: windowShown

        function child(name) {
            const found = findChild(control, name)
            verify(found, name)
            return found
        }

        function click(name) {
            const button = child(name)
            tryCompare(button, "visible", true, waitBound)
            mouseClick(button)
        }

        // Grabbing renders the scene itself: no wait for a frame, which could
        // outlast the bar's few seconds in the success colour.
        function shoot(name) {
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/deviceupdate-" + name + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        function cleanup() {
            rig.release()
        }

        function test_noReader() {
            compare(control.status, DeviceUpdater.NoDevice)
            compare(child("deviceVersion").text, "No device available.")
            verify(!child("checkForDeviceUpdate").visible)
            verify(!child("availableDeviceVersion").visible)
        }

        // The emulated reader on USB runs system version 100, the server
        // publishes 101: checked, updated with the bar showing, and up to date.
        function test_updateOverUsb() {
            rig.useUsbReader()
            tryCompare(rig, "ready", true, waitBound)
            tryCompare(child("deviceVersion"), "text", "100", waitBound)
            verify(!child("availableDeviceVersion").visible)
            click("checkForDeviceUpdate")
            tryCompare(control, "status", DeviceUpdater.UpdateAvailable, waitBound)
            compare(child("availableDeviceVersion").text, "101")
            verify(child("availableDeviceVersion").visible)
            compare(K.deviceUpdater.updatable, true)
            verify(!child("connectByUsb").visible)
            verify(!child("deviceUpdateProgress").visible)
            shoot("available")
            // The bar's few seconds in the success colour must outlast the
            // checks below on a busy machine: they last the test's bound until
            // the program's own interval is set back.
            const hideTimer = child("deviceUpdateHideTimer")
            const shownFor = hideTimer.interval
            hideTimer.interval = waitBound
            click("updateDevice")
            verify(child("deviceUpdateProgress").visible)
            compare(control.status, DeviceUpdater.UpdateInProgress)
            tryVerify(function() { return child("deviceUpdateProgress").value > 0 }, waitBound)
            tryCompare(control, "status", DeviceUpdater.NoUpdateAvailable, waitBound)
            // The bar stays a moment, full, in the success colour, then goes.
            verify(child("deviceUpdateProgress").visible)
            compare(child("deviceUpdateProgress").value, child("deviceUpdateProgress").to)
            shoot("updated")
            tryCompare(child("deviceVersion"), "text", "101", waitBound)
            verify(!child("updateDevice").visible)
            verify(hideTimer.running)
            hideTimer.interval = shownFor
            tryCompare(child("deviceUpdateProgress"), "visible", false, waitBound)
            verify(!child("deviceUpdateError").visible)
        }

        // A reader reached over the network is not updated from here.
        function test_networkReaderIsToldToUseUsb() {
            rig.useNetworkReader()
            tryCompare(rig, "ready", true, waitBound)
            click("checkForDeviceUpdate")
            tryCompare(control, "status", DeviceUpdater.UpdateAvailable, waitBound)
            compare(child("availableDeviceVersion").text, "101")
            verify(child("connectByUsb").visible)
            compare(child("connectByUsb").text, "Connect the device by USB to update its firmware.")
            verify(!child("updateDevice").visible)
            shoot("network")
        }
    }
}
