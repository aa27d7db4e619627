import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Theme 1.0

// One pane of the main screen's notification area: a text, an optional
// explanation revealed by a button, an optional action and a close button.
Pane {
    id: pane
    property color color: Theme.neutralNotificationBackground
    property string text
    property string detail
    property bool detailShown: false
    property string detailButtonText
    // The button stays while the explanation shows (it switches to more text).
    property bool detailButtonStays: false
    property string extraButtonText
    signal closeRequested()
    signal detailRequested()
    signal extraClicked()

    width: parent ? parent.width : implicitWidth
    Material.elevation: 15
    Material.foreground: Colors.textColor(color)
    // The pane's colour is what its buttons stand on: they choose their text for it.
    Material.background: color
    background: Rectangle { color: pane.color; radius: 4 }
    // An explanation revealed by its button hides again with the pane; one
    // that shows from the start (the release notes) stays.
    onVisibleChanged: if (!visible && detailButtonText !== "" && !detailButtonStays) detailShown = false

    ColumnLayout {
        width: parent.width
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: pane.text
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "detailButton"
                visible: pane.detailButtonText !== "" && (!pane.detailShown || pane.detailButtonStays)
                flat: true
                text: pane.detailButtonText
                onClicked: {
                    pane.detailShown = true
                    pane.detailRequested()
                }
            }
            Button {
                objectName: "extraButton"
                visible: pane.extraButtonText !== ""
                flat: true
                text: pane.extraButtonText
                onClicked: pane.extraClicked()
            }
            RoundButton {
                objectName: "closeButton"
                flat: true
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                text: "close"
                onClicked: pane.closeRequested()
            }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, pane.Window.height / 2)
            visible: pane.detailShown && pane.detail !== ""
            clip: true
            contentWidth: width
            contentHeight: detailText.height
            boundsBehavior: Flickable.StopAtBounds
            // A press and drag on the text selects it; the wheel and the bar scroll.
            ScrollBar.vertical: ScrollBar {}
            // Read only but selectable, so that an address in it can be copied.
            TextEdit {
                id: detailText
                objectName: "detailText"
                width: parent.width
                readOnly: true
                selectByMouse: true
                persistentSelection: true
                font: pane.font
                color: pane.Material.foreground
                selectionColor: pane.Material.foreground
                selectedTextColor: pane.color
                text: pane.detail
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                onLinkActivated: Qt.openUrlExternally(link)
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.NoButton
                    cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
                }
            }
        }
    }
}
