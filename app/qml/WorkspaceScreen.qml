import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

Screen {
    id: workspaceScreen
    controller: WorkspaceController {}

    readonly property bool hasWorkspace: controller !== null && controller.workspace !== null
    readonly property var workspace: hasWorkspace ? controller.workspace : null
    property Item currentView: setupView
    property Item viewBeforeSettings: setupView
    // How far the main screen's notifications reach down over the navigation:
    // its entries start below them, so that none is covered.
    property real navigationInset: 0
    // The settings screen's update check also shows the main screen's pane.
    signal updateCheckRequested()

    function viewFor(viewMode) {
        switch (viewMode) {
        case WorkspaceItem.SetupView: return setupView
        case WorkspaceItem.MeasurementView: return readoutView
        case WorkspaceItem.ResultView: return resultsView
        }
        return null
    }

    function navigate(viewMode) {
        if (animation.running)
            return
        var target = viewFor(viewMode)
        if (!target)
            return
        if (currentView === settingsView) {
            viewBeforeSettings = target
            closeSettings()
            return
        }
        var order = [setupView, readoutView, resultsView]
        if (target === currentView)
            return
        var from = order.indexOf(currentView)
        var to = order.indexOf(target)
        if (from < 0 || to < 0) {
            console.warn("Invalid sub-screen navigation target")
            return
        }
        animation.transition(currentView, target, "anchors.topMargin", to > from ? 40 : -40)
        currentView = target
    }

    function openSettings() {
        if (animation.running || currentView === settingsView)
            return
        viewBeforeSettings = currentView
        animation.transition(currentView, settingsView, "anchors.leftMargin", 40)
        currentView = settingsView
    }

    function closeSettings() {
        if (currentView !== settingsView)
            return
        animation.transition(settingsView, viewBeforeSettings, "anchors.leftMargin", -40)
        currentView = viewBeforeSettings
    }

    // Ends the edit in progress as Tab would; false when the text was refused
    // (its field shows why, and the caller does not go on). Whatever replaces
    // or closes the workspace calls it before it decides whether to ask.
    function endEdit() {
        return editEnder.end()
    }
    // Whether a field holds a text typed and not yet stored.
    readonly property bool editPending: editEnder.pending

    function toggleSettings() {
        if (currentView === settingsView)
            closeSettings()
        else
            openSettings()
    }

    onViewModeChangeRequested: navigate(viewMode)

    TransitionAnimation { id: animation; duration: 300 }
    EditEnder { id: editEnder }

    // Navigation
    Item {
        id: navigation
        width: 280
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true
        SmoothGradient {
            anchors.fill: parent
            from: Theme.workspaceNavigationGradientTop
            to: Theme.workspaceNavigationGradientBottom
        }
        SmoothGradient {
            width: 5
            height: parent.height
            anchors.right: parent.right
            orientation: Qt.Horizontal
            from: "transparent"
            to: workspaceScreen.Material.dropShadowColor
        }
        SmoothGradient {
            width: 5
            height: parent.height
            orientation: Qt.Horizontal
            from: workspaceScreen.Material.dropShadowColor
            to: "transparent"
        }
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 5
            anchors.topMargin: Math.max(75, workspaceScreen.navigationInset + Theme.spacing.gutter)
            spacing: 6
            NavigationButton {
                objectName: "navigateSetup"
                Layout.fillWidth: true
                Layout.rightMargin: 50
                text: qsTrId("navigate-workspace-setup")
                iconName: "menu_setup"
                current: workspaceScreen.currentView === setupView
                onClicked: workspaceScreen.navigate(WorkspaceItem.SetupView)
            }
            NavigationButton {
                objectName: "navigateReadout"
                Layout.fillWidth: true
                Layout.rightMargin: 50
                text: qsTrId("navigate-workspace-readout")
                iconName: "menu_readout"
                current: workspaceScreen.currentView === readoutView
                onClicked: workspaceScreen.navigate(WorkspaceItem.MeasurementView)
            }
            NavigationButton {
                objectName: "navigateResults"
                Layout.fillWidth: true
                Layout.rightMargin: 50
                text: qsTrId("navigate-workspace-results")
                iconName: "menu_results"
                current: workspaceScreen.currentView === resultsView
                onClicked: workspaceScreen.navigate(WorkspaceItem.ResultView)
            }
            Item { Layout.fillHeight: true }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.frameColor }
            Item { Layout.preferredHeight: Theme.spacing.padding }
            Column {
                id: synopsis
                Layout.fillWidth: true
                spacing: Theme.spacing.gutter
                Material.theme: Theme.workspaceSynopsisTheme === "Dark" ? Material.Dark : Material.Light
                Repeater {
                    model: workspaceScreen.workspace ? workspaceScreen.workspace.itemModel : null
                    delegate: Loader {
                        width: synopsis.width
                        source: model.synopsisDelegateSource
                        visible: status === Loader.Ready
                        onLoaded: item.workspaceItem = Qt.binding(function() { return model.item })
                    }
                }
            }
        }
    }

    // Work area
    Item {
        id: workArea
        anchors.left: navigation.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true

        ViewScroller {
            id: setupView
            objectName: "setupView"
            contentWidth: setupScreen.width
            contentHeight: setupScreen.height
            visible: true
            WorkspaceItemScreen {
                id: setupScreen
                width: Math.max(implicitWidth, setupView.width)
                items: workspaceScreen.workspace ? workspaceScreen.workspace.setupItems : null
            }
        }
        ViewScroller {
            id: readoutView
            objectName: "readoutView"
            contentWidth: readoutScreen.width
            contentHeight: readoutScreen.height
            visible: false
            WorkspaceItemScreen {
                id: readoutScreen
                width: Math.max(implicitWidth, readoutView.width)
                items: workspaceScreen.workspace ? workspaceScreen.workspace.measurementItems : null
                alignment: Qt.AlignHCenter
                onViewModeChangeRequested: workspaceScreen.navigate(viewMode)
            }
        }
        ViewScroller {
            id: resultsView
            objectName: "resultsView"
            contentWidth: resultsScreen.width
            // Room below the last item for the export pane over it.
            contentHeight: resultsScreen.height + exportPane.height
            visible: false
            WorkspaceItemScreen {
                id: resultsScreen
                width: Math.max(implicitWidth, resultsView.width)
                items: workspaceScreen.workspace ? workspaceScreen.workspace.resultItems : null
                onViewModeChangeRequested: workspaceScreen.navigate(viewMode)
            }
        }
        ViewScroller {
            id: settingsView
            objectName: "settingsView"
            contentWidth: settingsScreen.width
            contentHeight: settingsScreen.height
            visible: false
            SettingsScreen {
                id: settingsScreen
                width: Math.max(implicitWidth, settingsView.width)
                controller: workspaceScreen.controller
                onUpdateCheckRequested: workspaceScreen.updateCheckRequested()
            }
        }
    }

    ExportPane {
        id: exportPane
        objectName: "exportPane"
        readonly property bool shown: workspaceScreen.currentView === resultsView && workspaceScreen.hasWorkspace
        anchors.left: workArea.left
        anchors.right: workArea.right
        // Slides below the bottom edge as it fades.
        y: workspaceScreen.height - (shown ? height : height / 2)
        opacity: shown ? 1 : 0
        visible: opacity > 0
        showPdf: workspaceScreen.workspace ? workspaceScreen.workspace.workflowType === Workspace.Endpoint
                                             && !workspaceScreen.workspace.multipleWavelengths
                                           : false
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Behavior on y { NumberAnimation { duration: 200 } }
        onExportPdfClicked: exportPdfDialog.open()
        onExportCsvClicked: exportCsvDialog.open()
        onPrintClicked: workspaceScreen.controller.triggerExport("print://")
    }

    // Dialogs
    Connections {
        target: workspaceScreen.controller
        function onRequestOpenProjectPath() { openDialog.open() }
        function onRequestSaveProjectPath() { saveDialog.prepareAndOpen() }
        function onRequestConfirmDataLoss(unsavedWork, readoutRunning) {
            dataLossDialog.unsavedWork = unsavedWork
            dataLossDialog.readoutRunning = readoutRunning
            dataLossDialog.open()
        }
        function onMessageProduced(title, text, icon) {
            messageDialog.title = title
            messageDialog.text = text
            messageDialog.icon = icon
            messageDialog.open()
        }
    }

    ProjectOpenDialog {
        id: openDialog
        // Typed while the dialog was open counts too: the controller asks again
        // when the workspace changed since the question before the dialog.
        onAccepted: if (workspaceScreen.endEdit()) workspaceScreen.controller.tryToLoad(fileUrl)
    }

    FileDialog {
        id: saveDialog
        selectExisting: false
        folder: shortcuts.documents
        title: qsTrId("file-dialog-title-save-project")
        readonly property var suffixes: [K.fileExtensionProtocol, K.fileExtensionAssay]
        nameFilters: [
            qsTrId("file-dialog-filter-project-protocol") + " (*" + K.fileExtensionProtocol + ")",
            qsTrId("file-dialog-filter-project-assay") + " (*" + K.fileExtensionAssay + ")"
        ]
        function prepareAndOpen() {
            var assay = workspaceScreen.hasWorkspace && workspaceScreen.workspace.containsMeasurements()
            selectedNameFilter = nameFilters[assay ? 1 : 0]
            open()
        }
        onAccepted: {
            var index = Math.max(0, nameFilters.indexOf(selectedNameFilter))
            var url = fileUrl.toString()
            if (!url.endsWith(suffixes[index]))
                url += suffixes[index]
            workspaceScreen.controller.tryToSave(url)
        }
    }

    DataLossDialog {
        id: dataLossDialog
        onAccepted: workspaceScreen.controller.confirmDataLoss()
        onRejected: workspaceScreen.controller.abortDataLoss()
    }

    // A cancelled export dialog just closes: nothing was asked of the program.
    ExportDialog {
        id: exportPdfDialog
        title: qsTrId("file-dialog-title-export-project-pdf")
        nameFilters: [qsTrId("file-dialog-filter-pdf") + " (*.pdf)"]
        suffix: ".pdf"
        onExportRequested: {
            workspaceScreen.controller.triggerExport(url)
            exportPane.expanded = false
        }
    }
    ExportDialog {
        id: exportCsvDialog
        title: qsTrId("file-dialog-title-export-project-csv")
        nameFilters: [qsTrId("file-dialog-filter-csv") + " (*.csv)"]
        suffix: ".csv"
        onExportRequested: {
            workspaceScreen.controller.triggerExport(url)
            exportPane.expanded = false
        }
    }

    MessageDialog {
        id: messageDialog
        standardButtons: StandardButton.Ok
    }

    // Dropping a protocol or assay file opens it.
    DropArea {
        id: drop
        anchors.fill: parent
        onEntered: {
            var url = drag.hasUrls ? drag.urls[0].toString() : ""
            drag.accepted = url.endsWith(K.fileExtensionAssay) || url.endsWith(K.fileExtensionProtocol)
        }
        onDropped: {
            var url = drop.urls[0]
            if (workspaceScreen.endEdit())
                workspaceScreen.controller.confirmDataLossThenLoad(url)
        }
        Pane {
            anchors.fill: parent
            anchors.margins: 20
            visible: drop.containsDrag
            Material.elevation: 10
            Column {
                anchors.centerIn: parent
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons"
                    font.pointSize: 48
                    text: "get_app"
                }
                Label { text: qsTrId("drop-file-request") }
            }
        }
    }
}
