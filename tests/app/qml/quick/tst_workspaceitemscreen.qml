import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/app" as App

// The item screen: its views one under the other, 60 pixels apart with a
// divider across the screen in the middle of each gap, hidden views taking no
// room, and the widest view setting the screen's width.
Item {
    id: root
    width: 1100
    height: 900

    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: itemComponent
        QtObject {
            property bool suppressed: false
            property int viewWidth: 400
            property int viewHeight: 100
            signal viewModeChangeRequested(int viewMode)
        }
    }

    ListModel { id: itemModel }

    App.WorkspaceItemScreen {
        id: screen
        width: Math.max(implicitWidth, root.width)
        items: itemModel
    }

    TestCase {
        name: "WorkspaceItemScreen"
        when: windowShown

        property var items: []

        function init() {
            items = []
            itemModel.clear()
            for (var i = 0; i < 3; ++i) {
                var item = createTemporaryObject(itemComponent, root, {viewWidth: 300 + 100 * i,
                                                                      viewHeight: 80 + 20 * i})
                items.push(item)
                itemModel.append({item: item, delegateSource: Qt.resolvedUrl("ItemViewStub.qml")})
            }
            // Laid out: each row below the one above it.
            tryVerify(function() { var rows = shownRows()
                                   return rows.length === 3 && rows[2].y === 80 + 60 + 100 + 60 }, waitBound)
        }

        function rowsOf() {
            var found = []
            var repeater = findChild(screen, "itemRepeater")
            for (var i = 0; i < repeater.count; ++i)
                found.push(repeater.itemAt(i))
            return found
        }

        function shownRows() {
            return rowsOf().filter(function(row) { return row.shown })
        }

        function dividerOf(row) {
            for (var i = 0; i < row.children.length; ++i) {
                if (row.children[i].objectName === "itemDivider")
                    return row.children[i]
            }
            return null
        }

        function savePicture(name) {
            waitForRendering(screen)
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/" + name + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        function test_rowsSixtyPixelsApartWithDividers() {
            var rows = shownRows()
            for (var i = 1; i < rows.length; ++i) {
                var above = rows[i - 1], row = rows[i]
                compare(row.y - (above.y + above.height), 60)
                var divider = dividerOf(row)
                verify(divider.visible)
                compare(divider.height, 10)
                compare(divider.width, screen.width)
                var top = divider.mapToItem(screen, 0, 0)
                compare(top.x, 0)
                // In the middle of the gap: 25 pixels on either side.
                compare(top.y - above.mapToItem(screen, 0, above.height).y, 25)
                compare(row.mapToItem(screen, 0, 0).y - (top.y + divider.height), 25)
            }
            verify(!dividerOf(rows[0]).visible)
            compare(screen.implicitHeight, 80 + 100 + 120 + 2 * 60 + 2 * 50)
            savePicture("item-screen")
        }

        // A suppressed view leaves neither room nor a second divider behind.
        function test_suppressedRowTakesNoRoom_data() {
            return [{tag: "first", index: 0}, {tag: "middle", index: 1}, {tag: "last", index: 2}]
        }

        function test_suppressedRowTakesNoRoom(data) {
            items[data.index].suppressed = true
            tryVerify(function() { var rows = shownRows()
                                   return rows.length === 2 && rows[0].y === 0 && rows[1].y === rows[0].height + 60 }, waitBound)
            var all = rowsOf()
            compare(all[data.index].height, 0)
            verify(!all[data.index].visible)
            var rows = shownRows()
            compare(rows.length, 2)
            compare(rows[0].y, 0)
            verify(!dividerOf(rows[0]).visible)
            verify(dividerOf(rows[1]).visible)
            compare(rows[1].y - (rows[0].y + rows[0].height), 60)
            var heights = [80, 100, 120]
            heights.splice(data.index, 1)
            tryCompare(screen, "implicitHeight", heights[0] + heights[1] + 60 + 2 * 50, waitBound)
        }

        // The widest view sets the width, also after it grows or shrinks.
        function test_widestRowSetsTheWidth() {
            tryCompare(screen, "implicitWidth", 500 + 2 * 50, waitBound)
            items[0].viewWidth = 1400
            tryCompare(screen, "implicitWidth", 1400 + 2 * 50, waitBound)
            compare(screen.width, 1500)
            // Left-aligned views take the whole width.
            compare(shownRows()[1].width, 1400)
            items[0].viewWidth = 200
            tryCompare(screen, "implicitWidth", 500 + 2 * 50, waitBound)
            items[2].suppressed = true
            tryCompare(screen, "implicitWidth", 400 + 2 * 50, waitBound)
        }

        function test_centredRows() {
            screen.alignment = Qt.AlignHCenter
            var rows = shownRows()
            for (var i = 0; i < rows.length; ++i) {
                compare(rows[i].width, 300 + 100 * i)
                compare(rows[i].x, (screen.width - 100 - rows[i].width) / 2)
            }
            savePicture("item-screen-centred")
            screen.alignment = Qt.AlignLeft
        }

        // A click beside the fields takes the focus from them.
        function test_clickTakesTheFocus() {
            var row = shownRows()[1]
            mouseClick(row, 10, 10)
            var pane = row.children[0]
            verify(pane.activeFocus)
        }

        function test_viewModeRequestsPassOn() {
            var spy = createTemporaryObject(signalSpyComponent, root, {target: screen,
                                                                       signalName: "viewModeChangeRequested"})
            items[1].viewModeChangeRequested(2)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 2)
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
