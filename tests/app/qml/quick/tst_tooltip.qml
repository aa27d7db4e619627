import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import Theme 1.0

// The program's ToolTip in place of the Material one: a speech bubble that
// rises into place above its parent while it fades in.
Item {
    id: root
    width: 500
    height: 400

    function bubbleOf(toolTip) {
        var children = toolTip.background.children
        for (var i = 0; i < children.length; ++i) {
            if (children[i].objectName === "bubble")
                return children[i]
        }
        return null
    }

    Rectangle {
        id: anchor
        x: 200
        y: 250
        width: 120
        height: 40
        color: "grey"
        ToolTip {
            id: tip
            text: "Shows the plate"
            property var samples: []
            onYChanged: if (visible) samples.push({y: y, opacity: opacity, poke: root.bubbleOf(tip).pokeAlignment})
            onOpacityChanged: if (visible) samples.push({y: y, opacity: opacity, poke: root.bubbleOf(tip).pokeAlignment})
        }
    }

    Button {
        id: button
        x: 20
        y: 300
        text: "Hover"
        ToolTip.text: "Attached"
    }

    TestCase {
        name: "ToolTip"
        when: windowShown

        function cleanup() {
            tip.close()
            tryCompare(tip, "visible", false, waitBound)
            button.ToolTip.hide()
        }

        function test_risesIntoPlaceAboveItsParentWhileFadingIn() {
            tip.samples = []
            tip.open()
            tryCompare(tip, "opacity", 1, waitBound)
            tryVerify(function() { return tip.atRest }, waitBound)
            var resting = -tip.height - Theme.spacing.gutter
            compare(tip.y, resting)

            // Centred above the parent, the gutter between the bubble and the parent.
            var bottomCentre = tip.background.mapToItem(root, tip.background.width / 2, tip.background.height)
            compare(bottomCentre.x, anchor.x + anchor.width / 2)
            compare(bottomCentre.y, anchor.y - Theme.spacing.gutter)

            // On the way: lower by up to 20 pixels, rising, more opaque, no poke yet.
            var moving = tip.samples.filter(function(s) { return s.y > resting })
            verify(moving.length > 0)
            verify(moving[0].y <= resting + 20)
            for (var i = 0; i < moving.length; ++i) {
                compare(moving[i].poke, 0)
                if (i > 0) {
                    verify(moving[i].y <= moving[i - 1].y)
                    verify(moving[i].opacity >= moving[i - 1].opacity)
                }
            }
            verify(moving[0].opacity < 0.5)
            // At rest the poke points down at the parent.
            compare(root.bubbleOf(tip).pokeAlignment, Qt.AlignBottom)
            compare(tip.padding, 16)
            compare(tip.Material.elevation, 10)
            compare(root.bubbleOf(tip).radius, Theme.popupRadius)
            verify(Qt.colorEqual(root.bubbleOf(tip).color, tip.Material.dialogColor))
        }

        function test_fadesOut() {
            tip.open()
            tryCompare(tip, "opacity", 1, waitBound)
            tip.samples = []
            tip.close()
            tryCompare(tip, "visible", false, waitBound)
            verify(tip.samples.length > 0)
            for (var i = 1; i < tip.samples.length; ++i)
                verify(tip.samples[i].opacity <= tip.samples[i - 1].opacity)
        }

        function test_attachedToolTipIsTheProgramsOwn() {
            button.ToolTip.show("Attached")
            var attached = button.ToolTip.toolTip
            tryCompare(attached, "opacity", 1, waitBound)
            compare(attached.padding, 16)
            tryCompare(root.bubbleOf(attached), "pokeAlignment", Qt.AlignBottom, waitBound)
            var bottomCentre = attached.background.mapToItem(root, attached.background.width / 2,
                                                             attached.background.height)
            compare(bottomCentre.x, button.x + button.width / 2)
            compare(bottomCentre.y, button.y - Theme.spacing.gutter)
        }
    }
}
