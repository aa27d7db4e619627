import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import "qrc:/app" as App

// The program's Button in place of the Material one: the pill's fill, outline
// and text colour in each state, in both Material themes.
Item {
    id: root
    width: 400
    height: 200
    Material.accent: "#558ed5"

    Component {
        id: buttonComponent
        Button { text: "Start Readout" }
    }
    Component {
        id: actionButtonComponent
        App.ActionButton { text: "Continue" }
    }

    // Every state side by side, for a picture.
    Component {
        id: galleryComponent
        Pane {
            Row {
                spacing: 8
                Button { text: "Plain" }
                Button { text: "Highlighted"; highlighted: true }
                Button { text: "Checkable"; checkable: true }
                Button { text: "Checked"; checkable: true; checked: true }
                Button { text: "Both"; checkable: true; checked: true; highlighted: true; Material.accent: "#c00000" }
                Button { text: "Disabled"; enabled: false }
                Button { text: "Icon"; icon.source: "qrc:/qt-project.org/imports/QtQuick/Controls.2/images/check.png" }
            }
        }
    }

    TestCase {
        id: test
        name: "Button"
        when: windowShown

        readonly property color accent: "#558ed5"
        readonly property color ownAccent: "#c00000"

        function compareColor(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), what + ": " + actual + " instead of " + expected)
        }

        function test_replacesTheMaterialButton() {
            var button = createTemporaryObject(buttonComponent, root)
            compare(button.background.radius, 90)
            compare(button.topInset, 6)
            compare(button.bottomInset, 6)
            compare(button.topPadding, 12)
            compare(button.leftPadding, 8)
            compare(button.spacing, 6)
            compare(button.icon.width, 24)
            compare(button.icon.height, 24)
            compare(button.Material.elevation, 0)
            // The Material style writes button texts in capitals; ours keep their case.
            compare(button.font.capitalization, Font.MixedCase)
            compare(button.contentItem.text, "Start Readout")
            // The pill sits between the insets.
            compare(button.background.height, button.height - 12)
        }

        function test_colours_data() {
            var rows = []
            var themes = [{name: "light", theme: Material.Light, text: "black"},
                          {name: "dark", theme: Material.Dark, text: "white"}]
            for (var i = 0; i < themes.length; ++i) {
                var t = themes[i]
                // The accent (#558ed5) reads black in both themes, at 6.2:1 (white
                // would reach 3.4:1); an empty fill shows the window.
                rows.push({tag: "plain, " + t.name, theme: t.theme, checkable: false, checked: false,
                           highlighted: false, fill: "transparent", border: "accent", borderWidth: 2,
                           text: t.text})
                rows.push({tag: "highlighted, " + t.name, theme: t.theme, checkable: false, checked: false,
                           highlighted: true, fill: "accent", border: "background", borderWidth: 2,
                           text: "black"})
                rows.push({tag: "checkable, unchecked, " + t.name, theme: t.theme, checkable: true,
                           checked: false, highlighted: false, fill: "transparent", border: "accent",
                           borderWidth: 2, text: "foreground"})
                rows.push({tag: "checkable, checked, " + t.name, theme: t.theme, checkable: true,
                           checked: true, highlighted: false, fill: "accent", border: "accent",
                           borderWidth: 2, text: "black"})
                rows.push({tag: "highlighted and checked, " + t.name, theme: t.theme, checkable: true,
                           checked: true, highlighted: true, fill: "own accent", border: "parent accent",
                           borderWidth: 4, text: "white"})
            }
            return rows
        }

        function test_colours(data) {
            root.Material.theme = data.theme
            var button = createTemporaryObject(buttonComponent, root, {checkable: data.checkable,
                                                                       checked: data.checked,
                                                                       highlighted: data.highlighted})
            // A button of its own accent shows the difference between its accent and its parent's.
            if (data.fill === "own accent")
                button.Material.accent = ownAccent
            var expected = {
                "transparent": "#00000000",
                "accent": accent,
                "own accent": ownAccent,
                "parent accent": accent,
                "background": button.Material.backgroundColor,
                "foreground": button.Material.foreground,
                "black": "black",
                "white": "white"
            }
            compareColor(button.background.color, expected[data.fill], "fill")
            compareColor(button.background.border.color, expected[data.border], "border")
            compare(button.background.border.width, data.borderWidth)
            compareColor(button.contentItem.color, expected[data.text], "text")
            compareColor(button.icon.color, expected[data.text], "icon")
        }

        function test_actionButtonIsHighlighted() {
            root.Material.theme = Material.Light
            var button = createTemporaryObject(actionButtonComponent, root)
            compareColor(button.background.color, accent, "fill")
            compareColor(button.contentItem.color, "black", "text")
            compare(button.background.radius, 90)
        }

        function test_screenshots_data() {
            return [{tag: "light", theme: Material.Light}, {tag: "dark", theme: Material.Dark}]
        }

        // All states in both themes, to look at.
        function test_screenshots(data) {
            root.Material.theme = data.theme
            var gallery = createTemporaryObject(galleryComponent, root)
            waitForRendering(gallery)
            var saved = false
            verify(gallery.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/buttons-" + data.tag + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }
    }
}
