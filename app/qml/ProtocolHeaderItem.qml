import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import QtQuick.Layouts 1.15
import Zelvat.Controls 1.0
import Theme 1.0

// The protocol's name, description, supplier and logo in the set-up view, with
// the reason a logo file was refused beneath them. Laid out within the width the
// set-up gives it: the fields give way down to a readable width and then take
// more lines, and the logo with its buttons stands beside them while there is
// room, else beneath them.
Item {
    id: view
    property var workspaceItem: null
    readonly property bool hasLogo: workspaceItem !== null && workspaceItem.hasLogo
    // Why the last logo file chosen was not taken; empty once a logo is set or removed.
    property string logoRefusal: ""
    // The narrowest a field gets: a name of about fifteen letters still shows whole.
    readonly property int fieldMinimum: 120
    readonly property int spacing: Theme.spacing.padding
    // The logo drawn no higher than the fields beside it, so the header keeps its height.
    readonly property real logoHeight: Math.min(40, supplierField.implicitHeight)
    readonly property real logoWidth: hasLogo && logoImage.implicitHeight > 0
                                      ? Math.min(160, logoImage.implicitWidth * logoHeight / logoImage.implicitHeight) : 0
    // The logo block's width from its pieces, not from its layout: the layout tells its own
    // width only when it is laid out, and a change of where the block stands made while
    // the header is being laid out would be lost, leaving the logo past the header's edge.
    readonly property real logoBlockWidth: {
        // By what shows each piece rather than by `visible`, which is false while the
        // header itself is hidden.
        var widths = [chooseLogoButton.implicitWidth]
        if (hasLogo)
            widths.push(logoWidth, removeLogoButton.implicitWidth)
        if (logoLoading.running)
            widths.push(logoLoading.Layout.preferredWidth)
        return widths.reduce(function(sum, w) { return sum + w }, spacing * (widths.length - 1))
    }
    readonly property bool logoBeside: width >= fieldMinimum + spacing + logoBlockWidth
    readonly property real fieldRoom: logoBeside ? width - spacing - logoBlockWidth : width
    // The narrowest the header is laid out in: one field a line, the logo beneath.
    implicitWidth: Math.max(fieldMinimum, logoBlockWidth)
    implicitHeight: lines.implicitHeight

    // What the file dialog hands over when the user picks a logo file.
    function chooseLogo(url) {
        logoRefusal = ""
        workspaceItem.setLogo(url)
    }

    Connections {
        target: view.workspaceItem
        function onLogoRefused(message) { view.logoRefusal = message }
        function onLogoChanged() { view.logoRefusal = "" }
    }

    Loader {
        id: logoDialog
        objectName: "logoDialog"
        active: false
        sourceComponent: Dialogs.FileDialog {
            selectExisting: true
            folder: shortcuts.pictures
            title: qsTrId("protocol-header-logo-dialog-title")
            nameFilters: [qsTrId("protocol-header-logo-file-filter") + " (*.png *.jpg *.jpeg *.bmp *.gif)"]
            Component.onCompleted: open()
            onAccepted: {
                view.chooseLogo(fileUrl)
                logoDialog.active = false
            }
            onRejected: logoDialog.active = false
        }
    }

    // A column, not a layout: the refusal's height follows from its lines at the header's
    // width, which a layout would ask it for before giving it that width.
    Column {
        id: lines
        width: parent.width
        GridLayout {
            width: parent.width
            columns: view.logoBeside ? 2 : 1
            columnSpacing: view.spacing
            rowSpacing: 0
            GridLayout {
                objectName: "headerFields"
                Layout.fillWidth: true
                columns: Math.max(1, Math.min(4, Math.floor((view.fieldRoom + view.spacing)
                                                            / (view.fieldMinimum + view.spacing))))
                columnSpacing: view.spacing
                rowSpacing: 0
                TextField {
                    objectName: "workspaceNameField"
                    Layout.fillWidth: true
                    Layout.minimumWidth: view.fieldMinimum
                    Layout.preferredWidth: 260
                    placeholderText: qsTrId("protocol-header-workspace-name")
                    text: view.workspaceItem ? view.workspaceItem.workspaceName : ""
                    onTextEdited: view.workspaceItem.workspaceName = text
                    selectByMouse: true
                }
                TextField {
                    Layout.fillWidth: true
                    Layout.minimumWidth: view.fieldMinimum
                    Layout.preferredWidth: 220
                    placeholderText: qsTrId("protocol-header-protocol-name")
                    text: view.workspaceItem ? view.workspaceItem.protocolName : ""
                    onTextEdited: view.workspaceItem.protocolName = text
                    selectByMouse: true
                }
                TextField {
                    Layout.fillWidth: true
                    Layout.minimumWidth: view.fieldMinimum
                    Layout.preferredWidth: 260
                    placeholderText: qsTrId("protocol-header-description")
                    text: view.workspaceItem ? view.workspaceItem.description : ""
                    onTextEdited: view.workspaceItem.description = text
                    selectByMouse: true
                }
                TextField {
                    id: supplierField
                    objectName: "supplierField"
                    Layout.fillWidth: true
                    Layout.minimumWidth: view.fieldMinimum
                    Layout.preferredWidth: 200
                    placeholderText: qsTrId("protocol-header-supplier")
                    text: view.workspaceItem ? view.workspaceItem.supplier : ""
                    onTextEdited: view.workspaceItem.supplier = text
                    selectByMouse: true
                }
            }
            RowLayout {
                id: logoBlock
                objectName: "logoBlock"
                spacing: view.spacing
                // The logo as the workspace serves it; each new logo comes under a new address,
                // and a removed one frees its address, so nothing is kept from an earlier one.
                Image {
                    id: logoImage
                    objectName: "logoImage"
                    visible: view.hasLogo
                    source: view.hasLogo ? view.workspaceItem.logoUrl : ""
                    cache: false
                    fillMode: Image.PreserveAspectFit
                    // The workspace keeps a logo larger than it is drawn here, for print.
                    mipmap: true
                    Layout.preferredHeight: view.logoHeight
                    Layout.preferredWidth: view.logoWidth
                }
                // A large picture takes a moment to read; the window goes on meanwhile.
                BusyIndicator {
                    id: logoLoading
                    objectName: "logoLoading"
                    visible: running
                    running: view.workspaceItem !== null && view.workspaceItem.logoLoading
                    Layout.preferredWidth: supplierField.implicitHeight
                    Layout.preferredHeight: supplierField.implicitHeight
                }
                SimpleButton {
                    id: chooseLogoButton
                    objectName: "chooseLogo"
                    Layout.preferredHeight: supplierField.implicitHeight
                    iconName: "image"
                    toolTipText: view.hasLogo ? qsTrId("protocol-header-logo-change") : qsTrId("protocol-header-logo-choose")
                    onClicked: logoDialog.active = true
                }
                SimpleButton {
                    id: removeLogoButton
                    objectName: "removeLogo"
                    visible: view.hasLogo
                    Layout.preferredHeight: supplierField.implicitHeight
                    iconName: "delete_outline"
                    toolTipText: qsTrId("protocol-header-logo-remove")
                    onClicked: {
                        view.logoRefusal = ""
                        view.workspaceItem.removeLogo()
                    }
                }
            }
        }
        WarningLabel {
            objectName: "logoRefusal"
            visible: text !== ""
            width: parent.width
            text: view.logoRefusal
        }
    }
}
