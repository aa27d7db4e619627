import QtQuick 2.15
import QtTest 1.15
import Theme 1.0
import "qrc:/app/styles/Styles.js" as Styles

TestCase {
    name: "Styles"
    readonly property var slots: ["accent", "frameColor", "plateColor", "workspaceNavigationGradientTop",
        "workspaceNavigationGradientBottom", "dividerColor", "baseTheme", "workspaceSynopsisTheme"]

    function snapshot() {
        var values = {}
        for (var i = 0; i < slots.length; ++i)
            values[slots[i]] = String(Theme[slots[i]])
        return values
    }

    function test_laterStyleAloneEqualsAfterAnother() {
        Styles.applyStyle("OEM Quillon")
        var alone = snapshot()
        Styles.applyStyle("Dark")
        compare(Theme.baseTheme, "Dark")
        Styles.applyStyle("OEM Quillon")
        compare(snapshot(), alone)
        compare(Styles.currentStyleName, "OEM Quillon")
    }

    function test_lightRestoresEverySlot() {
        Styles.applyStyle("Light")
        var light = snapshot()
        Styles.applyStyle("Ardwin Pellam")
        verify(String(Theme.accent) !== light.accent)
        Styles.applyStyle("Light")
        compare(snapshot(), light)
    }

    function test_unknownNameChangesNothing() {
        Styles.applyStyle("Light")
        var light = snapshot()
        Styles.applyStyle("No Such Style")
        compare(snapshot(), light)
        compare(Styles.currentStyleName, "No Such Style")
    }
}
