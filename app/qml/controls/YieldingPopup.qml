import QtQuick 2.15
import QtQuick.Controls 2.15

// A popup that yields the window's input as soon as it begins to close. A
// modal popup otherwise holds back every press until its fade-out has ended,
// which on a busy machine takes seconds: a click right after Escape or a
// choice in it would be lost. While it closes it is neither modal nor dimming
// (a dimmer would take the presses itself); it opens again as it was. A press
// outside that closes it is still only that: it yields once that press ends.
Popup {
    id: popup

    onAboutToHide: if (!shown.pressed) shown.release()
    // Restored once closed, so that the next opening makes its dimmer again,
    // or at once when it opens again before it had closed.
    onClosed: shown.restore()
    onAboutToShow: shown.restore()
    // The window's presses while the popup shows, before they are delivered.
    Overlay.onPressed: shown.pressed = true
    Overlay.onReleased: {
        shown.pressed = false
        if (!popup.opened && popup.visible)
            shown.release()
    }

    QtObject {
        id: shown
        property bool pressed: false
        property bool released: false
        property bool modal: false
        property bool dim: false

        function release() {
            if (shown.released)
                return
            shown.modal = popup.modal
            shown.dim = popup.dim
            shown.released = true
            // The dimmer goes first: made again for a popup that is no longer
            // modal, it would cover the window until the end of the fade-out.
            popup.dim = false
            popup.modal = false
        }
        function restore() {
            if (!shown.released)
                return
            shown.released = false
            popup.modal = shown.modal
            popup.dim = shown.dim
        }
    }
}
