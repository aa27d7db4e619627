import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import Theme 1.0
import Zelvat.Controls 1.0
import "qrc:/app" as App
import "qrc:/app/styles/Styles.js" as Styles

// Text on the coloured surfaces of the main screen reads at a contrast of at
// least 4.5:1 (WCAG 2, normal text) in the light and in the dark style: the
// notification panes with their buttons, and the export pane on the accent.
Item {
    id: root
    width: 900
    height: 400

    Component {
        id: notification
        App.NotificationPane {
            text: "Release notes"
            detailButtonText: "Show More…"
            extraButtonText: "Install"
        }
    }
    Component {
        id: tabPanel
        TabContainer { width: 320; height: 200; title: "Sample" }
    }
    Component {
        id: exports
        App.ExportPane { width: root.width }
    }

    TestCase {
        name: "Contrast"
        when: windowShown

        function cleanup() {
            root.Material.theme = Material.Light
            Styles.applyStyle("Light")
        }

        function useStyle(name) {
            Styles.applyStyle(name)
            root.Material.theme = name === "Dark" ? Material.Dark : Material.Light
            root.Material.accent = Theme.accent
        }

        // The colour the text of a button stands on: its fill over the surface behind it.
        function surfaceOf(button, behind) {
            var fill = Qt.tint("transparent", button.background.color)
            var base = Qt.tint("transparent", behind)
            return Qt.rgba(fill.r * fill.a + base.r * (1 - fill.a), fill.g * fill.a + base.g * (1 - fill.a),
                           fill.b * fill.a + base.b * (1 - fill.a), 1)
        }

        function readable(what, text, surface) {
            var ratio = Colors.contrast(text, surface)
            verify(ratio >= 4.5, what + ": " + text + " on " + surface + " reaches only " + ratio.toFixed(2) + ":1")
        }

        function test_notificationPanes_data() {
            var rows = []
            var styles = ["Light", "Dark"]
            var surfaces = ["positiveNotificationBackground", "neutralNotificationBackground",
                            "attentionNotificationBackground", "criticalNotificationBackground"]
            for (var i = 0; i < styles.length; ++i)
                for (var j = 0; j < surfaces.length; ++j)
                    rows.push({tag: styles[i] + " " + surfaces[j], style: styles[i], surface: surfaces[j]})
            return rows
        }

        function test_notificationPanes(data) {
            useStyle(data.style)
            var pane = createTemporaryObject(notification, root, {color: Theme[data.surface]})
            verify(pane)
            waitForRendering(pane)
            var buttons = ["detailButton", "extraButton"]
            for (var i = 0; i < buttons.length; ++i) {
                var button = findChild(pane, buttons[i])
                verify(button && button.visible, buttons[i])
                readable(button.text, button.contentItem.color, surfaceOf(button, pane.color))
            }
            readable("the pane's text", pane.Material.foreground, pane.color)
        }

        // The title of a panel's tab on the colours the content tables take,
        // the grey of the samples among them.
        function test_tabTitle_data() {
            var rows = []
            var styles = ["Light", "Dark"]
            var colours = ["#7f7f7f", "#c4d69b", "#ff4d56", "#558ed5", "#222222", "#ffffff"]
            for (var i = 0; i < styles.length; ++i)
                for (var j = 0; j < colours.length; ++j)
                    rows.push({tag: styles[i] + " " + colours[j], style: styles[i], colour: colours[j]})
            return rows
        }

        function test_tabTitle(data) {
            useStyle(data.style)
            var panel = createTemporaryObject(tabPanel, root, {color: data.colour})
            verify(panel)
            var title = findChild(panel, "tabTitle")
            verify(title)
            readable("the tab's title", title.color, data.colour)
        }

        // The brightness of a colour that the theme offers beside the contrast.
        function test_luma_data() {
            return [{tag: "white", colour: "#ffffff", luma: 1}, {tag: "black", colour: "#000000", luma: 0},
                    {tag: "red", colour: "#ff0000", luma: 0.299}, {tag: "green", colour: "#00ff00", luma: 0.587},
                    {tag: "blue", colour: "#0000ff", luma: 0.114}]
        }

        function test_luma(data) {
            fuzzyCompare(Colors.luma(data.colour), data.luma, 1e-6)
        }

        function test_exportPane_data() {
            return [{tag: "Light", style: "Light"}, {tag: "Dark", style: "Dark"}]
        }

        function test_exportPane(data) {
            useStyle(data.style)
            var pane = createTemporaryObject(exports, root, {expanded: true})
            verify(pane)
            waitForRendering(pane)
            var buttons = ["exportPdf", "exportCsv", "printButton", "exportToggle"]
            for (var i = 0; i < buttons.length; ++i) {
                var button = findChild(pane, buttons[i])
                verify(button && button.visible, buttons[i])
                readable(button.text, button.contentItem.color, surfaceOf(button, Theme.accent))
            }
        }
    }
}
