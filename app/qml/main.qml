import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Zelvat.Infrastructure 1.0
import Theme 1.0
import "styles/Styles.js" as Styles

ApplicationWindow {
    id: window
    width: 1400
    height: 800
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
