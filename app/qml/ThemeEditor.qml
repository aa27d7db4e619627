import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import Zelvat.Controls 1.0
import Theme 1.0
import "styles/Styles.js" as Styles
import "styles/Base.js" as Base

// A window for trying out and exchanging colour themes: every change shows at
// once in the program's windows; Copy and Paste carry a theme as script text
// through the clipboard.
ApplicationWindow {
    id: editor

    // The slots a theme text may carry: the Material themes and the colours
    // of the base style, which every style starts from.
    readonly property var styleSlots: ["baseTheme", "workspaceSynopsisTheme"]
    readonly property var colorSlots: Object.keys(Base.colors())
    readonly property var themeNames: ["Light", "Dark"]
    // The outcome of the last Copy or Paste, shown under the buttons.
    property string message
    property bool messageIsError: false

    // The main window moves beside it when it opens.
    width: 300
    height: 900
    x: Screen.virtualX
    y: Screen.virtualY
    visible: true
    title: qsTrId("theme-editor-title")
    font.capitalization: Font.MixedCase
    Material.theme: Theme.baseTheme === "Dark" ? Material.Dark : Material.Light
    Material.accent: Theme.accent

    // The current theme as the text Copy puts on the clipboard.
    function themeText() {
        var style = {}
        var colors = {}
        styleSlots.forEach(function(slot) { style[slot] = Theme[slot] })
        colorSlots.forEach(function(slot) { colors[slot] = String(Theme[slot]) })
        return "const style = " + JSON.stringify(style, null, 4) + "\n"
            + "const colors = " + JSON.stringify(colors, null, 4) + "\n"
    }

    // Reads a theme text back as {style, colors}, or null when it is not one.
    // Clipboard text comes from anywhere: it is only ever read as JSON, and
    // only known slots with values of their kind pass, so applying the result
    // cannot touch anything but the theme's slots.
    function parseThemeText(text) {
        var parts = /^\s*const\s+style\s*=\s*([\s\S]*?)\s*;?\s*const\s+colors\s*=\s*([\s\S]*?)\s*;?\s*$/
            .exec(String(text))
        if (!parts)
            return null
        var style
        var colors
        try {
            style = JSON.parse(parts[1])
            colors = JSON.parse(parts[2])
        } catch (error) {
            return null
        }
        function isObject(value) {
            return value !== null && typeof value === "object" && !Array.isArray(value)
        }
        if (!isObject(style) || !isObject(colors))
            return null
        var slot
        for (slot in style) {
            if (styleSlots.indexOf(slot) < 0 || themeNames.indexOf(style[slot]) < 0)
                return null
        }
        for (slot in colors) {
            if (colorSlots.indexOf(slot) < 0 || typeof colors[slot] !== "string"
                    || !/^#([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/i.test(colors[slot]))
                return null
        }
        return {style: style, colors: colors}
    }

    function copyTheme() {
        Clipboard.text = themeText()
        message = qsTrId("theme-editor-copied")
        messageIsError = false
    }

    // Applies the clipboard's theme; anything else changes nothing and says so.
    function pasteTheme() {
        var theme = parseThemeText(Clipboard.text)
        if (!theme) {
            message = qsTrId("theme-editor-paste-failed")
            messageIsError = true
            return false
        }
        Styles.updateTheme(theme.style, theme.colors)
        message = qsTrId("theme-editor-pasted")
        messageIsError = false
        return true
    }

    function chooseColor(slot) {
        colorDialog.slot = slot
        colorDialog.original = Theme[slot]
        colorDialog.color = Theme[slot]
        colorDialog.open()
    }

    ColorDialog {
        id: colorDialog
        objectName: "colorDialog"
        property string slot
        property color original
        title: slot
        // The program shows the colour while it is being chosen; Cancel puts
        // the one from before back.
        onCurrentColorChanged: if (visible && slot !== "") Theme[slot] = currentColor
        onAccepted: Theme[slot] = color
        onRejected: Theme[slot] = original
    }

    // A pane rather than the window's background, so a picture of it shows
    // the theme's window colour.
    Pane {
        objectName: "editorPane"
        anchors.fill: parent
        padding: 0

        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: parent.width
                spacing: Theme.spacing.gutter

                ComboBox {
                    objectName: "styleBox"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spacing.padding
                    Layout.rightMargin: Theme.spacing.padding
                    Layout.topMargin: Theme.spacing.gutter
                    model: Styles.styleNames
                    Component.onCompleted: currentIndex = Styles.styleNames.indexOf(Styles.currentStyleName)
                    onActivated: Styles.applyStyle(Styles.styleNames[index])
                }

                Repeater {
                    model: [{label: qsTrId("theme-editor-app"), slot: "baseTheme"},
                        {label: qsTrId("theme-editor-navbar"), slot: "workspaceSynopsisTheme"}]
                    delegate: RowLayout {
                        readonly property string slot: modelData.slot
                        Layout.leftMargin: Theme.spacing.padding
                        Layout.rightMargin: Theme.spacing.padding
                        Label { text: modelData.label; Layout.preferredWidth: 72 }
                        RadioButton {
                            objectName: parent.slot + "-Light"
                            text: qsTrId("theme-editor-light")
                            checked: Theme[parent.slot] === "Light"
                            onClicked: Theme[parent.slot] = "Light"
                        }
                        RadioButton {
                            objectName: parent.slot + "-Dark"
                            text: qsTrId("theme-editor-dark")
                            checked: Theme[parent.slot] === "Dark"
                            onClicked: Theme[parent.slot] = "Dark"
                        }
                    }
                }

                Repeater {
                    model: editor.colorSlots
                    delegate: RowLayout {
                        Layout.leftMargin: Theme.spacing.padding
                        Layout.rightMargin: Theme.spacing.padding
                        Label {
                            text: modelData
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                        }
                        Rectangle {
                            objectName: "swatch-" + modelData
                            implicitWidth: 56
                            implicitHeight: 28
                            radius: 4
                            color: Theme[modelData]
                            border.width: 1
                            border.color: Theme.frameColor
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: editor.chooseColor(modelData)
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spacing.padding
                    Layout.rightMargin: Theme.spacing.padding
                    Layout.topMargin: Theme.spacing.gutter
                    Button {
                        objectName: "copyButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTrId("theme-editor-copy")
                        onClicked: editor.copyTheme()
                    }
                    Button {
                        objectName: "pasteButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: qsTrId("theme-editor-paste")
                        onClicked: editor.pasteTheme()
                    }
                }

                Label {
                    objectName: "message"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spacing.padding
                    Layout.rightMargin: Theme.spacing.padding
                    Layout.bottomMargin: Theme.spacing.padding
                    visible: editor.message !== ""
                    wrapMode: Text.Wrap
                    text: editor.message
                    color: editor.messageIsError ? Theme.errorColor : editor.Material.foreground
                }
            }
        }
    }
}
