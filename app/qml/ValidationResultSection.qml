import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0

// One group of validation rules: its overall verdict and title, and, while
// expanded, every rule that applied with its verdict and message (or formula and
// reason), and every rule that did not apply but says why.
ColumnLayout {
    id: section
    property var rules: null
    property string title
    property bool showFormula: false
    readonly property int overall: rules ? rules.overallResult : PlateValidator.NotApplicable
    // A group that passed starts folded: there is nothing to look at.
    property bool expanded: overall !== PlateValidator.Pass
    spacing: 4

    RowLayout {
        spacing: Theme.spacing.gutter
        ValidationIndicator { result: section.overall }
        Label { text: section.title; font.bold: true }
        ToolButton {
            objectName: "expand"
            font.family: "Material Icons"
            font.pixelSize: 20
            text: section.expanded ? "expand_less" : "expand_more"
            onClicked: section.expanded = !section.expanded
        }
    }
    Repeater {
        model: section.expanded ? section.rules : null
        delegate: RowLayout {
            // A rule that did not apply shows only when it says why (a check that could not compare).
            readonly property bool shown: (model.resultType !== PlateValidator.NotApplicable || !!model.message)
                                          && (!section.showFormula || (model.formula && model.formula.text !== ""))
            visible: shown
            // As wide as the section, so that a long message wraps instead of widening the page.
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.padding
            spacing: Theme.spacing.gutter
            ValidationIndicator { result: model.resultType }
            Label { text: model.title; Layout.preferredWidth: 220; elide: Text.ElideRight }
            ColumnLayout {
                Layout.fillWidth: true
                // Its unwrapped length is no width the row asks for.
                Layout.preferredWidth: 0
                spacing: 2
                Label {
                    objectName: "ruleDetail"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: section.Material.hintTextColor
                    text: section.showFormula ? (model.formula ? model.formula.text : "")
                                              : (model.message ? model.message : "")
                }
                // Beside a formula, why the rule could not be evaluated (or what it left out):
                // a rule that is false and one that has no value do not look the same.
                Label {
                    objectName: "ruleReason"
                    Layout.fillWidth: true
                    visible: section.showFormula && text !== ""
                    wrapMode: Text.Wrap
                    text: section.showFormula && model.message ? model.message : ""
                }
            }
        }
    }
}
