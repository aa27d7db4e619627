import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import "qrc:/app" as App

// The tool bar's and the navigation's buttons: their icons are the program's
// own pictures, so they look the same without any icon font; a text longer
// than the button, as German and other languages have them, stays within the
// button instead of being cut.
Item {
    id: root
    width: 200
    height: 100

    App.MenuBarButton { id: button; iconName: "settings" }
    App.NavigationButton { id: entry; y: 64; width: 200; text: "Setup" }

    TestCase {
        name: "MenuBarButton"
        when: windowShown

        function test_icons_data() {
            return [{tag: "add", button: "toolbar"}, {tag: "open", button: "toolbar"},
                    {tag: "save", button: "toolbar"}, {tag: "help", button: "toolbar"},
                    {tag: "settings", button: "toolbar"}, {tag: "menu_setup", button: "navigation"},
                    {tag: "menu_readout", button: "navigation"}, {tag: "menu_results", button: "navigation"}]
        }

        // Each named picture is there, loaded at the icon size, tinted in the button's text colour.
        function test_icons(data) {
            var target = data.button === "toolbar" ? button : entry
            target.iconName = data.tag
            var icon = findChild(target, "icon")
            verify(icon, "icon")
            compare(String(icon.source), "qrc:/app/icons/" + data.tag + ".svg")
            tryCompare(icon, "status", Image.Ready)
            compare(icon.paintedWidth, 24)
            compare(icon.paintedHeight, 24)
            verify(Qt.colorEqual(icon.color, data.button === "toolbar" ? button.Material.foreground : "white"))
        }

        function test_textStaysInTheButton_data() {
            return [{tag: "short", text: "New"}, {tag: "two words", text: "Download Manual"},
                    {tag: "long word", text: "Einstellungen"}, {tag: "long words", text: "Handbuch herunterladen"}]
        }

        function test_textStaysInTheButton(data) {
            button.text = data.text
            var label = button.contentItem.children[1]
            compare(label.text, data.text)
            tryVerify(function() { return label.contentWidth <= button.width },
                      5000, label.contentWidth + " > " + button.width)
            verify(label.lineCount <= 2)
            // Texts that fit keep the tool bar's size.
            if (data.tag === "short" || data.tag === "two words")
                compare(label.font.pointSize, 8)
        }
    }
}
