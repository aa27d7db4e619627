import QtQuick 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import Zelvat.Controls 1.0

// The selection bar: a click chooses, a click on the chosen entry keeps it
// chosen, and its text stays readable on the accent of either theme.
Item {
    id: root
    width: 400
    height: 100

    SelectionBar {
        id: bar
        model: ["No Evaluation", "Quantitative", "Qualitative"]
        currentIndex: 0
        onClicked: currentIndex = index
    }

    TestCase {
        name: "SelectionBar"
        when: windowShown

        function label(index) {
            return findChild(bar, "selectionBarChoice" + index).contentItem
        }

        function test_chosenTextOnTheAccent_data() {
            return [{tag: "light accent", accent: "#94c4ff", text: "#000000"},
                    {tag: "dark accent", accent: "#1f4e79", text: "#ffffff"}]
        }

        function test_chosenTextOnTheAccent(data) {
            bar.Material.accent = data.accent
            bar.currentIndex = 0
            mouseClick(findChild(bar, "selectionBarChoice2"))
            compare(bar.currentIndex, 2)
            mouseClick(findChild(bar, "selectionBarChoice2"))
            verify(findChild(bar, "selectionBarChoice2").chosen)
            compare(String(label(2).color), data.text)
            compare(label(0).color, bar.Material.foreground)
        }
    }
}
