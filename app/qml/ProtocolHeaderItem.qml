import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Dialogs 1.3 as Dialogs
import QtQuick.Layouts 1.15
import Zelvat.Controls 1.0
import Theme 1.0

// The protocol's name, description, supplier and logo in the set-up view: one
// line of fields, as wide as the set-up of a small window leaves, with the
// reason a logo file was refused beneath it.
Item {
    id: view
    property var workspaceItem: null
    readonly property bool hasLogo: workspaceItem !== null && workspaceItem.hasLogo
    // Why the last logo file chosen was not taken; empty once a logo is set or removed.
    property string logoRefusal: ""
    implicitWidth: 800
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

    ColumnLayout {
        id: lines
        width: parent.width
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.padding
            TextField {
                objectName: "workspaceNameField"
                Layout.minimumWidth: 140
                Layout.preferredWidth: 260
                placeholderText: qsTrId("protocol-header-workspace-name")
                text: view.workspaceItem ? view.workspaceItem.workspaceName : ""
                onTextEdited: view.workspaceItem.workspaceName = text
                selectByMouse: true
            }
            TextField {
                Layout.minimumWidth: 120
                Layout.preferredWidth: 220
                placeholderText: qsTrId("protocol-header-protocol-name")
                text: view.workspaceItem ? view.workspaceItem.protocolName : ""
                onTextEdited: view.workspaceItem.protocolName = text
                selectByMouse: true
            }
            TextField {
                Layout.fillWidth: true
                Layout.minimumWidth: 120
                placeholderText: qsTrId("protocol-header-description")
                text: view.workspaceItem ? view.workspaceItem.description : ""
                onTextEdited: view.workspaceItem.description = text
                selectByMouse: true
            }
            TextField {
                id: supplierField
                objectName: "supplierField"
                Layout.minimumWidth: 120
                Layout.preferredWidth: 200
                placeholderText: qsTrId("protocol-header-supplier")
                text: view.workspaceItem ? view.workspaceItem.supplier : ""
                onTextEdited: view.workspaceItem.supplier = text
                selectByMouse: true
            }
            // The logo as the workspace serves it; each new logo comes under a new address,
            // and a removed one frees its address, so nothing is kept from an earlier one.
            Image {
                objectName: "logoImage"
                visible: view.hasLogo
                source: view.hasLogo ? view.workspaceItem.logoUrl : ""
                cache: false
                fillMode: Image.PreserveAspectFit
                // No higher than the fields beside it, so the header keeps its height.
                Layout.preferredHeight: Math.min(40, supplierField.implicitHeight)
                Layout.preferredWidth: view.hasLogo && implicitHeight > 0
                                       ? Math.min(160, implicitWidth * Layout.preferredHeight / implicitHeight) : 0
            }
            SimpleButton {
                objectName: "chooseLogo"
                Layout.preferredHeight: supplierField.implicitHeight
                iconName: "image"
                toolTipText: view.hasLogo ? qsTrId("protocol-header-logo-change") : qsTrId("protocol-header-logo-choose")
                onClicked: logoDialog.active = true
            }
            SimpleButton {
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
        WarningLabel {
            objectName: "logoRefusal"
            visible: text !== ""
            Layout.fillWidth: true
            text: view.logoRefusal
        }
    }
}
