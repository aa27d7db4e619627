import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The settings screen's rows in every language: a row's name stays in its own
// column, whatever its length, and never runs under the value or button beside
// it.
Item {
    id: root
    width: 1000
    height: 900

    Rectangle { anchors.fill: parent; color: "white" }

    // A reader with a newer firmware published, so that every firmware row shows.
    QtObject {
        id: updater
        property int status: DeviceUpdater.UpdateAvailable
        property string deviceVersion: "100"
        property string availableDeviceVersion: "101"
        property bool updatable: true
        property string errorTrId: ""
        property int maxProgress: 0
        property int currentProgress: 0
        function refresh() {}
        function execute() {}
    }

    Component {
        id: settingsComponent
        App.SettingsScreen { width: root.width }
    }

    TestCase {
        name: "SettingsRows"
        when: windowShown

        function initTestCase() {
            assays.takeQmlWarnings()
            // The decimal point's row shows only for a custom CSV format.
            K.csvOptions.customCsv = true
        }

        function cleanupTestCase() {
            K.csvOptions.customCsv = false
        }

        function cleanup() {
            verify(language.use("en"))
            compare(assays.takeQmlWarnings(), [])
        }

        function isText(item) {
            return typeof item.contentWidth === "number" && typeof item.wrapMode === "number"
                   && typeof item.text === "string"
        }

        function isRow(item) {
            return String(item).indexOf("QQuickRowLayout") === 0
        }

        function shownRows(item, rows) {
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if (!child.visible)
                    continue
                if (isRow(child))
                    rows.push(child)
                shownRows(child, rows)
            }
            return rows
        }

        function test_namesClearOfValues_data() {
            return [{tag: "en"}, {tag: "de"}, {tag: "es"}, {tag: "fr"}, {tag: "ja"}, {tag: "ko"}, {tag: "pt"},
                    {tag: "zh_CN"}]
        }

        function test_namesClearOfValues(data) {
            verify(language.use(data.tag))
            var screen = createTemporaryObject(settingsComponent, root)
            verify(screen)
            findChild(screen, "deviceUpdate").updater = updater
            var available = findChild(screen, "availableDeviceVersion")
            tryVerify(function() { return available.visible && available.width > 0 }, waitBound)
            waitForRendering(screen)
            var rows = shownRows(screen, [])
            verify(rows.length >= 8, "rows: " + rows.length)
            var names = 0
            for (var r = 0; r < rows.length; ++r) {
                var row = rows[r]
                var shown = []
                for (var i = 0; i < row.children.length; ++i) {
                    if (row.children[i].visible && row.children[i].width > 0)
                        shown.push(row.children[i])
                }
                shown.sort(function(a, b) { return a.x - b.x })
                var name = shown[0]
                if (!isText(name) || shown.length < 2)
                    continue
                ++names
                var where = "\"" + name.text + "\" beside \"" + (shown[1].text || shown[1]) + "\""
                verify(name.contentWidth <= name.width + 0.5,
                       where + ": " + name.contentWidth + " wide in " + name.width)
                verify(name.x + name.width <= shown[1].x, where)
                verify(name.y >= 0 && name.y + name.contentHeight <= row.height + 0.5, where + " in its row's height")
                verify(!name.truncated, where)
            }
            // Language, CSV, decimal point, theme, app, device, newest device, log, diagnostics.
            compare(names, 9)
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/settings-rows-" + data.tag + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }
    }
}
