import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15

// A text field that offers a list of suggestions while it has the focus. The
// list never takes the keyboard, so what is typed is what the field keeps; it
// opens beside the field (below, or above where the window ends there), never
// over it, and closes on Return, Escape, a press elsewhere and with its view.
TextField {
    id: field
    property var suggestions: []
    property string suggestionsTitle
    readonly property alias suggestionsShown: menu.visible

    function showSuggestions() {
        if (suggestions.length === 0 || !visible)
            return
        var overlay = menu.Overlay.overlay
        var bottom = overlay ? field.mapToItem(overlay, 0, field.height).y : 0
        menu.y = !overlay || bottom + menu.implicitHeight <= overlay.height ? field.height : -menu.implicitHeight
        menu.open()
    }

    onActiveFocusChanged: activeFocus ? showSuggestions() : menu.close()
    onPressed: if (!menu.visible) showSuggestions()
    // A field hidden with its view takes its list along.
    onVisibleChanged: if (!visible) menu.close()
    Keys.onEscapePressed: function(event) {
        event.accepted = menu.visible
        menu.close()
    }
    // Return ends the editing as in any field; the list goes with it.
    Keys.onReturnPressed: function(event) { menu.close(); event.accepted = false }
    Keys.onEnterPressed: function(event) { menu.close(); event.accepted = false }

    Popup {
        id: menu
        objectName: "suggestions"
        focus: false
        modal: false
        padding: 0
        topPadding: 8
        bottomPadding: 8
        closePolicy: Popup.CloseOnPressOutsideParent
        // As wide as its title (long in some languages). Wider than the field,
        // it ends where the field ends, so that a field at the right end of a
        // view keeps its list inside the view; the window's left edge bounds it.
        implicitWidth: Math.max(field.width, 160, title.visible ? title.implicitWidth : 0)
        x: field.width - width
        leftMargin: 0
        Material.elevation: 8
        contentItem: Column {
            id: list
            Label {
                id: title
                objectName: "suggestionsTitle"
                width: menu.availableWidth
                elide: Text.ElideRight
                visible: field.suggestionsTitle !== ""
                leftPadding: 16
                rightPadding: 16
                topPadding: 8
                bottomPadding: 8
                text: field.suggestionsTitle
                color: field.Material.hintTextColor
            }
            Repeater {
                model: field.suggestions
                delegate: ItemDelegate {
                    objectName: "suggestion" + index
                    width: menu.availableWidth
                    text: modelData
                    focusPolicy: Qt.NoFocus
                    onClicked: {
                        field.text = modelData
                        menu.close()
                        field.editingFinished()
                    }
                }
            }
        }
    }
}
