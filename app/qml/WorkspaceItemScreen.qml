import QtQuick 2.15
import QtQuick.Controls 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// The views of the items of one workspace view, one under the other.
Item {
    id: itemScreen
    property var items: null
    property int alignment: Qt.AlignLeft
    signal viewModeChangeRequested(int viewMode)

    // The narrowest the views lay out well in; wider windows stretch them.
    implicitWidth: 900 + 2 * Theme.spacing.screenMargins
    implicitHeight: list.contentHeight + 2 * Theme.spacing.screenMargins

    ListView {
        id: list
        anchors.fill: parent
        anchors.margins: Theme.spacing.screenMargins
        interactive: false
        spacing: Theme.spacing.padding
        model: itemScreen.items
        delegate: Loader {
            id: delegateLoader
            readonly property var workspaceItem: model.item
            x: itemScreen.alignment === Qt.AlignHCenter ? Math.max(0, (list.width - width) / 2) : 0
            width: itemScreen.alignment === Qt.AlignHCenter && item ? Math.min(list.width, item.implicitWidth)
                                                                  : list.width
            height: item && workspaceItem && !workspaceItem.suppressed ? item.implicitHeight : 0
            visible: height > 0
            source: model.delegateSource
            onLoaded: item.workspaceItem = Qt.binding(function() { return delegateLoader.workspaceItem })
            Connections {
                target: delegateLoader.workspaceItem
                enabled: itemScreen.visible
                function onViewModeChangeRequested(viewMode) { itemScreen.viewModeChangeRequested(viewMode) }
            }
        }
    }
}
