import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Zelvat.Infrastructure 1.0
import Theme 1.0
import "utilities.js" as Utilities

// A reader workflow's result: the plate with the measured values, coloured on
// the workflow's gradient between the smallest and the largest value. A run
// that read several channels offers the choice of the channel, and a kinetic
// series a slider over its readouts; both act on the plate, so every other
// view of the plate follows the choice.
ColumnLayout {
    id: view
    property var workflow: null
    property var numberFormat: ({decimals: 0, format: 's'})
    property var popupNumberFormat: ({decimals: 0})
    property bool logarithmic: false
    // What the channels of a run are, shown beside their choice.
    property string slotTitle: qsTrId("result-slot-title")
    readonly property var plate: workflow ? workflow.plate : null
    readonly property var layout: plate ? plate.layout : null
    readonly property var measurement: plate ? plate.currentMeasurement : null
    readonly property var slotNames: plate ? plate.slotNames : []
    readonly property var measurements: plate ? plate.measurements : null
    readonly property int readoutCount: measurements ? measurements.count : 0
    readonly property int readoutIndex: plate ? plate.currentMeasurementIndex : -1
    // Stated on the model, not on the controls' own visibility: a control
    // inside a hidden row reads as hidden, so the row could never show again.
    readonly property bool severalSlots: slotNames.length > 1
    readonly property bool severalReadouts: readoutCount > 1
    // Seconds from the series' reference time to the shown readout.
    readonly property real readoutSeconds: {
        if (!measurements || readoutIndex < 0 || readoutIndex >= readoutCount)
            return NaN
        return Math.round(60 * measurements.data(measurements.index(readoutIndex, 0), MeasurementModel.TimeDeltaRole))
    }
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
        objectName: "seriesControls"
        visible: view.severalSlots || view.severalReadouts
        Layout.fillWidth: true
        spacing: Theme.spacing.padding
        Label {
            visible: view.severalSlots
            text: view.slotTitle
        }
        ComboBox {
            id: slotSelector
            objectName: "slotSelector"
            visible: view.severalSlots
            model: view.slotNames
            currentIndex: view.plate ? view.plate.currentMeasurementSlot : -1
            onActivated: view.plate.setCurrentMeasurementSlot(index)
        }
        Slider {
            id: timeSlider
            objectName: "timeSlider"
            visible: view.severalReadouts
            Layout.fillWidth: true
            from: 0
            to: Math.max(1, view.readoutCount - 1)
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: Math.max(0, view.readoutIndex)
            onMoved: {
                if (Math.round(value) !== view.readoutIndex)
                    view.plate.currentMeasurementIndex = Math.round(value)
            }
        }
        Label {
            objectName: "readoutTime"
            visible: view.severalReadouts
            text: isNaN(view.readoutSeconds) ? ""
                  : qsTrId("result-readout-time").arg(view.readoutIndex + 1).arg(view.readoutCount)
                    .arg(Number(view.readoutSeconds).toLocaleString(Qt.locale(), "f", 0))
        }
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
            Label {
                objectName: "scaleMaximum"
                text: Utilities.formatNumber(view.maximum, view.numberFormat) + " " + (view.measurement ? view.measurement.unitSymbol : "")
            }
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
            Label {
                objectName: "scaleMinimum"
                text: Utilities.formatNumber(view.minimum, view.numberFormat) + " " + (view.measurement ? view.measurement.unitSymbol : "")
            }
        }
    }
}
