import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0

// The plate layout: choose a table (or clearing), drag over the wells to
// assign its rows, edit the table beside the plate.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var plate: workspaceItem ? workspaceItem.currentPlate : null
    readonly property var layout: plate ? plate.layout : null
    readonly property bool assigning: workspaceItem !== null && workspaceItem.mode === PlateCollection.AssignmentMode
    spacing: Theme.spacing.gutter

    SectionTitle { text: qsTrId("plate-layout") }

    RowLayout {
        spacing: Theme.spacing.gutter
        Repeater {
            model: view.workspaceItem ? view.workspaceItem.tables : null
            delegate: Button {
                objectName: "tableChoice" + index
                checkable: true
                checked: view.assigning && view.workspaceItem.currentTable === model.item
                highlighted: checked
                text: qsTrId(model.name)
                Material.accent: model.background
                onClicked: {
                    view.workspaceItem.currentTable = model.item
                    view.workspaceItem.mode = PlateCollection.AssignmentMode
                }
            }
        }
        Button {
            objectName: "clearChoice"
            checkable: true
            checked: view.assigning && view.workspaceItem.currentTable === null
            highlighted: checked
            text: qsTrId("plate-data-clear")
            onClicked: {
                view.workspaceItem.currentTable = null
                view.workspaceItem.mode = PlateCollection.AssignmentMode
            }
        }
        SimpleButton {
            objectName: "addCustomLabel"
            iconName: "add"
            toolTipText: qsTrId("plate-add-custom-label")
            // The new label is the current table: its name is ready to be typed over.
            onClicked: {
                view.workspaceItem.appendCustomControl()
                dataTable.focusNameTextfield()
            }
        }
        Button {
            objectName: "doneChoice"
            visible: view.assigning
            flat: true
            text: qsTrId("plate-layout-done")
            onClicked: view.workspaceItem.mode = PlateCollection.InformationMode
        }
    }

    // The panel's pattern is the current table's, both ways: the chooser
    // assigns the panel's `dupes`, which would end a plain binding and leave
    // the panel showing one table's pattern on every other.
    Binding {
        target: dataTable
        property: "dupes"
        value: view.workspaceItem ? view.workspaceItem.assignmentDuplicates : Qt.point(1, 1)
    }

    // The plate gives up width to a narrow window (down to 480) before the
    // panel beside it would go past the window's edge.
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.padding
        PlateView {
            id: plateView
            objectName: "layoutPlate"
            Layout.preferredWidth: 480
            Layout.maximumWidth: 560
            Layout.fillWidth: true
            Layout.preferredHeight: 380
            model: view.layout ? view.layout.model : null
            columns: view.layout ? view.layout.columns : 0
            rows: view.layout ? view.layout.rows : 0
            activeSourceModel: view.workspaceItem ? view.workspaceItem.currentTable : null
            selectionEnabled: view.assigning
            dupesX: view.workspaceItem ? view.workspaceItem.assignmentDuplicates.x : 1
            dupesY: view.workspaceItem ? view.workspaceItem.assignmentDuplicates.y : 1
            delegate: PlateLayoutDelegate {}
            onSelected: view.workspaceItem.applyAssignment(selection, direction, rows, columns)
            onClicked: view.workspaceItem.highlight(index)
        }
        PlateDataTable {
            id: dataTable
            objectName: "dataTable"
            Layout.preferredWidth: 320
            Layout.preferredHeight: 380
            visible: view.assigning
            workspaceItem: view.workspaceItem
            model: view.workspaceItem ? view.workspaceItem.currentTable : null
            onDupesChanged: if (view.workspaceItem && dupes !== view.workspaceItem.assignmentDuplicates)
                                view.workspaceItem.assignmentDuplicates = dupes
            showDilution: model !== null && model.type === DataModel.Unknown && view.workspaceItem.useDilution
        }
        Label {
            visible: !view.assigning
            Layout.preferredWidth: 320
            Layout.alignment: Qt.AlignTop
            wrapMode: Text.Wrap
            color: view.Material.hintTextColor
            text: qsTrId("plate-layout-hint")
        }
    }
}
