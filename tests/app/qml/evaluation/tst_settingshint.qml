import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/app" as App

// The settings screen's language hint says all it has to say: when a new
// language takes effect, and that every language but English is at least
// partly machine-translated.
Item {
    id: root
    width: 1000
    height: 1400

    Component {
        id: settingsComponent
        App.SettingsScreen { width: root.width }
    }

    TestCase {
        name: "SettingsHint"
        when: windowShown

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            verify(language.use("en"))
            compare(assays.takeQmlWarnings(), [])
        }

        function test_hint_data() {
            return [{tag: "en", text: "Language changes will take effect after an application restart. "
                                      + "All languages except English are at least partially machine translated."},
                    {tag: "de", text: "Eine geänderte Sprache wird nach einem Neustart der App wirksam. "
                                      + "Alle Sprachen außer Englisch sind zumindest teilweise maschinell übersetzt."}]
        }

        function test_hint(data) {
            verify(language.use(data.tag))
            var screen = createTemporaryObject(settingsComponent, root)
            verify(screen)
            var hint = findChild(screen, "languageHint")
            verify(hint)
            compare(hint.text, data.text)
            // The whole text shows, wrapped within its width.
            verify(hint.width <= 650)
            verify(!hint.truncated)
            verify(hint.lineCount >= 2)
        }
    }
}
