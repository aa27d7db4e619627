import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Controls 1.0
import "qrc:/app" as App

// The program's modal popups: a click right after one begins to close, by
// Escape or by a choice in it, reaches what it was aimed at, also while the
// popup still fades out; opened again, the popup holds the window's input as
// before.
Item {
    id: root
    width: 800
    height: 600

    Button {
        id: beside
        x: 20
        y: 500
        text: "Save"
        property int clicks: 0
        onClicked: clicks++
    }
    App.VisibilityButton {
        id: options
        x: 700
        y: 10
        CheckBox { text: "Show samples" }
    }
    App.HintButton {
        id: hint
        x: 20
        y: 10
        hint: "A hint that a click on it closes."
    }
    Item {
        id: well
        x: 300
        y: 200
        width: 30
        height: 30
        App.WellInfoPopup { id: wellInfo; wellId: "A1" }
    }
    // As the formula editor and the class labels' choice are: modal, in the
    // style's own dimming.
    YieldingPopup {
        id: dimming
        x: 300
        y: 300
        modal: true
        Label { text: "Dimming" }
    }

    TestCase {
        name: "Popups"
        when: windowShown

        function popupOf(item) {
            if (item.hasOwnProperty("modal"))
                return item
            for (var i = 0; i < item.data.length; ++i) {
                if (item.data[i].hasOwnProperty("modal"))
                    return item.data[i]
            }
            return null
        }

        function open(data) {
            if (data.opener)
                mouseClick(data.opener)
            else
                popupOf(data.item).open()
            tryCompare(popupOf(data.item), "opened", true, waitBound)
        }

        function test_clickRightAfterClosingCounts_data() {
            return [{tag: "plot options, Escape", item: options, opener: options, closer: "Escape"},
                    {tag: "plot options, press outside", item: options, opener: options, closer: "outside"},
                    {tag: "hint, Escape", item: hint, opener: hint, closer: "Escape"},
                    {tag: "hint, click on it", item: hint, opener: hint, closer: "content"},
                    {tag: "well details, Escape", item: wellInfo, closer: "Escape"},
                    {tag: "well details, press outside", item: wellInfo, closer: "outside"},
                    {tag: "dimming, Escape", item: dimming, closer: "Escape"},
                    {tag: "dimming, press outside", item: dimming, closer: "outside"}]
        }

        function test_clickRightAfterClosingCounts(data) {
            var popup = popupOf(data.item)
            verify(popup, "the popup")
            verify(popup.modal)
            var modal = popup.modal
            var dim = popup.dim
            beside.clicks = 0
            open(data)
            if (data.closer === "content") {
                mouseClick(popup.contentItem)
            } else if (data.closer === "outside") {
                // A press outside a modal popup only closes it.
                mouseClick(beside)
                compare(beside.clicks, 0)
            } else {
                keyClick(Qt.Key_Escape)
            }
            verify(!popup.opened, "closing")
            verify(popup.visible, "still fading out")
            mouseClick(beside)
            compare(beside.clicks, 1)
            tryCompare(popup, "visible", false, waitBound)

            // Opened again it is as modal as before: a press outside only closes it.
            open(data)
            compare(popup.modal, modal)
            compare(popup.dim, dim)
            mouseClick(beside)
            compare(beside.clicks, 1)
            tryCompare(popup, "visible", false, waitBound)
        }

        // Opened again while it still fades out, it is modal at once.
        function test_openedAgainWhileClosing() {
            var popup = popupOf(options)
            beside.clicks = 0
            open({item: options, opener: options})
            keyClick(Qt.Key_Escape)
            verify(popup.visible && !popup.opened)
            popup.open()
            verify(popup.modal)
            tryCompare(popup, "opened", true, waitBound)
            mouseClick(beside)
            compare(beside.clicks, 0)
            tryCompare(popup, "visible", false, waitBound)
        }
    }
}
