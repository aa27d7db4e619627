import QtQuick 2.15
import QtQuick.Window 2.15

// Ends the edit in progress in its window as Tab would, for what replaces or
// closes the workspace and must first know whether there is unsaved work: the
// field loses the focus to this item, and so stores a text it takes whole
// (which then counts as unsaved work) or puts its stored value back with the
// reason it refused the text. It lies outside the tab chain.
Item {
    id: ender
    objectName: "editEnder"

    // Whether the focused field holds a text typed and not yet stored: the
    // window counts it as unsaved work while it is typed.
    readonly property bool pending: {
        var focused = ender.Window.activeFocusItem
        if (!focused)
            return false
        // A number field says whether ending its edit would change what it stores; a text
        // field that its text differs from the stored one; each whether it stores the workspace's.
        if (focused.changesStored !== undefined)
            return focused.changesStored && focused.holdsWork !== false
        if (focused.editing !== undefined)
            return focused.editing && focused.holdsWork !== false
        // A spin box shows its value's text until it is typed in. As a number field, an
        // emptied box and the stored value typed again store nothing.
        var field = fieldOf(focused)
        if (field === null || field.contentItem === undefined)
            return false
        var typed = field.contentItem.text
        if (typed === field.displayText || typed.trim() === "")
            return false
        var number = field.validator && field.validator.value ? field.validator.value(typed) : NaN
        return isNaN(number) || number !== field.value
    }

    // False when the field refused the text: it has the focus again, its
    // reason shown, and what was asked for waits.
    function end() {
        var focused = ender.Window.activeFocusItem
        if (!focused || focused === ender)
            return true
        var field = fieldOf(focused)
        var reasonBefore = field ? field.refusedReason : ""
        ender.forceActiveFocus()
        // A reason that stood before was given for an earlier text, not this one.
        if (field && reasonBefore === "" && field.refusedReason !== "") {
            focused.forceActiveFocus()
            return false
        }
        return true
    }

    // The field that says why it refused a text: the focused item, or the one
    // it belongs to (the text of a spin box).
    function fieldOf(item) {
        for (var each = item; each; each = each.parent) {
            if (each.refusedReason !== undefined)
                return each
        }
        return null
    }
}
