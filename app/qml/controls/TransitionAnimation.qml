import QtQuick 2.15

// Hides one item and shows another while the shown item's property glides
// from an offset to its resting value.
Item {
    id: root
    property int duration: 300
    readonly property bool running: slide.running

    function transition(leaving, entering, property, offset) {
        if (slide.running)
            return
        if (leaving)
            leaving.visible = false
        entering.visible = true
        slide.target = entering
        slide.property = property
        slide.from = offset
        slide.to = 0
        slide.restart()
        fade.target = entering
        fade.restart()
    }

    NumberAnimation { id: slide; duration: root.duration; easing.type: Easing.OutCubic }
    NumberAnimation { id: fade; property: "opacity"; from: 0; to: 1; duration: root.duration }
}
