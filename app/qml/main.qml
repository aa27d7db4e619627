import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Window 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0
import "styles/Styles.js" as Styles

ApplicationWindow {
    id: window
    // The window's own size where the screen has room for it. A smaller screen's
    // available area (its own size at most, without panels) bounds it, and the
    // window then opens maximised, as a user would make it there.
    readonly property size defaultSize: Qt.size(1400, 800)
    readonly property size room: Qt.size(Math.min(Screen.width, Screen.desktopAvailableWidth),
                                         Math.min(Screen.height, Screen.desktopAvailableHeight))
    // A screen that tells no size bounds nothing.
    readonly property bool fitsScreen: room.width <= 0 || room.height <= 0
                                       || (room.width >= defaultSize.width && room.height >= defaultSize.height)
    width: fitsScreen ? defaultSize.width : Math.min(defaultSize.width, room.width)
    height: fitsScreen ? defaultSize.height : Math.min(defaultSize.height, room.height)
    visible: true
    title: mainLoader.status === Loader.Ready ? mainLoader.item.title + " ― " + Qt.application.name
                                              : Qt.application.name

    // Buttons and tabs keep the case their texts are written in.
    font.capitalization: Font.MixedCase
    Material.theme: Theme.baseTheme === "Dark" ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    function applyBranding() {
        Styles.applyStyle("Light")
        if (Styles.styleNames.indexOf(K.styleName) >= 0)
            Styles.applyStyle(K.styleName)
    }

    Connections {
        target: K
        function onStyleNameChanged() { window.applyBranding() }
    }

    Component.onCompleted: {
        console.time("UI Load Time")
        if (!fitsScreen)
            showMaximized()
        applyBranding()
        mainLoader.active = true
    }

    Loader {
        id: mainLoader
        anchors.fill: parent
        active: false
        source: "qrc:/app/MainScreen.qml"
        onLoaded: {
            console.timeEnd("UI Load Time")
            K.finishUiStartup()
        }
    }

    Rectangle {
        visible: K.preview
        anchors.horizontalCenter: parent.horizontalCenter
        width: previewLabel.implicitWidth + 10
        height: previewLabel.implicitHeight + 10
        radius: 4
        color: "#ff4de2"
        Label {
            id: previewLabel
            anchors.centerIn: parent
            font.bold: true
            text: qsTrId("development-preview")
        }
    }

    // Unsaved work, or a readout under way (whose result would be lost even
    // for a saved workspace), is given up only after asking; a number typed and
    // not yet ended is stored first and counts. A refused text keeps the window.
    onClosing: {
        var screen = mainLoader.item
        if (screen && !screen.endEdit()) {
            close.accepted = false
            return
        }
        var reading = screen && screen.workspace && screen.workspace.isReadoutRunning()
        // Asked now, not through the title's binding: the edit just ended may have changed a
        // setting that the title learns of only on the next turn.
        var unsaved = screen && screen.workspace ? screen.workspace.dirty : false
        if (unsaved || reading) {
            close.accepted = false
            quitConfirmation.unsavedWork = unsaved
            quitConfirmation.readoutRunning = reading
            quitConfirmation.open()
        } else {
            Qt.quit()
        }
    }

    DataLossDialog {
        id: quitConfirmation
        onAccepted: Qt.quit()
    }
}
