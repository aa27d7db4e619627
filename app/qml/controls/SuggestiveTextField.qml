import QtQuick 2.15
import QtQuick.Controls 2.15

// A text field that offers a list of suggestions while it has the focus.
TextField {
    id: field
    property var suggestions: []
    property string suggestionsTitle

    onActiveFocusChanged: if (activeFocus && suggestions.length > 0) menu.open()
    Menu {
        id: menu
        y: field.height
        MenuItem { text: field.suggestionsTitle; enabled: false; visible: field.suggestionsTitle !== ""; height: visible ? implicitHeight : 0 }
        Instantiator {
            model: field.suggestions
            delegate: MenuItem {
                text: modelData
                onTriggered: {
                    field.text = modelData
                    field.editingFinished()
                }
            }
            onObjectAdded: menu.insertItem(index + 1, object)
            onObjectRemoved: menu.removeItem(object)
        }
    }
}
