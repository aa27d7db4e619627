import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import Zelvat.Controls 1.0
import Theme 1.0

// The details of one well, beside it.
SpeechBubblePopup {
    id: popup
    property string title
    property string wellId
    property color wellBackground: "transparent"
    property string quantity
    property string unit
    property string b0Value
    property string concentrationValue: "---"
    property string concentrationUnit
    property string coords: ""

    modal: true
    dim: true
    Overlay.modal: Rectangle { color: "transparent" }
    padding: 20
    leftPadding: 25
    rightPadding: 25
    Material.elevation: 10
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? parent.width + 10 : 0
    y: parent ? (parent.height - height) / 2 : 0

    Column {
        spacing: 6
        Row {
            spacing: 6
            Rectangle {
                visible: popup.coords !== ""
                width: 42; height: 42; radius: 21
                color: popup.Material.background
                border.color: popup.Material.foreground
                Label { anchors.centerIn: parent; text: popup.coords }
            }
            Rectangle {
                width: 42; height: 42; radius: 21
                color: popup.wellBackground
                Label { anchors.centerIn: parent; text: popup.wellId; color: Colors.textColor(popup.wellBackground, popup.Material.background) }
            }
        }
        Label { text: popup.title; font.bold: true; visible: text !== "" }
        Row {
            spacing: 4
            Label { text: popup.quantity; font.bold: true }
            Label { text: popup.unit }
        }
        Row {
            spacing: 4
            visible: popup.b0Value !== ""
            Label { text: popup.b0Value; font.bold: true }
            Label { text: "%B0" }
        }
        Row {
            spacing: 4
            visible: popup.concentrationValue !== "---"
            Label { text: popup.concentrationValue; font.bold: true }
            Label { text: popup.concentrationUnit }
        }
    }
}
