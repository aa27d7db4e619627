import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Controls 1.0
import Theme 1.0
import "qrc:/app" as App
import "qrc:/app/styles/Styles.js" as Styles
import "qrc:/app/styles/Base.js" as Base

// The theme editor window: its controls change the theme at once, Copy and
// Paste carry a theme through the clipboard, and nothing else gets in.
Item {
    id: root
    width: 100
    height: 100

    Component {
        id: editorComponent
        App.ThemeEditor {}
    }

    TestCase {
        name: "ThemeEditor"
        when: windowShown

        property var editor: null
        readonly property var slots: ["baseTheme", "workspaceSynopsisTheme"].concat(Object.keys(Base.colors()))

        function snapshot() {
            var values = {}
            slots.forEach(function(slot) { values[slot] = String(Theme[slot]) })
            return values
        }

        function child(name) {
            var item = findChild(editor.contentItem, name) || findChild(editor, name)
            verify(item !== null, name)
            return item
        }

        function init() {
            Styles.applyStyle("Light")
            editor = createTemporaryObject(editorComponent, root)
            verify(editor)
            tryCompare(editor, "visible", true, waitBound)
            waitForRendering(editor.contentItem)
        }

        function test_windowAndRows() {
            compare(editor.width, 300)
            compare(editor.height, 900)
            // At the left edge of the screen (the platform may add a frame).
            verify(editor.x - editor.screen.virtualX < 10, "x " + editor.x)
            compare(editor.title, qsTrId("theme-editor-title"))
            // A swatch for every colour of the base style.
            Object.keys(Base.colors()).forEach(function(slot) {
                verify(Qt.colorEqual(child("swatch-" + slot).color, Theme[slot]), slot)
            })
        }

        function test_styleChoiceAndThemeButtons() {
            var styleBox = child("styleBox")
            compare(styleBox.currentText, "Light")
            styleBox.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(styleBox.currentText, "Dark")
            compare(Theme.baseTheme, "Dark")
            verify(Qt.colorEqual(Theme.accent, "#94C4FF"))

            mouseClick(child("workspaceSynopsisTheme-Light"))
            compare(Theme.workspaceSynopsisTheme, "Light")
            compare(Theme.baseTheme, "Dark")
            verify(child("baseTheme-Dark").checked)
            // The buttons follow a theme changed elsewhere, after a click too.
            Styles.applyStyle("Light")
            verify(child("baseTheme-Light").checked)
            verify(!child("baseTheme-Dark").checked)
            verify(child("workspaceSynopsisTheme-Dark").checked)
        }

        function test_copyThenPasteRestoresTheTheme() {
            Styles.applyStyle("Dark")
            var dark = snapshot()
            mouseClick(child("copyButton"))
            var text = Clipboard.text
            verify(text.indexOf('const style = {\n    "baseTheme": "Dark",\n') === 0, text)
            verify(text.indexOf('\nconst colors = {\n    "accent": "#94c4ff",\n') > 0, text)
            compare(editor.messageIsError, false)

            Theme.frameColor = "#123456"
            Theme.baseTheme = "Light"
            mouseClick(child("pasteButton"))
            compare(snapshot(), dark)
            compare(editor.messageIsError, false)
            compare(child("message").text, qsTrId("theme-editor-pasted"))
        }

        function test_pastingWhatIsNoThemeChangesNothing_data() {
            var good = 'const style = {"baseTheme": "Dark"}\nconst colors = {"frameColor": "#123456"}'
            return [
                {tag: "empty", text: ""},
                {tag: "prose", text: "Meeting at ten"},
                {tag: "style only", text: 'const style = {"baseTheme": "Dark"}'},
                {tag: "script between the parts",
                 text: 'const style = {"baseTheme": "Dark"}; Theme.accent = "red";\nconst colors = {}'},
                {tag: "script after the parts", text: good + "\nTheme.accent = 'red'"},
                {tag: "slot that is no colour", text: 'const style = {}\nconst colors = {"plotColor": "#ffffff"}'},
                {tag: "unknown style slot", text: 'const style = {"popupRadius": 0}\nconst colors = {}'},
                {tag: "colour that is no colour", text: 'const style = {}\nconst colors = {"frameColor": "red; x"}'},
                {tag: "colour as a number", text: 'const style = {}\nconst colors = {"frameColor": 255}'},
                {tag: "theme that does not exist", text: 'const style = {"baseTheme": "Blue"}\nconst colors = {}'},
                {tag: "list instead of object", text: 'const style = []\nconst colors = {}'},
                {tag: "null", text: 'const style = null\nconst colors = {}'},
                {tag: "good style, bad colours",
                 text: 'const style = {"baseTheme": "Dark"}\nconst colors = {"frameColor": "#12345"}'}
            ]
        }

        function test_pastingWhatIsNoThemeChangesNothing(data) {
            var before = snapshot()
            Clipboard.text = data.text
            mouseClick(child("pasteButton"))
            compare(snapshot(), before)
            compare(editor.messageIsError, true)
            var message = child("message")
            verify(message.visible)
            compare(message.text, qsTrId("theme-editor-paste-failed"))
        }

        function test_colourDialog() {
            var dialog = child("colorDialog")
            var original = String(Theme.frameColor)
            mouseClick(child("swatch-frameColor"))
            tryCompare(dialog, "visible", true, waitBound)
            // Shown while choosing, the old colour back on Cancel.
            dialog.currentColor = "#123456"
            verify(Qt.colorEqual(Theme.frameColor, "#123456"))
            verify(Qt.colorEqual(child("swatch-frameColor").color, "#123456"))
            dialog.reject()
            compare(String(Theme.frameColor), original)

            // Kept on OK.
            mouseClick(child("swatch-accent"))
            tryCompare(dialog, "visible", true, waitBound)
            dialog.currentColor = "#654321"
            dialog.color = "#654321"
            dialog.accept()
            tryCompare(dialog, "visible", false, waitBound)
            verify(Qt.colorEqual(Theme.accent, "#654321"))
            compare(String(Theme.frameColor), original)
        }

        function test_screenshots_data() {
            return [{tag: "light", style: "Light"}, {tag: "dark", style: "Dark"}]
        }

        // Pictures of the editor in both themes, to look at its buttons and rows.
        function test_screenshots(data) {
            var styleBox = child("styleBox")
            styleBox.forceActiveFocus()
            while (styleBox.currentText !== data.style)
                keyClick(Qt.Key_Down)
            compare(Styles.currentStyleName, data.style)
            mouseClick(child("copyButton"))
            var saved = false
            verify(child("editorPane").grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/theme-editor-" + data.tag + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }
    }
}
