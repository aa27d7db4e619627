import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import "qrc:/app" as App

// The export pane: on the accent of its surroundings, the toggle's caret
// telling whether the formats are open, the print button's icon.
Item {
    id: root
    width: 700
    height: 200
    Material.accent: "#1f4e79"

    Rectangle { anchors.fill: parent; color: "white" }

    App.ExportPane {
        id: pane
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    TestCase {
        name: "ExportPane"
        when: windowShown

        function test_accentBackgroundAndIcons() {
            compare(String(findChild(pane, "exportPaneBackground").color), String(root.Material.accent))
            var toggle = findChild(pane, "exportToggle")
            var print = findChild(pane, "printButton")
            compare(toggle.text, "Export")
            compare(String(toggle.icon.source), "qrc:/app/icons/caret-up.svg")
            compare(String(print.icon.source), "qrc:/app/icons/print.svg")
            // Readable on the dark accent.
            compare(String(print.icon.color), "#ffffff")
            mouseClick(toggle)
            verify(pane.expanded)
            compare(String(toggle.icon.source), "qrc:/app/icons/caret-down.svg")
            var csv = findChild(pane, "exportCsv")
            verify(csv.visible)
            // The formats' row has slid into view.
            tryVerify(function() { return csv.mapToItem(root, 0, csv.height).y <= root.height - 8 && csv.y >= 0 && csv.parent.y > 0 }, waitBound)
            waitForRendering(pane)
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/export-pane.png")
            }))
            tryVerify(function() { return saved }, waitBound)
            mouseClick(toggle)
            verify(!pane.expanded)
        }

        // Every icon the pane names is in the resources and draws.
        function test_iconsLoad_data() {
            return [{tag: "caret-down"}, {tag: "caret-up"}, {tag: "print"}]
        }

        function test_iconsLoad(data) {
            var image = createTemporaryQmlObject("import QtQuick 2.15; Image { source: \"qrc:/app/icons/"
                                                 + data.tag + ".svg\" }", root)
            tryCompare(image, "status", Image.Ready, waitBound)
            compare(image.implicitWidth, 24)
            compare(image.implicitHeight, 24)
        }
    }
}
