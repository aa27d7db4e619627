import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Theme 1.0

// The exports of the open workspace at the bottom of the result screen: the
// toggle opens the formats, Print is always at hand. The pane only signals;
// the workspace screen asks for the file and starts the export.
Item {
    id: pane
    property alias expanded: toggle.checked
    property bool showPdf: true
    signal exportPdfClicked()
    signal exportCsvClicked()
    signal printClicked()

    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight

    Pane {
        id: frame
        anchors.fill: parent
        topPadding: Theme.spacing.gutter
        bottomPadding: Theme.spacing.gutter
        leftPadding: Theme.spacing.padding
        rightPadding: Theme.spacing.padding
        Material.elevation: 6
        // Its buttons stand on the accent and choose their text for it.
        Material.background: pane.Material.accent
        // The accent of the surroundings, so the pane reads as part of the result screen's actions.
        background: Rectangle { objectName: "exportPaneBackground"; color: pane.Material.accent }
        Behavior on implicitHeight { NumberAnimation { duration: 150 } }

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: Theme.spacing.gutter
            RowLayout {
                ActionButton {
                    id: toggle
                    objectName: "exportToggle"
                    checkable: true
                    highlighted: true
                    text: qsTrId("trigger-export")
                    icon.source: checked ? "qrc:/app/icons/caret-down.svg" : "qrc:/app/icons/caret-up.svg"
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "printButton"
                    flat: true
                    // Its text and icon in the colour that reads on the accent behind it.
                    Material.background: pane.Material.accent
                    text: qsTrId("trigger-print")
                    icon.source: "qrc:/app/icons/print.svg"
                    onClicked: pane.printClicked()
                }
            }
            RowLayout {
                visible: toggle.checked
                spacing: Theme.spacing.gutter
                Button {
                    objectName: "exportPdf"
                    visible: pane.showPdf
                    text: qsTrId("export-format-pdf")
                    onClicked: pane.exportPdfClicked()
                }
                Button {
                    objectName: "exportCsv"
                    text: qsTrId("export-format-csv")
                    onClicked: pane.exportCsvClicked()
                }
            }
        }
    }
}
