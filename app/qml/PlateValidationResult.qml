import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// The verdicts of the plate validation: the smart rules and the user's own,
// each group with its overall result and, expanded, the result of every rule.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property var smart: workspaceItem ? workspaceItem.smartValidation : null
    readonly property var custom: workspaceItem ? workspaceItem.customValidation : null
    spacing: Theme.spacing.gutter

    SectionTitle { text: qsTrId("plate-validation-section") }

    ValidationResultSection {
        objectName: "smartResults"
        Layout.fillWidth: true
        visible: view.workspaceItem !== null && view.workspaceItem.smartValidationEnabled
                 && view.smart.overallResult !== PlateValidator.NotApplicable
        title: qsTrId("plate-validation-smart")
        rules: view.smart
    }
    ValidationResultSection {
        objectName: "customResults"
        Layout.fillWidth: true
        visible: view.custom !== null && view.custom.overallResult !== PlateValidator.NotApplicable
        title: qsTrId("plate-validation-custom")
        rules: view.custom
        showFormula: true
    }
}
