import QtQuick 2.15
import QtQuick.Controls 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// The views of the items of one workspace view, one under the other, parted
// by dividers across the whole screen. The widest view sets the screen's width.
Item {
    id: itemScreen
    property var items: null
    property int alignment: Qt.AlignLeft
    // The largest implicit width of the shown rows.
    property real contentWidth: 0
    readonly property int rowGap: 60
    readonly property int dividerHeight: 10
    signal viewModeChangeRequested(int viewMode)

    implicitWidth: contentWidth + 2 * Theme.spacing.screenMargins
    implicitHeight: list.implicitHeight + 2 * Theme.spacing.screenMargins

    function measure() {
        var widest = 0
        for (var i = 0; i < rows.count; ++i) {
            var row = rows.itemAt(i)
            if (row && row.shown)
                widest = Math.max(widest, row.implicitWidth)
        }
        contentWidth = widest
    }

    // A burst of width changes (views loading one after the other) is measured once.
    Timer {
        id: measureTimer
        interval: 10
        onTriggered: itemScreen.measure()
    }

    // Hidden rows take no room: the column leaves them out, gap included.
    Column {
        id: list
        objectName: "itemList"
        x: Theme.spacing.screenMargins
        y: Theme.spacing.screenMargins
        width: itemScreen.width - 2 * Theme.spacing.screenMargins
        spacing: itemScreen.rowGap

        Repeater {
            id: rows
            objectName: "itemRepeater"
            model: itemScreen.items
            delegate: Item {
                id: row
                objectName: "itemRow"
                readonly property var workspaceItem: model.item
                readonly property bool shown: loader.item !== null && workspaceItem !== null && workspaceItem !== undefined
                                              && !workspaceItem.suppressed
                readonly property alias view: loader.item

                visible: shown
                implicitWidth: pane.implicitWidth
                height: shown ? pane.implicitHeight : 0
                x: itemScreen.alignment === Qt.AlignHCenter ? Math.max(0, (list.width - width) / 2) : 0
                width: itemScreen.alignment === Qt.AlignHCenter ? Math.min(list.width, implicitWidth) : list.width

                onImplicitWidthChanged: measureTimer.restart()
                onShownChanged: measureTimer.restart()

                Pane {
                    id: pane
                    width: row.width
                    height: row.height
                    padding: 0
                    contentWidth: loader.implicitWidth
                    contentHeight: loader.implicitHeight
                    focusPolicy: Qt.ClickFocus
                    background: null
                    // A click beside the view's fields takes the focus from them.
                    MouseArea {
                        width: pane.availableWidth
                        height: pane.availableHeight
                        onPressed: pane.forceActiveFocus(Qt.MouseFocusReason)
                    }
                    Loader {
                        id: loader
                        width: pane.availableWidth
                        height: pane.availableHeight
                        source: model.delegateSource
                        onLoaded: item.workspaceItem = Qt.binding(function() { return row.workspaceItem })
                    }
                }

                // Across the whole screen in the middle of the gap above every row but the first shown.
                Rectangle {
                    objectName: "itemDivider"
                    visible: row.y > 0
                    x: -row.x - list.x
                    y: -(itemScreen.rowGap + itemScreen.dividerHeight) / 2
                    width: itemScreen.width
                    height: itemScreen.dividerHeight
                    color: Theme.dividerColor
                }

                Connections {
                    target: row.workspaceItem
                    enabled: itemScreen.visible
                    function onViewModeChangeRequested(viewMode) { itemScreen.viewModeChangeRequested(viewMode) }
                }
            }
        }
    }
}
