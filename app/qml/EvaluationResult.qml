import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import QtQml 2.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0
import "utilities.js" as Utilities

// The evaluation's result: the standard curve with its standards and samples
// (quantitative) or the classification plot (qualitative), the plot options
// and the fitting properties. The result tables are items of their own.
ColumnLayout {
    id: view
    property var workspaceItem: null
    readonly property int evaluationTemplate: workspaceItem ? workspaceItem.evaluationTemplate : Workspace.InvalidTemplate
    readonly property bool isQuantitative: evaluationTemplate === Workspace.QuantitativeTemplate
    readonly property bool isQualitative: evaluationTemplate === Workspace.QualitativeTemplate
    readonly property var curve: workspaceItem ? workspaceItem.standardCurve : null
    readonly property var fitter: curve ? curve.fitter : null
    readonly property var visibilityOptions: workspaceItem ? workspaceItem.visibility : null
    property string measuredUnit: ""
    property string concentrationUnit: ""
    property string measuredUnitName: ""
    readonly property string measuredUnitTitle: measuredUnitName + (measuredUnit !== "" ? " (" + measuredUnit + ")" : "")
    property var fittingProperties: []
    readonly property bool useBB0: {
        var plate = workspaceItem ? workspaceItem.plate : null
        var reduction = plate ? plate.dataReduction : null
        var step = reduction ? reduction.step(Plate.BB0ConversionStep) : null
        return step ? step.enabled && step.available : false
    }
    readonly property int yRole: useBB0 ? DataRoles.PercentB0Role : DataRoles.MeasuredQuantityRole
    spacing: Theme.spacing.gutter

    function readUnits() {
        var plate = workspaceItem ? workspaceItem.plate : null
        var measurement = plate ? plate.currentMeasurement : null
        measuredUnit = measurement ? measurement.unitSymbol : ""
        measuredUnitName = measurement ? measurement.unitName : ""
        var standards = curve ? curve.standardsModel : null
        concentrationUnit = standards && standards.rowCount() > 0
                ? String(standards.data(standards.index(0, 0), DataRoles.ConcentrationUnitRole) || "") : ""
    }
    function formatProperty(entry) {
        if (entry === undefined || entry === null || entry.length < 1 || entry[0] === undefined || entry[0] === null)
            return "---"
        var value = entry[0]
        if (typeof value !== "number")
            return String(value)
        switch (entry[1]) {
        case CurveFitter.X_Axis:
            return Utilities.formatNumber(value) + " " + concentrationUnit
        case CurveFitter.Y_Axis:
            return Utilities.formatNumber(value, {truncate: false}) + " " + measuredUnit
        case CurveFitter.Y_AxisSquare:
            return Utilities.formatNumber(value, {truncate: false}) + " " + measuredUnit + "²"
        default:
            return Number(value).toLocaleString(Qt.locale(), 'g', 4)
        }
    }
    function readFittingProperties() {
        var map = fitter ? fitter.fittingProperties : null
        var rows = []
        if (map) {
            var keys = map.keys()
            for (var i = 0; i < keys.length; ++i) {
                if (keys[i] === "IC50" && visibilityOptions && !visibilityOptions.IC50)
                    continue
                rows.push({name: keys[i], value: formatProperty(map[keys[i]])})
            }
        }
        fittingProperties = rows
    }
    // Per row of a table: the mean of its wells' values of the role (NaN without one).
    function wellMeans(table, roles) {
        var plate = workspaceItem ? workspaceItem.plate : null
        var wells = plate && plate.layout ? plate.layout.model : null
        var means = []
        if (!table || !wells)
            return means
        var sums = [], counts = []
        for (var row = 0; row < table.rowCount(); ++row) {
            sums.push(roles.map(function() { return 0 }))
            counts.push(roles.map(function() { return 0 }))
        }
        for (var well = 0; well < wells.rowCount(); ++well) {
            var index = wells.index(well, 0)
            if (!wells.data(index, DataRoles.AssignedRole))
                continue
            var found = tableRowOfWell(table, wells, index)
            if (found < 0)
                continue
            for (var r = 0; r < roles.length; ++r) {
                var value = Number(wells.data(index, roles[r]))
                if (isFinite(value)) {
                    sums[found][r] += value
                    counts[found][r] += 1
                }
            }
        }
        for (var i = 0; i < sums.length; ++i)
            means.push(sums[i].map(function(sum, r) { return counts[i][r] > 0 ? sum / counts[i][r] : NaN }))
        return means
    }
    // The row of the table a well is assigned to: same short name and colour.
    function tableRowOfWell(table, wells, index) {
        var name = wells.data(index, DataRoles.ShortNameRole)
        var color = String(wells.data(index, DataRoles.WellColorRole))
        for (var row = 0; row < table.rowCount(); ++row) {
            var tableIndex = table.index(row, 0)
            if (table.data(tableIndex, DataRoles.ShortNameRole) === name
                    && String(table.data(tableIndex, DataRoles.WellColorRole)) === color)
                return row
        }
        return -1
    }
    function redrawCurvePlot() {
        if (!isQuantitative || !curve)
            return
        var markers = []
        var standards = curve.standardsModel
        var showStandards = visibilityOptions && visibilityOptions.standardsInPlot
                            && curve.parameterSource === StandardCurve.FittedFromStandards
        if (standards && showStandards) {
            var standardMeans = wellMeans(standards, [yRole])
            for (var row = 0; row < standardMeans.length; ++row) {
                var known = Number(standards.data(standards.index(row, 0), DataRoles.KnownConcentrationRole))
                markers.push({x: known, y: standardMeans[row][0], size: 15, kind: "standard", row: row,
                              color: String(standards.data(standards.index(row, 0), DataRoles.WellColorRole))})
            }
        }
        var samples = workspaceItem.samplesModel
        if (samples && visibilityOptions && visibilityOptions.samplesInPlot) {
            var sampleMeans = wellMeans(samples, [DataRoles.ConcentrationRole, yRole])
            for (var s = 0; s < sampleMeans.length; ++s) {
                markers.push({x: sampleMeans[s][0], y: sampleMeans[s][1], size: 15, kind: "sample", row: s,
                              color: String(samples.data(samples.index(s, 0), DataRoles.WellColorRole))})
            }
        }
        var scale = []
        if (markers.length === 0) {
            var limits = fitter ? fitter.limits : Qt.rect(0, 0, 0, 0)
            scale = limits.width > 0 ? [Qt.point(limits.x, limits.y), Qt.point(limits.x + limits.width, limits.y - limits.height)]
                                     : [Qt.point(1, 0), Qt.point(1, 0.01)]
        }
        curvePlot.markers = markers
        curvePlot.scalePoints = scale
        curvePlot.redraw()
    }
    function redrawClassificationPlot() {
        var classification = workspaceItem ? workspaceItem.classification : null
        if (!isQualitative || !classification)
            return
        var samples = workspaceItem.samplesTableModel ? workspaceItem.samplesModel : null
        var sampleCount = samples ? samples.rowCount() : 0
        var r = Math.max(30, sampleCount) + 1
        var margin = r * 10 / 66 + 5 - 31 * 10 / 66
        classificationPlot.xMinimum = -margin
        classificationPlot.xMaximum = r + margin

        var bands = []
        var bounds = []
        var labels = classification.boundLabels
        for (var row = 0; row < classification.rowCount(); ++row) {
            var index = classification.index(row, 0)
            var upper = classification.data(index, Classification.UpperBoundValueRole)
            var lower = classification.data(index, Classification.LowerBoundValueRole)
            bands.push({upper: row === 0 ? NaN : upper, lower: row === classification.rowCount() - 1 ? NaN : lower,
                        color: String(classification.data(index, Classification.ColorRole)),
                        label: String(classification.data(index, Classification.LabelRole))})
            if (isFinite(Number(upper)))
                bounds.push(Qt.point(0, Number(upper)))
        }
        // Every dot and bubble is a row of the result tables: its input value and
        // class are those the table shows. A row the input formula gives no value
        // stands crossed out at the foot of the plot.
        var markers = []
        var shown = 0
        var controls = workspaceItem.classificationPlotControls()
        for (var c = 0; c < controls.length; ++c) {
            var control = controls[c]
            var controlFailed = control.error !== ""
            if (!isFinite(control.value) && !controlFailed)
                continue
            shown += controlFailed ? 0 : 1
            markers.push({x: -margin / 2, y: control.value, size: 36, kind: "control", row: c,
                          text: controlFailed ? "" : control.name, failed: controlFailed,
                          color: controlFailed ? "" : control.background,
                          textColor: Colors.textColor(control.background), name: control.name,
                          background: control.background, measured: control.measured})
        }
        var samplePoints = samples ? workspaceItem.classificationPlotSamples() : []
        // The samples the input formula gives no value, and the reason of the first.
        var failing = []
        var failingReason = ""
        for (var s = 0; s < samplePoints.length; ++s) {
            var point = samplePoints[s]
            var failed = point.error !== ""
            shown += isFinite(point.value) ? 1 : 0
            if (failed) {
                failing.push(point.name)
                if (failingReason === "")
                    failingReason = point.error
            }
            markers.push({x: s + 1, y: point.value, size: 15, kind: "sample", row: s, failed: failed,
                          color: failed ? "" : point.color || "#7f7f7f", measured: point.measured})
        }
        // Bounds that cannot be evaluated, or an input formula that gives no
        // row a value, leave no band and no class: the plot says why instead
        // of drawing empty bands. Where the formula fails for some wells only,
        // the others are drawn and a note names the failing samples, only those:
        // a control or a blank the formula fails for is no sample of the plot.
        var boundsReason = classification.boundsErrorString
        var inputReason = classification.inputErrorString
        var empty = boundsReason !== "" || (inputReason !== "" && shown === 0)
        classificationPlot.message = boundsReason !== "" ? boundsReason
                                   : empty ? inputReason
                                   : failing.length > 0 ? qsTrId("plot-failing-wells").arg(failing.join(", ")).arg(failingReason)
                                   : ""
        classificationPlot.bands = empty ? [] : bands
        classificationPlot.scalePoints = empty ? [] : bounds
        classificationPlot.markers = empty ? [] : markers
        classificationPlot.redraw()
    }
    function showMarker(marker) {
        var table = marker.kind === "standard" ? curve.standardsModel
                  : marker.kind === "sample" ? workspaceItem.samplesModel : null
        var index = table ? table.index(marker.row, 0) : null
        markerPopup.title = marker.kind === "control" || !table ? "" : String(table.data(index, DataRoles.LongNameRole) || "")
        markerPopup.wellId = marker.kind === "control" ? marker.name : String(table.data(index, DataRoles.ShortNameRole) || "")
        markerPopup.wellBackground = marker.kind === "control" ? marker.background : table.background
        if (isQuantitative) {
            var measured = marker.kind === "standard" ? standardMeasured(marker.row) : wellMeans(table, [DataRoles.MeasuredQuantityRole])[marker.row][0]
            markerPopup.quantity = Utilities.formatNumber(measured, {truncate: false})
            markerPopup.unit = measuredUnit
            var b0 = wellMeans(table, [DataRoles.PercentB0Role])[marker.row][0]
            markerPopup.b0Value = Utilities.formatNumber(b0, {decimals: 1})
            markerPopup.concentrationValue = marker.kind === "standard" ? Utilities.formatNumber(marker.x)
                                                                        : sampleConcentrationText(marker.row)
            markerPopup.concentrationUnit = concentrationUnit
        } else {
            // The reading first, as on the curve plot; the input value below it.
            markerPopup.quantity = Utilities.formatNumber(marker.measured, {truncate: false})
            markerPopup.unit = measuredUnit
            markerPopup.b0Value = ""
            markerPopup.concentrationValue = Utilities.formatNumber(marker.y)
            markerPopup.concentrationUnit = qsTrId("plot-axis-input-value")
        }
        markerPopup.open()
    }
    function standardMeasured(row) {
        return wellMeans(curve.standardsModel, [DataRoles.MeasuredQuantityRole])[row][0]
    }
    function sampleConcentrationText(row) {
        var samples = workspaceItem.samplesModel
        var text = samples ? samples.data(samples.index(row, 0), DataRoles.DisplayConcentrationRole) : ""
        var mean = wellMeans(samples, [DataRoles.ConcentrationRole])[row][0]
        return isFinite(mean) ? Utilities.formatNumber(mean) : String(text || "---")
    }
    function refresh() {
        readUnits()
        readFittingProperties()
        if (fitter)
            fitter.yMaxLimit = 4
        redrawCurvePlot()
        redrawClassificationPlot()
    }

    onWorkspaceItemChanged: refresh()
    // A handler of a property may run before the bindings that hang on that
    // property have followed it: a view handed its item after it was made
    // still reads the kind of assay (and the curve) of no item above. Each
    // plot is drawn again once its own condition has followed.
    onIsQualitativeChanged: refresh()
    onIsQuantitativeChanged: refresh()
    onFitterChanged: refresh()
    onVisibleChanged: if (visible) refresh()
    Component.onCompleted: refresh()
    Binding {
        target: view.workspaceItem
        property: "active"
        value: view.visible
        when: view.workspaceItem !== null
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: view.workspaceItem
        property: "plotItem"
        value: view.isQuantitative ? curvePlot : view.isQualitative ? classificationPlot : null
        when: view.workspaceItem !== null
        restoreMode: Binding.RestoreNone
    }
    Connections {
        target: view.workspaceItem
        // The curve announces a new fit before it writes the wells' concentrations:
        // the samples are placed once it has.
        function onStandardCurveDataChanged() { Qt.callLater(view.refresh) }
        // A report draws the plot from the data it prints, never from an older picture.
        function onPlotRefreshRequested() { view.refresh() }
    }
    Connections {
        target: view.workspaceItem ? view.workspaceItem.classification : null
        function onStatusChanged() { view.redrawClassificationPlot() }
        function onBoundsErrorChanged() { view.redrawClassificationPlot() }
        function onInputErrorChanged() { view.redrawClassificationPlot() }
        // Every evaluation of the bounds has classified the wells anew: the plot
        // follows, also when the status stayed as it was (a loaded assay).
        function onBoundsChanged() { view.redrawClassificationPlot() }
    }
    // The dots and bubbles are rows of the result tables: the plot follows their resets.
    Connections {
        target: view.isQualitative ? view.workspaceItem.samplesTableModel : null
        function onModelReset() { view.redrawClassificationPlot() }
    }
    Connections {
        target: view.isQualitative ? view.workspaceItem.controlsTableModel : null
        function onModelReset() { view.redrawClassificationPlot() }
    }
    Connections {
        target: view.visibilityOptions
        function onStandardsInPlotChanged() { view.redrawCurvePlot() }
        function onSamplesInPlotChanged() { view.redrawCurvePlot() }
    }
    Connections {
        target: view.fitter
        function onFittingPropertiesChanged() { view.readFittingProperties() }
    }
    readonly property bool ic50Shown: visibilityOptions ? visibilityOptions.IC50 : true
    onIc50ShownChanged: readFittingProperties()

    RowLayout {
        spacing: Theme.spacing.gutter
        SectionTitle { text: qsTrId("plot-title") }
        HintButton {
            hint: view.isQualitative ? qsTrId("o96-evaluation-result-qualitative-help-text")
                                     : qsTrId("o96-evaluation-result-quantitative-help-text")
        }
        Item { Layout.fillWidth: true }
        VisibilityButton {
            objectName: "plotOptions"
            visible: view.isQuantitative && view.visibilityOptions !== null
            CheckBox {
                text: qsTrId("graph-logarithmic-x-axis")
                checked: view.visibilityOptions ? view.visibilityOptions.logarithmicXAxis : false
                onToggled: view.visibilityOptions.logarithmicXAxis = checked
            }
            CheckBox {
                objectName: "standardsOption"
                visible: view.curve !== null && view.curve.parameterSource === StandardCurve.FittedFromStandards
                text: qsTrId("graph-show-standards")
                checked: view.visibilityOptions ? view.visibilityOptions.standardsInPlot : false
                onToggled: view.visibilityOptions.standardsInPlot = checked
            }
            CheckBox {
                text: qsTrId("graph-show-samples")
                checked: view.visibilityOptions ? view.visibilityOptions.samplesInPlot : false
                onToggled: view.visibilityOptions.samplesInPlot = checked
            }
            CheckBox {
                objectName: "ic50Option"
                visible: view.curve !== null && (view.curve.fittingMode === StandardCurve.FourPLRegression
                                                 || view.curve.fittingMode === StandardCurve.FivePLRegression)
                text: qsTrId("visibility-ic50")
                checked: view.visibilityOptions ? view.visibilityOptions.IC50 : false
                onToggled: view.visibilityOptions.IC50 = checked
            }
        }
    }

    Item {
        id: plotFrame
        visible: view.isQuantitative || view.isQualitative
        implicitWidth: 543
        implicitHeight: 400

        Plot {
            id: curvePlot
            objectName: "standardCurvePlot"
            anchors.fill: parent
            visible: view.isQuantitative
            backgroundColor: view.Material.background
            axisColor: view.Material.hintTextColor
            textColor: view.Material.foreground
            curveColor: view.Material.accent
            logarithmicX: view.visibilityOptions ? view.visibilityOptions.logarithmicXAxis : false
            xTitle: view.concentrationUnit !== "" ? qsTrId("plot-axis-concentration").arg(view.concentrationUnit)
                                                  : qsTrId("plot-axis-concentration-no-unit")
            yTitle: view.useBB0 ? qsTrId("plot-axis-optical-density-bb0") : view.measuredUnitTitle
            curve: function(x) { return view.workspaceItem ? view.workspaceItem.standardCurveMapConcentration(x) : NaN }
            // Why there is no curve (a new assay has no fitting method yet), said where the curve
            // would be; above the points when there are any, so that it hides none of them.
            message: view.curve !== null ? view.curve.noCurveReason : ""
            messageColor: Colors.readableOn(Theme.warningColor, view.Material.background)
            onLogarithmicXChanged: view.redrawCurvePlot()
        }
        Plot {
            id: classificationPlot
            objectName: "classificationPlot"
            anchors.fill: parent
            visible: view.isQualitative
            backgroundColor: view.Material.background
            axisColor: view.Material.hintTextColor
            textColor: view.Material.foreground
            gridVisible: false
            xLabelsVisible: false
            xTitle: qsTrId("plot-axis-sample-id")
            yTitle: qsTrId("plot-axis-input-value")
        }
        Rectangle {
            anchors.fill: parent
            visible: view.isQuantitative && view.fitter !== null && view.fitter.busy
            color: view.Material.background
            opacity: 0.8
            BusyIndicator { anchors.centerIn: parent; running: parent.visible }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                var plot = view.isQuantitative ? curvePlot : classificationPlot
                var found = plot.markerAt(mouse.x, mouse.y)
                if (found < 0)
                    return
                popupAnchor.x = mouse.x
                popupAnchor.y = mouse.y
                view.showMarker(plot.markers[found])
            }
        }
        Item {
            id: popupAnchor
            width: 1
            height: 1
            WellInfoPopup { id: markerPopup; objectName: "wellInfo" }
        }
    }

    // Fitting properties.
    ColumnLayout {
        visible: view.isQuantitative && view.fittingProperties.length > 0
        spacing: 4
        Label { text: qsTrId("fitting-properties"); font.bold: true }
        RowLayout {
            spacing: Theme.spacing.padding
            Loader {
                objectName: "fittingPropertiesFormula"
                Layout.alignment: Qt.AlignVCenter
                source: Utilities.formulaPage(view.fitter)
            }
            Rectangle {
                objectName: "fittingPropertiesSeparator"
                visible: view.fitter !== null && view.fitter.formulaSource !== ""
                Layout.fillHeight: true
                implicitWidth: 1
                color: Theme.dividerColor
            }
            GridLayout {
                objectName: "fittingProperties"
                columns: 2
                columnSpacing: Theme.spacing.padding
                rowSpacing: 2
                Repeater {
                    model: view.fittingProperties
                    delegate: Label {
                        Layout.row: index
                        Layout.column: 0
                        textFormat: Text.RichText
                        color: view.Material.hintTextColor
                        text: modelData.name
                    }
                }
                Repeater {
                    model: view.fittingProperties
                    delegate: Label {
                        Layout.row: index
                        Layout.column: 1
                        text: modelData.value
                    }
                }
            }
        }
        Label {
            objectName: "curveProblem"
            visible: text !== ""
            Layout.maximumWidth: 500
            wrapMode: Text.Wrap
            color: Colors.readableOn(Theme.errorColor, Material.background)
            text: view.fitter ? view.fitter.curveProblem : ""
        }
    }
}
