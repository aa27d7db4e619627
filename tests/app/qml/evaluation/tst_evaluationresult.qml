import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App
import "qrc:/app/styles/Styles.js" as Styles

// The evaluation's result view on real evaluations: the plot it hands to the
// item, the classification plot's range, controls and samples, the curve
// plot's points and axis titles, and the fitting properties.
Item {
    id: root
    width: 1000
    height: 900

    // The window's colour behind the views, for the pictures the tests take.
    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: resultView
        App.EvaluationResult { width: root.width }
    }
    Component {
        id: setupView
        App.EvaluationSetup { width: root.width }
    }

    TestCase {
        name: "EvaluationResult"
        when: windowShown

        property var view: null

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        // The views log no warning on any path.
        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function show(evaluation) {
            view = createTemporaryObject(resultView, root, {workspaceItem: evaluation})
            verify(view)
            return view
        }

        // As a screen's loader does: the view is made first and handed its
        // item through a binding afterwards.
        function showHandedLater(evaluation) {
            view = createTemporaryObject(resultView, root)
            verify(view)
            view.workspaceItem = Qt.binding(function() { return evaluation })
            return view
        }

        function item(name) {
            var found = findChild(view, name)
            verify(found, name)
            return found
        }

        function markersOf(plot, kind) {
            return plot.markers.filter(function(marker) { return marker.kind === kind })
        }

        function visibleChildren(parent) {
            var shown = []
            for (var i = 0; i < parent.children.length; ++i) {
                if (parent.children[i].visible)
                    shown.push(parent.children[i])
            }
            return shown
        }

        function holdsText(parent, text) {
            if (parent.text === text)
                return true
            for (var i = 0; i < parent.children.length; ++i) {
                if (holdsText(parent.children[i], text))
                    return true
            }
            return false
        }

        // The fitting properties as the grid shows them: name to value text.
        function shownProperties() {
            var grid = item("fittingProperties")
            var names = {}, values = {}
            for (var i = 0; i < grid.children.length; ++i) {
                var label = grid.children[i]
                if (label.text === undefined)
                    continue
                if (label.Layout.column === 0)
                    names[label.Layout.row] = label.text
                else
                    values[label.Layout.row] = label.text
            }
            var shown = {}
            for (var row in names)
                shown[names[row]] = values[row]
            return shown
        }

        function test_plotItemFollowsTheTemplate_data() {
            return [
                {tag: "none", template: Workspace.EmptyTemplate, plot: ""},
                {tag: "quantitative", template: Workspace.QuantitativeTemplate, plot: "standardCurvePlot"},
                {tag: "qualitative", template: Workspace.QualitativeTemplate, plot: "classificationPlot"}
            ]
        }

        function test_plotItemFollowsTheTemplate(data) {
            var evaluation = assays.plain(Workspace.Endpoint, false)
            evaluation.evaluationTemplate = data.template
            show(evaluation)
            if (data.plot === "") {
                compare(evaluation.plotItem, null)
                // Only the heading, without the plot options.
                var shown = visibleChildren(view)
                compare(shown.length, 1)
                verify(holdsText(shown[0], "Plot View"))
                verify(!item("plotOptions").visible)
                verify(!item("standardCurvePlot").visible)
                verify(!item("classificationPlot").visible)
            } else {
                compare(evaluation.plotItem, item(data.plot))
                verify(item(data.plot).visible)
            }

            // A change of the template under the open view hands over the other plot.
            evaluation.evaluationTemplate = Workspace.EmptyTemplate
            compare(evaluation.plotItem, null)
            evaluation.evaluationTemplate = Workspace.QualitativeTemplate
            compare(evaluation.plotItem, item("classificationPlot"))
        }

        // Paper is white whatever the screen shows: the printed plot of the
        // dark style is drawn on white with a light grid, and the screen's
        // plot keeps its own colours.
        function test_printedPlotOnWhite() {
            Styles.applyStyle("Dark")
            root.Material.theme = Material.Dark
            var evaluation = assays.quantitative({standards: true})
            show(evaluation)
            var plot = item("standardCurvePlot")
            waitForRendering(view)
            var background = String(plot.backgroundColor)
            var grid = String(plot.gridColor)
            var dark = assays.printedDarkShare(evaluation)
            var after = [String(plot.backgroundColor), String(plot.gridColor)]
            root.Material.theme = Material.Light
            Styles.applyStyle("Light")
            verify(dark >= 0 && dark < 3, dark.toFixed(1) + "% of the printed page is dark")
            compare(after, [background, grid])
        }

        function test_qualitativeRange_data() {
            return [
                {tag: "no samples", samples: 0, margin: 5, right: 31},
                {tag: "12 samples", samples: 12, margin: 5, right: 31},
                {tag: "30 samples", samples: 30, margin: 5, right: 31},
                {tag: "64 samples", samples: 64, margin: 5 + 34 * 10 / 66, right: 65},
                {tag: "96 samples", samples: 96, margin: 15, right: 97}
            ]
        }

        function test_qualitativeRange(data) {
            var evaluation = assays.qualitative(data.samples)
            show(evaluation)
            var plot = item("classificationPlot")
            fuzzyCompare(plot.xMinimum, -data.margin, 1e-9)
            fuzzyCompare(plot.xMaximum, data.right + data.margin, 1e-9)
        }

        function test_qualitativeMarkers() {
            var evaluation = assays.qualitative(12)
            show(evaluation)
            var plot = item("classificationPlot")
            tryVerify(function() { return markersOf(plot, "sample").length === 12 }, waitBound)
            tryVerify(function() { return markersOf(plot, "control").length > 0 }, waitBound)

            // Blank, NSB and S0 wells are measured but never drawn as bubbles.
            var controls = markersOf(plot, "control")
            var names = controls.map(function(marker) { return marker.text }).sort()
            compare(names, ["CUT", "NEG", "POS", "TA"])
            var byName = {}
            for (var c = 0; c < controls.length; ++c) {
                byName[controls[c].text] = controls[c]
                compare(controls[c].size, 36)
                verify(controls[c].x > plot.xMinimum && controls[c].x < 0, "inside the left margin")
            }
            verify(byName.POS.y > byName.TA.y)
            verify(byName.TA.y > byName.CUT.y)
            verify(byName.CUT.y > byName.NEG.y)

            // Samples at their row number, coloured by their class (the cut-off lies between rows 5 and 6).
            var samples = markersOf(plot, "sample")
            for (var s = 0; s < samples.length; ++s) {
                compare(samples[s].x, s + 1)
                compare(samples[s].size, 15)
                compare(samples[s].color, s < 6 ? "#c4d69b" : "#ff4d56", "sample " + s)
                if (s > 0)
                    verify(samples[s].y > samples[s - 1].y)
            }
            verify(samples[5].y < byName.CUT.y && samples[6].y > byName.CUT.y)

            // One band per class, the first open to the top, the last to the bottom, meeting at the cut-off.
            compare(plot.bands.length, 2)
            compare(plot.bands[0].label, "Positive")
            compare(plot.bands[1].label, "Negative")
            verify(isNaN(plot.bands[0].upper))
            verify(isNaN(plot.bands[1].lower))
            compare(plot.bands[0].lower, plot.bands[1].upper)
        }

        // A document opened while the result view shows: the plot follows its data
        // as it arrives, and a report made at once carries the plot of that data.
        function test_plotOfAnOpenedAssay_data() {
            return [{tag: "on screen", print: false, later: false},
                    {tag: "printed at once", print: true, later: false},
                    {tag: "handed to a view made before", print: false, later: true},
                    {tag: "handed to a view made before, printed at once", print: true, later: true}]
        }

        function test_plotOfAnOpenedAssay(data) {
            var evaluation = assays.justLoaded(assays.qualitative(12))
            verify(evaluation)
            if (data.later)
                showHandedLater(evaluation)
            else
                show(evaluation)
            var plot = item("classificationPlot")
            if (data.print) {
                assays.printSettled(evaluation)
                compare(markersOf(plot, "sample").length, 12)
                verify(plot.bands.length > 0)
            } else {
                tryVerify(function() { return markersOf(plot, "sample").length === 12 }, waitBound)
                tryVerify(function() { return plot.bands.length > 0 }, waitBound)
            }
            compare(plot.message, "")
        }

        // Controls with close readings on a wide axis: every bubble stays in
        // sight beside the others and clear of the samples' dots (a dot would
        // hide its label), and a click on it finds it.
        function test_closeControlsStayVisible_data() {
            return [{tag: "between the samples", readings: {POS: 1000, NEG: 1010, TA: 1020}},
                    {tag: "level with the first sample", readings: {POS: 600, NEG: 605, TA: 610}}]
        }

        function test_closeControlsStayVisible(data) {
            var evaluation = assays.qualitativeAssay({samples: 12, readings: data.readings})
            show(evaluation)
            var plot = item("classificationPlot")
            tryVerify(function() { return markersOf(plot, "control").length === 4 }, waitBound)
            var bubbles = []
            for (var i = 0; i < plot.markers.length; ++i) {
                if (plot.markers[i].kind === "control")
                    bubbles.push({index: i, centre: plot.markerCentre(i), size: plot.markers[i].size})
            }
            var dots = []
            for (var d = 0; d < plot.markers.length; ++d) {
                if (plot.markers[d].kind === "sample")
                    dots.push({centre: plot.markerCentre(d), size: plot.markers[d].size, row: plot.markers[d].row})
            }
            verify(dots.length === 12)
            for (var a = 0; a < bubbles.length; ++a) {
                var p = bubbles[a].centre
                verify(p.x > plot.plotArea.left && p.x < plot.plotArea.right, "inside the plot")
                for (var k = 0; k < dots.length; ++k) {
                    var o = dots[k].centre
                    verify(Math.sqrt((p.x - o.x) * (p.x - o.x) + (p.y - o.y) * (p.y - o.y))
                           >= (bubbles[a].size + dots[k].size) / 2 - 0.5,
                           plot.markers[bubbles[a].index].text + " covers sample " + (dots[k].row + 1))
                }
                compare(plot.markerAt(p.x, p.y), bubbles[a].index)
                for (var b = a + 1; b < bubbles.length; ++b) {
                    var q = bubbles[b].centre
                    verify(Math.sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y))
                           >= (bubbles[a].size + bubbles[b].size) / 2 - 0.5,
                           plot.markers[bubbles[a].index].text + " and " + plot.markers[bubbles[b].index].text)
                }
            }
        }

        // Samples of several wells, read on both sides of the bound (less the S0
        // control's 2000): each dot stands at the input value the samples table
        // classifies and takes the class the table gives, on screen and in the
        // report, whatever the classes of the single wells.
        function test_dotsShowTheTable_data() {
            var rlu = {input: "RLU", bound: "1000",
                       replicates: [[2600, 3600], [3600, 2600], [2600, 2700, 3900], [2500], [4000]],
                       classes: ["Positive", "Positive", "Positive", "Negative", "Positive"]}
            var inverse = {input: "1/(RLU-106.9)", bound: "0.003",
                           replicates: [[2200, 4000], [2150, 2300], [4000, 2200, 2300], [2150], [3000, 2180]],
                           classes: ["Negative", "Positive", "Negative", "Positive", "Negative"]}
            return [{tag: "RLU, on screen", assay: rlu, print: false},
                    {tag: "RLU, printed", assay: rlu, print: true},
                    {tag: "1/(RLU-106.9), on screen", assay: inverse, print: false},
                    {tag: "1/(RLU-106.9), printed", assay: inverse, print: true}]
        }

        function test_dotsShowTheTable(data) {
            var evaluation = assays.qualitativeAssay(data.assay)
            show(evaluation)
            var plot = item("classificationPlot")
            var table = evaluation.samplesTableModel
            var count = data.assay.classes.length
            tryVerify(function() { return markersOf(plot, "sample").filter(function(marker) {
                return isFinite(marker.y) }).length === count }, waitBound)
            if (data.print)
                assays.printSettled(evaluation)
            var samples = markersOf(plot, "sample")
            compare(samples.length, count)
            var resultColumn = 7
            for (var row = 0; row < count; ++row) {
                var index = table.index(row, 0)
                compare(table.data(table.index(row, resultColumn), 0), data.assay.classes[row], "class of sample " + (row + 1))
                fuzzyCompare(samples[row].y, table.data(index, DataRoles.ClassificationInputRole), 1e-12)
                compare(String(samples[row].color), String(table.data(index, DataRoles.ClassificationColorRole)),
                        "colour of sample " + (row + 1))
                compare(samples[row].failed, false)
            }
            compare(plot.message, "")
        }

        // An input formula that fails for some wells (1000/RLU where a reading
        // less S0 is 0): the other samples and the controls are drawn with
        // their classes, the failing sample is crossed out at the foot of the
        // plot, and a note names the failing sample only: the S0 wells (2000
        // less their own 2000) fail too, but are no sample of the plot.
        function test_failingWellLeavesTheOthers_data() {
            return [{tag: "on screen", print: false}, {tag: "printed", print: true}]
        }

        function test_failingWellLeavesTheOthers(data) {
            var evaluation = assays.qualitativeAssay({input: "1000/RLU", bound: "1",
                                                      replicates: [[4500], [2000], [2800, 3000], [2100]]})
            show(evaluation)
            var plot = item("classificationPlot")
            var failingName = evaluation.samplesTableModel.data(evaluation.samplesTableModel.index(1, 0),
                                                                DataRoles.ShortNameRole)
            verify(failingName !== undefined && failingName !== "")
            var note = "No input value for " + failingName + ": Divide by zero."
            if (data.print)
                assays.printSettled(evaluation)
            else
                tryCompare(plot, "message", note, waitBound)
            compare(plot.message, note)
            compare(plot.bands.length, 2)
            var samples = markersOf(plot, "sample")
            compare(samples.map(function(marker) { return marker.failed }), [false, true, false, false])
            verify(isNaN(samples[1].y))
            var table = evaluation.samplesTableModel
            for (var row = 0; row < 4; row += row === 0 ? 2 : 1) {
                var index = table.index(row, 0)
                fuzzyCompare(samples[row].y, table.data(index, DataRoles.ClassificationInputRole), 1e-12)
                compare(String(samples[row].color), String(table.data(index, DataRoles.ClassificationColorRole)))
            }
            compare(table.data(table.index(3, 7), 0), "Positive")
            compare(table.data(table.index(0, 7), 0), "Negative")
            compare(markersOf(plot, "control").length, 4)
            // Drawn at the foot of the plot and found there by a click.
            var index = -1
            for (var i = 0; i < plot.markers.length; ++i) {
                if (plot.markers[i].kind === "sample" && plot.markers[i].row === 1)
                    index = i
            }
            var centre = plot.markerCentre(index)
            verify(centre.y > plot.plotArea.bottom - samples[1].size && centre.y < plot.plotArea.bottom,
                   "at the foot: " + centre.y)
            compare(plot.markerAt(centre.x, centre.y), index)
            waitForRendering(plot)
            var saved = false
            verify(plot.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/classification-plot-failing-well-" + data.tag + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        function test_plotSaysWhyItIsEmpty_data() {
            return [
                {tag: "limits not decreasing", unassigned: [], bounds: ["10", "20"],
                 error: "Limit bounds are not strictly decreasing."},
                {tag: "control without wells", unassigned: ["CUT"], bounds: ["CUT"],
                 error: "No wells assigned to CUT."},
                {tag: "input formula divides by zero", unassigned: [], bounds: [], input: "RLU/(NEG-NEG)",
                 error: "Divide by zero."}
            ]
        }

        function test_plotSaysWhyItIsEmpty(data) {
            var evaluation = assays.qualitativeAssay({samples: 3, unassigned: data.unassigned})
            var classification = evaluation.classification
            show(evaluation)
            var plot = item("classificationPlot")
            if (data.bounds.length > 1)
                classification.addRow(2)
            for (var i = 0; i < data.bounds.length; ++i)
                classification.setData(classification.index(i + 1, 0), data.bounds[i], Classification.BoundTextRole)
            if (data.input !== undefined)
                classification.inputFormula.text = data.input
            tryCompare(plot, "message", data.error, waitBound)
            compare(plot.bands.length, 0)
            compare(plot.markers.length, 0)
            waitForRendering(plot)
            var saved = false
            verify(plot.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/classification-plot-" + data.tag.replace(/ /g, "-") + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        function test_axisTitles_data() {
            return [
                {tag: "concentration unit", options: {unit: "ng/ml"}, x: "Concentration (ng/ml)",
                 y: "Luminescence (RLU)"},
                {tag: "no concentration unit", options: {}, x: "Concentration", y: "Luminescence (RLU)"},
                {tag: "%B0", options: {unit: "µg/l", b0: true}, x: "Concentration (µg/l)", y: "%B0"}
            ]
        }

        function test_axisTitles(data) {
            var evaluation = assays.quantitative(data.options)
            show(evaluation)
            var plot = item("standardCurvePlot")
            compare(plot.xTitle, data.x)
            compare(plot.yTitle, data.y)
        }

        function test_qualitativeAxisTitles() {
            show(assays.qualitative(3))
            var plot = item("classificationPlot")
            compare(plot.xTitle, "Sample ID")
            compare(plot.yTitle, "Input Value")
            verify(!plot.xLabelsVisible)
            verify(!plot.gridVisible)
        }

        // The standards at their known concentration and mean reading, the
        // sample at its concentration; with neither, the fit's corners keep the scale.
        function test_curvePlotPoints() {
            var evaluation = assays.quantitative({standards: true, unit: "ng/ml"})
            var curve = evaluation.standardCurve
            show(evaluation)
            var plot = item("standardCurvePlot")
            tryVerify(function() { return !curve.stale && markersOf(plot, "standard").length === 6 }, waitBound)
            var standards = markersOf(plot, "standard")
            for (var row = 0; row < 6; ++row) {
                compare(standards[row].x, Math.pow(2, row))
                fuzzyCompare(standards[row].y, 0.5 + 0.1 * Math.pow(2, row), 1e-12)
            }
            compare(markersOf(plot, "sample").length, 0)

            evaluation.visibility.samplesInPlot = true
            tryVerify(function() { return markersOf(plot, "sample").length === 1 }, waitBound)
            var sample = markersOf(plot, "sample")[0]
            fuzzyCompare(sample.x, 10, 1e-6)
            fuzzyCompare(sample.y, 1.5, 1e-12)

            evaluation.visibility.standardsInPlot = false
            compare(markersOf(plot, "standard").length, 0)
            compare(plot.scalePoints.length, 0)

            evaluation.visibility.samplesInPlot = false
            compare(plot.markers.length, 0)
            // The fit's limits up to the reading 4: from (0, 4) to 35, where the line reaches 4.
            var limits = evaluation.standardCurve.fitter.limits
            fuzzyCompare(limits.width, 35, 1e-9)
            compare(plot.scalePoints.length, 2)
            compare(plot.scalePoints[0], Qt.point(0, 4))
            compare(plot.scalePoints[1], Qt.point(limits.width, 0))
        }

        // Clicks the marker and returns the well pop-up it opens.
        function openWellInfo(plot, marker) {
            var at = plot.map(marker.x, marker.y)
            mouseClick(plot, at.x, at.y)
            var popup = item("wellInfo")
            tryCompare(popup, "opened", true, waitBound)
            return popup
        }

        function test_wellInfoOfTheCurvePlot() {
            var evaluation = assays.quantitative({standards: true, unit: "ng/ml"})
            evaluation.visibility.samplesInPlot = true
            show(evaluation)
            var plot = item("standardCurvePlot")
            // The sample's concentration comes with the fit.
            tryVerify(function() { var samples = markersOf(plot, "sample")
                                   return samples.length === 1 && isFinite(samples[0].x) }, waitBound)
            fuzzyCompare(markersOf(plot, "sample")[0].x, 10, 1e-6)

            var popup = openWellInfo(plot, markersOf(plot, "standard")[2])
            compare(popup.title, "Standard 3")
            compare(popup.wellId, "3")
            compare(String(popup.wellBackground), "#ff4d56")
            compare(popup.quantity, "0.900")
            compare(popup.unit, "RLU")
            compare(popup.concentrationValue, "4")
            compare(popup.concentrationUnit, "ng/ml")
            compare(popup.b0Value, "")
            popup.close()
            tryCompare(popup, "visible", false, waitBound)

            popup = openWellInfo(plot, markersOf(plot, "sample")[0])
            compare(popup.title, "Sample 1")
            compare(popup.wellId, "1")
            compare(String(popup.wellBackground), "#7f7f7f")
            compare(popup.quantity, "1.500")
            compare(popup.concentrationValue, "10")
            compare(popup.concentrationUnit, "ng/ml")
            popup.close()
            tryCompare(popup, "visible", false, waitBound)
        }

        // A dot or a bubble of the classification plot: the reading and its unit, then the input value.
        function test_wellInfoOfTheClassificationPlot() {
            var evaluation = assays.qualitative(12)
            show(evaluation)
            var plot = item("classificationPlot")
            tryVerify(function() { return markersOf(plot, "sample").length === 12
                                          && markersOf(plot, "control").length === 4 }, waitBound)

            var sample = markersOf(plot, "sample")[6]
            var popup = openWellInfo(plot, sample)
            // 5400 less the S0 control's 2000.
            compare(popup.title, "Sample 7")
            compare(popup.wellId, "7")
            compare(popup.quantity, "3,400.000")
            compare(popup.unit, "RLU")
            compare(popup.concentrationValue, "3,400")
            compare(popup.concentrationUnit, "Input Value")
            compare(popup.b0Value, "")
            popup.close()
            tryCompare(popup, "visible", false, waitBound)

            var control = markersOf(plot, "control").filter(function(marker) { return marker.text === "POS" })[0]
            popup = openWellInfo(plot, control)
            compare(popup.title, "")
            compare(popup.wellId, "POS")
            compare(String(popup.wellBackground), "#ff4d56")
            compare(popup.quantity, "7,000.000")
            compare(popup.unit, "RLU")
            compare(popup.concentrationValue, "7,000")
            compare(popup.concentrationUnit, "Input Value")
            popup.close()
            tryCompare(popup, "visible", false, waitBound)
        }

        function test_plotOptions_data() {
            return [
                {tag: "linear", mode: StandardCurve.LinearRegression, ic50: false},
                {tag: "4PL", mode: StandardCurve.FourPLRegression, ic50: true},
                {tag: "5PL", mode: StandardCurve.FivePLRegression, ic50: true},
                {tag: "spline", mode: StandardCurve.NaturalSplineInterpolation, ic50: false}
            ]
        }

        // The IC50 switch is offered for the logistic fits only, the standards switch while fitted from standards.
        function test_plotOptions(data) {
            var evaluation = assays.quantitative({mode: data.mode})
            show(evaluation)
            var button = item("plotOptions")
            verify(button.visible)
            mouseClick(button)
            var standards = item("standardsOption")
            tryCompare(standards, "visible", true, waitBound)
            compare(item("ic50Option").visible, data.ic50)
            evaluation.standardCurve.setParameterSource(StandardCurve.ManualEntry)
            verify(!standards.visible)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !standards.parent.visible }, waitBound)
        }

        // A refit moves the samples to their new concentrations.
        function test_samplesFollowARefit() {
            var evaluation = assays.quantitative({standards: true})
            evaluation.visibility.samplesInPlot = true
            show(evaluation)
            var plot = item("standardCurvePlot")
            tryVerify(function() { var samples = markersOf(plot, "sample")
                                   return samples.length === 1 && Math.abs(samples[0].x - 10) < 1e-6 }, waitBound)
            // Twice the concentrations: half the slope, twice the sample's concentration.
            var standards = evaluation.standardCurve.standardsModel
            for (var row = 0; row < 6; ++row)
                standards.setData(standards.index(row, 0), 2 * Math.pow(2, row), DataRoles.KnownConcentrationRole)
            tryVerify(function() { var samples = markersOf(plot, "sample")
                                   return samples.length === 1 && Math.abs(samples[0].x - 20) < 1e-6 }, waitBound)
            compare(markersOf(plot, "standard")[5].x, 64)
        }

        function test_fittingProperties() {
            var evaluation = assays.quantitative({standards: true, unit: "ng/ml"})
            show(evaluation)
            tryVerify(function() { return shownProperties()["R²"] === "1" }, waitBound)
            var shown = shownProperties()
            compare(Object.keys(shown).sort(), ["R²", "c", "m"])
            compare(shown.m, "0.1")
            compare(shown.c, "0.500 RLU")
        }

        // The picture of the model's equation stands beside the properties, parted from them by a line.
        function test_fittingPropertiesFormula() {
            var evaluation = assays.quantitative({mode: StandardCurve.FourPLRegression, standards: true,
                                                  unit: "ng/ml"})
            show(evaluation)
            var loader = item("fittingPropertiesFormula")
            tryCompare(loader, "status", Loader.Ready, waitBound)
            compare(loader.item.objectName, "formula-4pl")
            // The picture only: no second copy of the equation in text.
            var picture = findChild(loader.item, "formulaImage")
            verify(picture)
            compare(loader.item.width, picture.width)
            verify(!holdsText(loader.item, "y = d +"))
            verify(!holdsText(loader.item, "a − d"))
            verify(item("fittingPropertiesSeparator").visible)
            var grid = item("fittingProperties")
            tryVerify(function() { return grid.visible && grid.width > 0 }, waitBound)
            verify(grid.mapToItem(view, 0, 0).x >= loader.mapToItem(view, loader.width, 0).x)
            waitForRendering(grid)
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/fitting-properties-4pl.png")
            }))
            tryVerify(function() { return saved }, waitBound)

            evaluation.standardCurve.setFittingMode(StandardCurve.PointToPoint)
            tryCompare(loader, "status", Loader.Null, waitBound)
        }

        // Before a fit the properties are there without values; the IC50 entry follows its switch.
        function test_propertiesWithoutValues() {
            var evaluation = assays.quantitative({mode: StandardCurve.FourPLRegression, unit: "ng/ml"})
            evaluation.visibility.IC50 = true
            show(evaluation)
            tryVerify(function() { return shownProperties()["IC50"] !== undefined }, waitBound)
            var shown = shownProperties()
            compare(Object.keys(shown).sort(), ["IC50", "R²", "a (minimum)", "b (Hill’s slope)", "c (inflection)",
                                                "d (maximum)"])
            for (var name in shown)
                compare(shown[name], "---", name)

            evaluation.visibility.IC50 = false
            tryVerify(function() { return shownProperties()["IC50"] === undefined }, waitBound)
            compare(Object.keys(shownProperties()).length, 5)
            evaluation.visibility.IC50 = true
            tryVerify(function() { return shownProperties()["IC50"] === "---" }, waitBound)
        }

        // A reason longer than the plot is wide takes the lines it needs above the plot's area,
        // instead of losing its middle (and the count in it).
        function test_longNoteWraps() {
            var evaluation = assays.quantitative({standards: true, mode: StandardCurve.NoFitting})
            show(evaluation)
            var plot = item("standardCurvePlot")
            tryVerify(function() { return plot.markers.length > 0 }, waitBound, "the standards are shown")
            compare(plot.message, "No fitting method chosen")
            var oneLine = plot.plotArea.y
            // Three of the six standards keep their concentration: too few for a 4PL fit.
            var standards = evaluation.standardCurve.standardsModel
            for (var row = 0; row < 3; ++row)
                standards.setData(standards.index(row, 0), undefined, DataRoles.KnownConcentrationRole)
            evaluation.standardCurve.setFittingMode(StandardCurve.FourPLRegression)
            tryCompare(plot, "message", "Too few standards: 3 of the 4 the fitting method needs have a known "
                                        + "concentration and a reading", waitBound)
            verify(plot.plotArea.y > oneLine, plot.plotArea.y + " after " + oneLine)
            for (var i = 0; i < plot.markers.length; ++i)
                verify(plot.markerCentre(i).y >= plot.plotArea.y, "a point under the words")
        }

        // A new quantitative assay has no fitting method: the set-up box asks for one, and the
        // plot and the samples' concentrations say that none is chosen, in the user's
        // language, until one is; then the readout already taken is fitted.
        function test_withoutFittingMethod_data() {
            return [{tag: "en", choose: "Choose a fitting method", none: "No fitting method chosen",
                     chosen: "4PL Regression"},
                    {tag: "de", choose: "Anpassungsmethode wählen", none: "Keine Methode gewählt",
                     chosen: "4PL-Regression"},
                    {tag: "ko", choose: "피팅 방법을 선택하세요", none: "피팅 방법이 선택되지 않았습니다",
                     chosen: "4PL 회귀"},
                    {tag: "fr", choose: "Choisissez une méthode d’ajustement",
                     none: "Aucune méthode d’ajustement choisie", chosen: "Régression 4PL"},
                    {tag: "ja", choose: "フィッティング方法を選択してください",
                     none: "フィッティング方法が選択されていません", chosen: "4PL 回帰"}]
        }
        function test_withoutFittingMethod(data) {
            verify(language.use(data.tag))
            try {
                var evaluation = assays.quantitative({standards: true, mode: StandardCurve.NoFitting})
                var setup = createTemporaryObject(setupView, root, {workspaceItem: evaluation})
                verify(setup)
                var box = findChild(setup, "fittingMethod")
                verify(box && box.visible)
                compare(box.displayText, data.choose)
                // The box shows its words whole.
                var field = box.contentItem
                verify(field.contentWidth + field.leftPadding + field.rightPadding <= field.width,
                       field.contentWidth + " in " + field.width)
                show(evaluation)
                var plot = item("standardCurvePlot")
                compare(plot.message, data.none)
                // The words stand above the plot's area, where no point is drawn.
                tryVerify(function() { return plot.markers.length > 0 }, waitBound, "the standards are shown")
                for (var i = 0; i < plot.markers.length; ++i)
                    verify(plot.markerCentre(i).y >= plot.plotArea.y, "a point under the words")
                // The printed plot says it too, in a warning's colour for paper.
                verify(assays.printedColourShare(evaluation, "#9a5b00", 40) > 0, "the printed plot is silent")
                var table = evaluation.samplesTableModel
                var concentration = table.index(0, table.columnCount() - 1)
                compare(table.data(concentration), data.none)

                evaluation.standardCurve.setFittingMode(StandardCurve.FourPLRegression)
                compare(box.displayText, data.chosen)
                compare(plot.message, "")
                tryVerify(function() { return !isNaN(Number(table.data(concentration))) }, waitBound,
                          "the readout is fitted")
                compare(assays.printedColourShare(evaluation, "#9a5b00", 40), 0)
            } finally {
                verify(language.use("en"))
            }
        }
    }
}
