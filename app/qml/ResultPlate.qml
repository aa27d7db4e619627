import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0
import "utilities.js" as Utilities

// A reader workflow's result: the plate with the measured values, coloured on
// the workflow's gradient between the smallest and the largest value.
ColumnLayout {
    id: view
    property var workflow: null
    property var numberFormat: ({decimals: 0, format: 's'})
    property var popupNumberFormat: ({decimals: 0})
    property bool logarithmic: false
    readonly property var plate: workflow ? workflow.plate : null
    readonly property var layout: plate ? plate.layout : null
    readonly property var measurement: plate ? plate.currentMeasurement : null
    readonly property real minimum: layout ? layout.minimumMeasuredQuantity : 0
    readonly property real maximum: layout ? layout.maximumMeasuredQuantity : 1
    spacing: Theme.spacing.gutter

    function position(value) {
        if (!(maximum > minimum))
            return 0.5
        if (logarithmic && minimum > 0)
            return Math.log(Math.max(value, minimum) / minimum) / Math.log(maximum / minimum)
        return (value - minimum) / (maximum - minimum)
    }
    function colorOf(value) {
        if (!workflow || !isFinite(value))
            return Theme.errorStatusColor
        return workflow.gradient.colorAt(Math.max(0, Math.min(1, position(value))))
    }

    RowLayout {
        Layout.fillWidth: true
        SectionTitle { text: qsTrId("result-plate-title"); Layout.fillWidth: true }
        Label {
            objectName: "measurementInfo"
            visible: view.measurement !== null
            text: view.measurement ? qsTrId(view.measurement.methodName) + " (" + view.measurement.unitSymbol + ") · "
                                     + view.measurement.timestamp.toLocaleString(Qt.locale(), Locale.ShortFormat) : ""
        }
    }
    Label {
        visible: !view.measurement
        color: view.Material.hintTextColor
        text: qsTrId("result-no-measurement")
    }
    RowLayout {
        spacing: Theme.spacing.padding
        PlateView {
            objectName: "resultPlate"
            Layout.preferredWidth: 700
            Layout.preferredHeight: 480
            selectionEnabled: false
            model: view.layout ? view.layout.model : null
            columns: view.layout ? view.layout.columns : 0
            rows: view.layout ? view.layout.rows : 0
            delegate: PlateResultDelegate {
                coords: view.layout ? view.layout.wellCoord(index) : ""
                colorFn: view.colorOf
                numberFormat: view.numberFormat
                popupNumberFormat: view.popupNumberFormat
                outOfRangeText: qsTrId("quantity-out-of-range")
                wellModel: view.layout ? view.layout.model : null
            }
        }
        // Colour scale
        ColumnLayout {
            visible: view.measurement !== null && view.maximum > view.minimum
            Layout.preferredHeight: 380
            Label { text: Utilities.formatNumber(view.maximum, view.numberFormat) + " " + (view.measurement ? view.measurement.unitSymbol : "") }
            Rectangle {
                Layout.preferredWidth: 16
                Layout.fillHeight: true
                radius: 4
                gradient: Gradient {
                    GradientStop { position: 0.0; color: view.workflow ? view.workflow.gradient.colorAt(1) : "white" }
                    GradientStop { position: 0.5; color: view.workflow ? view.workflow.gradient.colorAt(0.5) : "white" }
                    GradientStop { position: 1.0; color: view.workflow ? view.workflow.gradient.colorAt(0) : "white" }
                }
            }
            Label { text: Utilities.formatNumber(view.minimum, view.numberFormat) + " " + (view.measurement ? view.measurement.unitSymbol : "") }
        }
    }
}
