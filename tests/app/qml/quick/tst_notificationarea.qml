import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import Zelvat.Controls 1.0
import "qrc:/app" as App
import "qrc:/app/styles/Styles.js" as Styles

// The main screen's notification area over a stand-in for the application
// context: each pane shows while its flag is set and goes away by its close
// button; the area itself shows exactly while one of its panes does.
Item {
    id: root
    width: 1000
    height: 800

    // The program's version, whose release notes the resources hold.
    readonly property string programVersion: "2025.04.0"
    readonly property var languages: ["en", "de", "es", "fr", "ja", "ko", "pt", "zh"]

    QtObject {
        id: context
        property QtObject plateWarning: QtObject { property bool enabled: false }
        property bool firstRun: false
        property string version: root.programVersion
        property int concluded: 0
        function concludeFirstRun() { ++concluded }
        property QtObject updateHandler: QtObject {
            property int status: 0
            property int executed: 0
            property string installProblem: ""
            function execute() { ++executed }
        }
        property bool showOldFirmwareWarning: false
        property bool showBrokenFirmwareWarning: false
    }

    App.NotificationArea {
        id: area
        width: parent.width
        context: context
    }

    TextLoader { id: probe }

    TestCase {
        name: "NotificationArea"
        when: windowShown

        function pane(name) {
            var found = findChild(area, name)
            verify(found, name)
            return found
        }

        function press(pane, button) {
            var target = findChild(pane, button)
            verify(target && target.visible, button)
            mouseClick(target)
        }

        function init() {
            context.plateWarning.enabled = false
            context.firstRun = false
            context.updateHandler.status = 0
            context.showOldFirmwareWarning = false
            context.showBrokenFirmwareWarning = false
            area.updateStatusShown = false
            compare(area.visible, false)
        }

        function test_pane_data() {
            return [
                {tag: "plate warning", pane: "plateWarningPane",
                 show: function() { context.plateWarning.enabled = true },
                 gone: function() { return !context.plateWarning.enabled }},
                {tag: "old firmware", pane: "oldFirmwarePane",
                 show: function() { context.showOldFirmwareWarning = true },
                 gone: function() { return !context.showOldFirmwareWarning }},
                {tag: "broken firmware", pane: "brokenFirmwarePane",
                 show: function() { context.showBrokenFirmwareWarning = true },
                 gone: function() { return !context.showBrokenFirmwareWarning }},
                {tag: "update check", pane: "updatePane",
                 show: function() { context.updateHandler.status = 3; area.showUpdateStatus() },
                 gone: function() { return true }},
                {tag: "update available", pane: "updatePane",
                 show: function() { context.updateHandler.status = 1 },
                 gone: function() { return true }},
            ]
        }

        function test_pane(data) {
            var shown = pane(data.pane)
            compare(shown.visible, false)
            data.show()
            tryCompare(area, "visible", true, waitBound)
            tryCompare(shown, "visible", true, waitBound)
            verify(shown.height > 0)
            press(shown, "closeButton")
            tryCompare(shown, "visible", false, waitBound)
            tryCompare(area, "visible", false, waitBound)
            verify(data.gone())
        }

        function test_update_install() {
            context.updateHandler.status = 1
            var update = pane("updatePane")
            tryCompare(update, "visible", true, waitBound)
            press(update, "extraButton")
            compare(context.updateHandler.executed, 1)
        }

        // Why Install did not start names the download page: it can be
        // selected with the mouse and copied.
        function test_update_install_problem_selectable() {
            var address = "https://downloads.example.invalid/kelvor96/2025.05"
            context.updateHandler.status = 1
            context.updateHandler.installProblem = "The download page could not be opened. Please open "
                    + address + " in a web browser."
            try {
                var update = pane("updatePane")
                tryCompare(update, "visible", true, waitBound)
                var detail = findChild(update, "detailText")
                verify(detail)
                tryCompare(detail, "visible", true, waitBound)
                waitForRendering(detail)
                // Pressed, dragged over the first line and let go, as a hand selects.
                var y = 8
                mousePress(detail, 2, y)
                for (var x = 10; x <= 200; x += 10)
                    mouseMove(detail, x, y)
                mouseRelease(detail, 200, y)
                verify(detail.selectedText.length > 0, "a drag selects")
                detail.selectAll()
                verify(detail.selectedText.indexOf(address) >= 0, detail.selectedText)
            } finally {
                context.updateHandler.installProblem = ""
            }
        }

        function test_release_notes() {
            var notes = pane("releaseNotesPane")
            context.firstRun = true
            tryCompare(notes, "visible", true, waitBound)
            tryCompare(area, "visible", true, waitBound)
            // The summary shows at once; "Show More..." switches to the full notes.
            compare(notes.detailShown, true)
            verify(notes.detail.indexOf("<li>") >= 0)
            press(notes, "detailButton")
            tryVerify(function() { return notes.detail.indexOf("<h3>") >= 0 }, waitBound)
            // Closed, they are gone for this run only; acknowledged, for this version.
            press(notes, "closeButton")
            tryCompare(area, "visible", false, waitBound)
            compare(context.concluded, 0)
            notes.dismissed = false
            tryCompare(notes, "visible", true, waitBound)
            press(notes, "extraButton")
            tryCompare(area, "visible", false, waitBound)
            compare(context.concluded, 1)
            notes.dismissed = false
            notes.full = false
        }

        function test_release_notes_resources_data() {
            var rows = []
            for (var i = 0; i < root.languages.length; ++i) {
                rows.push({tag: root.languages[i] + " summary", file: root.languages[i] + "/summary.html"})
                rows.push({tag: root.languages[i] + " full", file: root.languages[i] + "/full.html"})
            }
            return rows
        }

        function test_release_notes_resources(data) {
            probe.source = "qrc:/changelog/" + root.programVersion + "/" + data.file
            compare(probe.status, TextLoader.Ready)
            verify(probe.text.trim().length > 0)
        }

        function test_screenshot() {
            Styles.applyStyle("Dark")
            root.Material.theme = Material.Dark
            context.plateWarning.enabled = true
            context.firstRun = true
            context.updateHandler.status = 3
            area.showUpdateStatus()
            context.showOldFirmwareWarning = true
            context.showBrokenFirmwareWarning = true
            tryCompare(area, "visible", true, waitBound)
            waitForRendering(root)
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/notification-area.png")
            }))
            tryVerify(function() { return saved }, waitBound)
            pane("releaseNotesPane").dismissed = true
            root.Material.theme = Material.Light
            Styles.applyStyle("Light")
        }
    }
}
