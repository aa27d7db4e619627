import QtQuick 2.15
import QtTest 1.15
import "qrc:/app" as App

// The plate view's drag selection through real mouse events.
Item {
    id: root
    width: 620
    height: 420

    ListModel { id: wells }
    Component.onCompleted: {
        for (var i = 0; i < 96; ++i)
            wells.append({assigned: i === 5})
    }

    App.PlateView {
        id: plate
        anchors.fill: parent
        columns: 12
        rows: 8
        model: wells
        selectionEnabled: true
        delegate: Item {
            width: parent ? parent.cellWidth : 0
            height: parent ? parent.cellHeight : 0
        }
    }

    SignalSpy { id: selected; target: plate; signalName: "selected" }
    SignalSpy { id: clicked; target: plate; signalName: "clicked" }

    TestCase {
        name: "PlateView"
        when: windowShown

        function wellPoint(name) {
            var grid = findChild(plate, "plateGrid")
            var row = name.charCodeAt(0) - 65
            var column = parseInt(name.substring(1)) - 1
            return grid.mapToItem(root, (column + 0.5) * grid.cellWidth, (row + 0.5) * grid.cellHeight)
        }

        function drag(from, to) {
            var a = wellPoint(from)
            var b = wellPoint(to)
            mousePress(root, a.x, a.y)
            mouseMove(root, (a.x + b.x) / 2, (a.y + b.y) / 2)
            mouseMove(root, b.x, b.y)
            mouseRelease(root, b.x, b.y)
        }

        function init() {
            selected.clear()
            clicked.clear()
            plate.dupesX = 1
            plate.dupesY = 1
            plate.activeSourceModel = null
        }

        function test_drag_data() {
            return [
                {tag: "B2 to D2 down", from: "B2", to: "D2", wells: [13, 25, 37], direction: 0, rows: 3, columns: 1},
                {tag: "D2 to B2 up", from: "D2", to: "B2", wells: [37, 25, 13], direction: 2, rows: 3, columns: 1},
                {tag: "A3 to A1 left", from: "A3", to: "A1", wells: [2, 1, 0], direction: 3, rows: 1, columns: 3},
                {tag: "A1 to B2 diagonal goes down first", from: "A1", to: "B2", wells: [0, 12, 1, 13], direction: 0, rows: 2, columns: 2}
            ]
        }
        function test_drag(data) {
            drag(data.from, data.to)
            compare(selected.count, 1)
            var args = selected.signalArguments[0]
            compare(Array.prototype.slice.call(args[0]), data.wells)
            compare(args[1], data.direction)
            compare(args[2], data.rows)
            compare(args[3], data.columns)
        }

        function test_blockWithoutDirection() {
            plate.dupesX = 2
            drag("A1", "A2")
            compare(selected.count, 1)
            compare(Array.prototype.slice.call(selected.signalArguments[0][0]), [0, 1])
            compare(selected.signalArguments[0][1], -1)
        }

        // While dragging a 2 × 1 pattern, every well of each block shows its
        // circle at its own place.
        function test_previewCirclesInEveryWell() {
            plate.dupesX = 2
            var a = wellPoint("B1")
            var b = wellPoint("B4")
            mousePress(root, a.x, a.y)
            mouseMove(root, (a.x + b.x) / 2, a.y)
            mouseMove(root, b.x, b.y)
            var grid = findChild(plate, "plateGrid")
            var preview = findChild(plate, "selectionPreview")
            tryCompare(preview, "count", 2, waitBound)
            var centres = []
            for (var i = 0; i < preview.count; ++i) {
                var block = preview.itemAt(i)
                var wellsInBlock = 0
                for (var j = 0; j < block.children.length; ++j) {
                    var well = block.children[j]
                    if (well.objectName !== "previewWell")
                        continue
                    ++wellsInBlock
                    verify(well.visible && well.width > 0)
                    var centre = well.mapToItem(grid, well.width / 2, well.height / 2)
                    centres.push(Math.floor(centre.x / grid.cellWidth) + "," + Math.floor(centre.y / grid.cellHeight))
                }
                compare(wellsInBlock, 2)
            }
            mouseRelease(root, b.x, b.y)
            centres.sort()
            compare(centres, ["0,1", "1,1", "2,1", "3,1"])
            compare(Array.prototype.slice.call(selected.signalArguments[0][0]), [12, 13, 14, 15])
        }

        function test_assignedWellWithActiveTableIsClicked() {
            plate.activeSourceModel = wells
            var p = wellPoint("A6")
            mouseClick(root, p.x, p.y)
            compare(clicked.count, 1)
            compare(clicked.signalArguments[0][0], 5)
            compare(selected.count, 0)
            // While clearing (no table) the same press starts a selection.
            plate.activeSourceModel = null
            mouseClick(root, p.x, p.y)
            compare(selected.count, 1)
        }
    }
}
