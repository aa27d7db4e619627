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
            tryCompare(icon, "status", Image.Ready, waitBound)
            compare(icon.paintedWidth, 24)
            compare(icon.paintedHeight, 24)
            verify(Qt.colorEqual(icon.color, data.button === "toolbar" ? button.Material.foreground : "white"))
        }

        // The tool bar's longer texts in the program's languages.
        function test_textStaysInTheButton_data() {
            return [{tag: "short", text: "New"}, {tag: "two words", text: "Download Manual"},
                    {tag: "long word", text: "Einstellungen"}, {tag: "long words", text: "Handbuch herunterladen"},
                    {tag: "de save", text: "Speichern"}, {tag: "fr save", text: "Enregistrer"},
                    {tag: "es settings", text: "Configuración"}, {tag: "fr settings", text: "Paramètres"},
                    {tag: "pt settings", text: "Definições"}, {tag: "es manual", text: "Descargar manual"},
                    {tag: "fr manual", text: "Télécharger le manuel"}, {tag: "pt manual", text: "Transferir manual"},
                    {tag: "ja manual", text: "マニュアルをダウンロード"}, {tag: "ko manual", text: "설명서 다운로드"},
                    {tag: "ko new", text: "새로 만들기"}, {tag: "zh manual", text: "下载手册"}]
        }

        // Every text keeps the tool bar's readable size and shows within the
        // button, whole or elided on its second line; none is squeezed to a
        // sliver.
        function test_textStaysInTheButton(data) {
            button.text = data.text
            var label = button.contentItem.children[1]
            compare(label.text, data.text)
            compare(label.font.pointSize, 8)
            tryVerify(function() { return label.contentWidth <= button.availableWidth },
                      waitBound, label.contentWidth + " > " + button.availableWidth)
            verify(label.contentWidth >= Math.min(button.availableWidth, label.implicitWidth) / 2,
                   "only " + label.contentWidth + " wide")
            verify(label.lineCount <= 2)
            verify(button.availableWidth >= 56, "room for the text: " + button.availableWidth)
            // Texts of words that fit keep them whole.
            if (data.tag === "short" || data.tag === "two words")
                verify(!label.truncated)
        }
    }
}
