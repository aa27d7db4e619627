import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// A result table: its title, the column titles and the rows. Each column is
// as wide as its widest text (title or cell); hidden columns take no room.
// The titles are a row of our own that scrolls with the table: Qt's header
// view crashed inside its proxy model on a title change after a readout.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var table: workspaceItem ? workspaceItem.model : null
    readonly property int cellPadding: 8
    // A column grows with its texts up to this; longer texts are elided and
    // show whole in a tool tip.
    readonly property int maximumColumnWidth: 320
    // Only the evaluation's result tables have %CV columns to switch.
    readonly property bool hasCvSwitches: table !== null && table.measuredQuantityCvVisible !== undefined
    property var columnWidths: []
    property var columnTitles: []
    spacing: 4

    function textWidth(text) {
        metrics.text = text === undefined || text === null ? "" : String(text)
        return Math.ceil(metrics.advanceWidth)
    }
    function measureColumns() {
        var widths = []
        var titles = []
        if (table) {
            for (var column = 0; column < table.columnCount(); ++column) {
                var title = table.headerData(column, Qt.Horizontal, Qt.DisplayRole)
                titles.push(title === undefined || title === null ? "" : String(title))
                var visible = table.headerData(column, Qt.Horizontal, DataRoles.ColumnVisibleRole)
                if (visible === false) {
                    widths.push(0)
                    continue
                }
                var width = textWidth(table.headerData(column, Qt.Horizontal, DataRoles.ColumnTitleRole))
                for (var row = 0; row < table.rowCount(); ++row) {
                    var lines = String(table.data(table.index(row, column), Qt.DisplayRole) || "").split("\n")
                    for (var i = 0; i < lines.length; ++i)
                        width = Math.max(width, textWidth(lines[i]))
                }
                widths.push(Math.min(width + 2 * cellPadding, maximumColumnWidth))
            }
        }
        columnWidths = widths
        columnTitles = titles
        tableView.forceLayout()
    }

    // Titles are bold: measuring in bold fits both.
    Label { id: fontProbe; visible: false; font.bold: true }
    TextMetrics { id: metrics; font: fontProbe.font }
    Timer {
        // Many cells change at once after a readout or a refit: measure once.
        id: remeasure
        interval: 0
        onTriggered: view.measureColumns()
    }
    Connections {
        target: view.table
        function onModelReset() { remeasure.restart() }
        function onDataChanged() { remeasure.restart() }
        function onHeaderDataChanged() { remeasure.restart() }
        function onColumnsInserted() { remeasure.restart() }
        function onColumnsRemoved() { remeasure.restart() }
        function onRowsInserted() { remeasure.restart() }
        function onRowsRemoved() { remeasure.restart() }
    }
    onTableChanged: remeasure.restart()

    SectionTitle { text: view.workspaceItem ? view.workspaceItem.title : "" ; visible: text !== "" }
    // The switches act on the table; the evaluation keeps its other tables and
    // its stored visibility in step.
    RowLayout {
        visible: view.hasCvSwitches
        spacing: Theme.spacing.gutter
        CheckBox {
            objectName: "measuredQuantityCv"
            text: qsTrId("visibility-measured-quantity-cv").arg(view.hasCvSwitches ? view.table.currentMeasuredQuantityName : "")
            checked: view.hasCvSwitches && view.table.measuredQuantityCvVisible
            onToggled: view.table.measuredQuantityCvVisible = checked
        }
        CheckBox {
            objectName: "concentrationCv"
            visible: view.hasCvSwitches && view.table.hasConcentrationCvColumn
            text: qsTrId("visibility-concentration-cv")
            checked: view.hasCvSwitches && view.table.concentrationCvVisible
            onToggled: view.table.concentrationCvVisible = checked
        }
    }
    Item {
        id: header
        objectName: "columnTitles"
        Layout.fillWidth: true
        implicitHeight: titleRow.implicitHeight
        visible: view.table !== null
        clip: true
        Row {
            id: titleRow
            x: -tableView.contentX
            spacing: tableView.columnSpacing
            Repeater {
                model: view.columnTitles.length
                delegate: Label {
                    width: index < view.columnWidths.length ? view.columnWidths[index] : 0
                    visible: width > 0
                    padding: view.cellPadding
                    font.bold: true
                    elide: Text.ElideRight
                    text: view.columnTitles[index]
                }
            }
        }
    }
    TableView {
        id: tableView
        objectName: "resultTable"
        Layout.fillWidth: true
        // The horizontal scroll bar gets a strip of its own below the rows.
        Layout.preferredHeight: Math.min(contentHeight, 400) + bottomMargin
        bottomMargin: columnsBeyondEdge ? horizontalBar.height : 0
        clip: true
        readonly property bool columnsBeyondEdge: contentWidth > width
        interactive: contentHeight > height || columnsBeyondEdge
        columnSpacing: 1
        rowSpacing: 1
        model: view.table
        columnWidthProvider: function(column) {
            return column < view.columnWidths.length ? view.columnWidths[column] : -1
        }
        delegate: Label {
            padding: view.cellPadding
            text: display !== undefined && display !== null ? display : ""
            elide: Text.ElideRight
            ToolTip.text: text
            ToolTip.visible: truncated && cellHover.containsMouse
            readonly property bool wholeTextShown: ToolTip.visible
            MouseArea { id: cellHover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
        }
        // Shown for as long as columns lie beyond the view's edge, not only
        // while scrolling: else the last column just looks cut off.
        ScrollBar.horizontal: ScrollBar {
            id: horizontalBar
            objectName: "tableScrollBar"
            policy: tableView.columnsBeyondEdge ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }
    }
    Label {
        visible: view.table === null
        color: view.Material.hintTextColor
        text: qsTrId("table-not-available")
    }
}
