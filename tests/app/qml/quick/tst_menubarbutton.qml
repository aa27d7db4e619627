import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/app" as App

// The tool bar's buttons: a text longer than the button, as German and other
// languages have them, stays within the button instead of being cut.
Item {
    id: root
    width: 200
    height: 100

    App.MenuBarButton { id: button; iconName: "settings" }

    TestCase {
        name: "MenuBarButton"
        when: windowShown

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
