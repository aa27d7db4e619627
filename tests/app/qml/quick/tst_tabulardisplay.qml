import QtQuick 2.15
import QtTest 1.15
import "qrc:/app" as App

// A result table's column titles: shown, following the model and sizing
// their columns.
Item {
    id: root
    width: 800
    height: 400

    Component {
        id: tableComponent
        App.TabularDisplayItem {
            width: 600
            workspaceItem: ({model: titledTable, title: "Samples"})
        }
    }

    TestCase {
        name: "TabularDisplay"
        when: windowShown

        function titles(view) {
            var row = findChild(view, "columnTitles").children[0]
            var texts = []
            for (var i = 0; i < row.children.length; ++i) {
                if (row.children[i].text !== undefined)
                    texts.push(row.children[i].text)
            }
            return texts
        }

        function test_titlesFollowTheModel() {
            var view = createTemporaryObject(tableComponent, root)
            tryCompare(view, "columnTitles", ["ID", "Mean"], waitBound)
            compare(titles(view), ["ID", "Mean"])
            titledTable.retitle(1, "Mean Luminescence (RLU)")
            tryVerify(function() { return view.columnTitles[1] === "Mean Luminescence (RLU)" }, waitBound)
            tryVerify(function() { return titles(view)[1] === "Mean Luminescence (RLU)" }, waitBound)
            // The column widens to its title.
            tryVerify(function() { return view.columnWidths[1] > view.textWidth("Mean Luminescence") }, waitBound)
            titledTable.retitle(1, "Mean")
        }

        // A very long name keeps its column to a readable width, elided, and
        // shows whole in the cell's tool tip; the other columns stay in view.
        function test_longTextIsElided() {
            var name = new Array(10001).join("x")
            titledTable.setText(0, 0, name)
            var view = createTemporaryObject(tableComponent, root)
            tryVerify(function() { return view.columnWidths.length === 2 }, waitBound)
            verify(view.columnWidths[0] <= view.maximumColumnWidth)
            verify(view.columnWidths[0] + view.columnWidths[1] < view.width)
            var table = findChild(view, "resultTable")
            tryVerify(function() { return table.contentWidth > 0 }, waitBound)
            var cell = null
            tryVerify(function() {
                for (var i = 0; i < table.contentItem.children.length; ++i) {
                    var c = table.contentItem.children[i]
                    if (c.text === name)
                        cell = c
                }
                return cell !== null
            }, waitBound)
            verify(cell.truncated)
            mouseMove(cell, cell.width / 2, cell.height / 2)
            tryCompare(cell, "wholeTextShown", true, waitBound)
            titledTable.setText(0, 0, "Sample 1")
        }
    }
}
