import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// A plate with row and column headers whose wells a delegate draws; wells are
// selected by dragging a rectangle (the fill order is the selection's).
Control {
    id: plateView
    property var model: null
    property var activeSourceModel: null
    property Component delegate: null
    property int dupesX: 1
    property int dupesY: 1
    property bool interactive: true
    property bool selectionEnabled: false
    property int headerFontSize: 15
    property int columns: 0
    property int rows: 0
    signal clicked(int index)
    signal selected(var selection, var direction, var rows, var columns)

    implicitWidth: 600
    implicitHeight: 400

    function effectiveWidthForHeight(h) { return (h - 20) * columns / rows }
    function effectiveHeightForWidth(w) { return (w - 20) * rows / columns }
    function indexToCoords(index) { return Qt.point(index % columns, Math.floor(index / columns)) }

    // The well under a point of the grid, or -1 outside the wells.
    function wellAt(x, y) {
        if (x < 0 || y < 0 || x >= grid.width || y >= grid.height || columns <= 0 || rows <= 0)
            return -1
        var column = Math.floor(x / grid.cellWidth)
        var row = Math.floor(y / grid.cellHeight)
        if (column >= columns || row >= rows)
            return -1
        return row * columns + column
    }

    PlateSelection {
        id: selection
        columns: plateView.columns
        dupesX: plateView.dupesX
        dupesY: plateView.dupesY
    }

    readonly property real frameWidth: rows > 0 ? Math.max(0, Math.min(availableWidth - 20, (availableHeight - 20) * columns / rows)) : 0
    readonly property real frameHeight: columns > 0 ? frameWidth * rows / columns : 0

    contentItem: Item {
        Rectangle {
            id: frame
            objectName: "plateFrame"
            x: 20
            y: 20
            width: plateView.frameWidth
            height: plateView.frameHeight
            radius: 8
            border.width: 2
            border.color: Theme.frameColor
            color: Theme.plateColor

            Grid {
                id: grid
                objectName: "plateGrid"
                readonly property real margin: Math.max(0.05 * frame.width, 0.05 * frame.height)
                readonly property real cellWidth: plateView.columns > 0 ? width / plateView.columns : 0
                readonly property real cellHeight: plateView.rows > 0 ? height / plateView.rows : 0
                readonly property real wellSize: 0.95 * Math.min(cellWidth, cellHeight)
                x: margin
                y: margin
                width: frame.width - 2 * margin
                height: frame.height - 2 * margin
                columns: Math.max(1, plateView.columns)
                Repeater {
                    model: plateView.model
                    delegate: plateView.delegate
                }
            }

            // Selection preview: one rounded patch per replicate block.
            Repeater {
                id: preview
                objectName: "selectionPreview"
                model: []
                delegate: Item {
                    id: block
                    objectName: "previewBlock"
                    readonly property string label: plateView.blockLabel(modelData.order)
                    // The block's size in wells: the wells' own delegates below
                    // have a `modelData` of their own.
                    readonly property int wellColumns: modelData.width
                    readonly property int wellRows: modelData.height
                    readonly property color patchColor: plateView.activeSourceModel ? plateView.activeSourceModel.background
                                                                                    : Theme.plateColor
                    x: grid.x + modelData.x * grid.cellWidth
                    y: grid.y + modelData.y * grid.cellHeight
                    width: modelData.width * grid.cellWidth
                    height: modelData.height * grid.cellHeight
                    visible: label !== "" || !plateView.activeSourceModel
                    Rectangle {
                        anchors.fill: parent
                        radius: Math.min(width, height) / 2
                        color: parent.patchColor
                        opacity: 0.4
                    }
                    Repeater {
                        model: block.wellColumns * block.wellRows
                        delegate: Rectangle {
                            objectName: "previewWell"
                            x: (index % block.wellColumns) * grid.cellWidth + (grid.cellWidth - grid.wellSize) / 2
                            y: Math.floor(index / block.wellColumns) * grid.cellHeight + (grid.cellHeight - grid.wellSize) / 2
                            width: grid.wellSize
                            height: grid.wellSize
                            radius: width / 2
                            color: block.patchColor
                            border.width: 1
                            border.color: Theme.subtleFrameColor
                            Label {
                                anchors.centerIn: parent
                                text: block.label
                                font: Theme.wellLabelFont
                                color: Colors.textColor(parent.color)
                            }
                        }
                    }
                }
            }
            Connections {
                target: selection
                function onChanged() { preview.model = selection.active ? selection.blocks() : [] }
            }

            MouseArea {
                anchors.fill: grid
                enabled: plateView.interactive
                acceptedButtons: Qt.LeftButton
                preventStealing: true
                onPressed: {
                    var index = plateView.wellAt(mouse.x, mouse.y)
                    if (index < 0) {
                        mouse.accepted = false
                        return
                    }
                    var assigned = plateView.model && plateView.model.get(index).assigned
                    if (!plateView.selectionEnabled || (assigned && plateView.activeSourceModel)) {
                        plateView.clicked(index)
                        // The well's own handling (a result well's details) gets the press too.
                        mouse.accepted = false
                        return
                    }
                    selection.begin(index)
                    selection.update(index)
                }
                onPositionChanged: {
                    if (!selection.active)
                        return
                    var x = Math.max(0, Math.min(grid.width - 1, mouse.x))
                    var y = Math.max(0, Math.min(grid.height - 1, mouse.y))
                    selection.update(plateView.wellAt(x, y))
                }
                onReleased: plateView.endSelection()
                onCanceled: selection.cancel()
            }
        }

        Repeater {
            model: plateView.columns
            delegate: Label {
                x: frame.x + grid.x + index * grid.cellWidth
                width: grid.cellWidth
                height: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: plateView.headerFontSize
                text: index + 1
            }
        }
        Repeater {
            model: plateView.rows
            delegate: Label {
                y: frame.y + grid.y + index * grid.cellHeight
                width: 20
                height: grid.cellHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: plateView.headerFontSize
                text: String.fromCharCode(65 + index)
            }
        }
    }

    // The label of the k-th block of the selection preview.
    function blockLabel(k) {
        var table = activeSourceModel
        if (!table)
            return ""
        if (table.type === DataModel.Label) {
            var first = table.get(0)
            return first && first.shortName !== undefined ? first.shortName : ""
        }
        var highlighted = Math.max(0, table.findOne(true, DataRoles.HighlightedRole))
        return String(highlighted + 1 + k)
    }

    function endSelection() {
        if (!selection.active)
            return
        var direction = selection.direction
        var rows = selection.selectedRows
        var columns = selection.selectedColumns
        var wells = selection.finish()
        if (wells.length > 0)
            selected(wells, direction, rows, columns)
    }
}
