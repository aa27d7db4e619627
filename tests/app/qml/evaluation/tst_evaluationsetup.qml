import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import QtQuick.Controls.Material 2.15
import Theme 1.0
import "qrc:/app" as App
import "qrc:/app/styles/Styles.js" as Styles

// The evaluation's set-up view on real evaluations: the template bar, the view
// options and what they switch off, the extrapolation factor field, the
// predefined-curve check box and the classes of a qualitative assay.
Item {
    id: root
    width: 1000
    height: 900

    // The window's colour behind the views, for the pictures the tests take.
    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: setupView
        App.EvaluationSetup { width: root.width }
    }

    TestCase {
        name: "EvaluationSetup"
        when: windowShown

        property var view: null

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        // The views log no warning on any path.
        function cleanup() {
            Styles.applyStyle("Light")
            root.Material.theme = Material.Light
            compare(assays.takeQmlWarnings(), [])
        }

        function show(evaluation) {
            view = createTemporaryObject(setupView, root, {workspaceItem: evaluation})
            verify(view)
            return view
        }

        function item(name) {
            var found = findChild(view, name)
            verify(found, name)
            return found
        }

        // Clicks a check box of the view options pop-up, which is opened for it and closed again.
        function clickOption(name) {
            var button = item("viewOptions")
            var option = item(name)
            mouseClick(button)
            tryCompare(option, "visible", true, waitBound)
            waitForRendering(option)
            mouseClick(option)
            keyClick(Qt.Key_Escape)
            tryCompare(option, "visible", false, waitBound)
        }

        function holdsText(parent, text) {
            if (typeof parent.text === "string" && parent.text.indexOf(text) >= 0)
                return true
            for (var i = 0; i < parent.children.length; ++i) {
                if (holdsText(parent.children[i], text))
                    return true
            }
            return false
        }

        function typeInto(field, keys) {
            field.forceActiveFocus()
            field.selectAll()
            for (var i = 0; i < keys.length; ++i) {
                if (keys[i] === "\b")
                    keyClick(Qt.Key_Backspace)
                else
                    keyClick(keys[i])
            }
        }

        function test_templateBar_data() {
            var all = ["No Evaluation", "Quantitative", "Qualitative"]
            return [
                {tag: "endpoint, one wavelength", type: Workspace.Endpoint, several: false, entries: all},
                {tag: "kinetic", type: Workspace.Kinetic, several: false, entries: ["No Evaluation"]},
                {tag: "endpoint, several wavelengths", type: Workspace.Endpoint, several: true,
                 entries: ["No Evaluation"]},
                {tag: "kinetic, several wavelengths", type: Workspace.Kinetic, several: true,
                 entries: ["No Evaluation"]}
            ]
        }

        function test_templateBar(data) {
            var evaluation = assays.plain(data.type, data.several)
            show(evaluation)
            var bar = item("templateBar")
            compare(bar.model, data.entries)
            compare(bar.currentIndex, 0)
            verify(item("selectionBarChoice0").chosen)
        }

        function test_clickSetsTheTemplate_data() {
            return [
                {tag: "quantitative", index: 1, template: Workspace.QuantitativeTemplate},
                {tag: "qualitative", index: 2, template: Workspace.QualitativeTemplate}
            ]
        }

        function test_clickSetsTheTemplate(data) {
            var evaluation = assays.plain(Workspace.Endpoint, false)
            show(evaluation)
            var bar = item("templateBar")
            mouseClick(item("selectionBarChoice" + data.index))
            compare(evaluation.evaluationTemplate, data.template)
            compare(bar.currentIndex, data.index)
            compare(item("fittingMethod").visible, data.template === Workspace.QuantitativeTemplate)
            compare(item("classificationInput").visible, data.template === Workspace.QualitativeTemplate)

            mouseClick(item("selectionBarChoice0"))
            compare(evaluation.evaluationTemplate, Workspace.EmptyTemplate)
            compare(bar.currentIndex, 0)
            verify(!item("fittingMethod").visible)
            verify(!item("classificationInput").visible)
        }

        // A workspace turned kinetic under the open view loses its assay and the other templates.
        function test_barFollowsTheWorkflowType() {
            var evaluation = assays.plain(Workspace.Endpoint, false)
            show(evaluation)
            mouseClick(item("selectionBarChoice2"))
            compare(evaluation.evaluationTemplate, Workspace.QualitativeTemplate)
            evaluation.workspace.workflowType = Workspace.Kinetic
            var bar = item("templateBar")
            compare(bar.model, ["No Evaluation"])
            compare(evaluation.evaluationTemplate, Workspace.EmptyTemplate)
            compare(bar.currentIndex, 0)
        }

        function test_predefinedCurveBoxFollowsItsSwitch() {
            var evaluation = assays.quantitative({})
            show(evaluation)
            var box = item("manualCurve")
            verify(!evaluation.visibility.predefinedCurve)
            verify(!box.visible)

            evaluation.visibility.predefinedCurve = true
            verify(box.visible)
            verify(!box.checked)
            mouseClick(box)
            compare(evaluation.standardCurve.parameterSource, StandardCurve.ManualEntry)
            verify(box.checked)

            // Hiding the box while the manual curve is in use goes back to the fit.
            clickOption("predefinedCurveOption")
            verify(!evaluation.visibility.predefinedCurve)
            compare(evaluation.standardCurve.parameterSource, StandardCurve.FittedFromStandards)
            verify(!box.visible)
        }

        function test_extrapolationOptionSwitchesTheLimitOff() {
            var evaluation = assays.quantitative({})
            evaluation.visibility.extrapolationLimit = true
            show(evaluation)
            var box = item("limitExtrapolation")
            verify(box.visible)
            mouseClick(box)
            verify(evaluation.limitExtrapolation)

            clickOption("extrapolationOption")
            verify(!evaluation.visibility.extrapolationLimit)
            verify(!evaluation.limitExtrapolation)
            verify(!box.visible)

            // Switching the option on again does not switch the limit on.
            clickOption("extrapolationOption")
            verify(evaluation.visibility.extrapolationLimit)
            verify(!evaluation.limitExtrapolation)
        }

        function test_extrapolationFactor_data() {
            // typed: the field while focused; text: the field once left.
            return [
                {tag: "comma under an English locale", keys: "1,5", factor: 1.5, typed: "1,5", text: "1.5"},
                {tag: "point", keys: "2.25", factor: 2.25, typed: "2.25", text: "2.25"},
                {tag: "whole number", keys: "3", factor: 3, typed: "3", text: "3"},
                {tag: "last decimal replaced", keys: "1.5\b7", factor: 1.7, typed: "1.7", text: "1.7"},
                {tag: "decimal removed and retyped", keys: "2.5\b\b.4", factor: 2.4, typed: "2.4", text: "2.4"},
                {tag: "thousands", keys: "1,000", factor: 1000, typed: "1,000", text: "1000"},
                {tag: "thousands and decimals", keys: "1,000.5", factor: 1000.5, typed: "1,000.5", text: "1000.5"},
                // Refused with the reason while typed; the factor in use stays and shows again.
                {tag: "negative refused", keys: "-2", factor: 1, typed: "-2", text: "1", refused: true},
                {tag: "zero refused", keys: "0", factor: 1, typed: "0", text: "1", refused: true},
                {tag: "past the largest refused", keys: "2000000", factor: 1, typed: "2000000", text: "1", refused: true},
                {tag: "both marks refused", keys: "1.000,5", factor: 1, typed: "1.000,5", text: "1", refused: true}
            ]
        }

        function test_extrapolationFactor(data) {
            var evaluation = assays.quantitative({})
            evaluation.visibility.extrapolationLimit = true
            show(evaluation)
            var field = item("extrapolationFactor")
            compare(field.text, "1")
            typeInto(field, data.keys)
            compare(field.text, data.typed)
            compare(field.refusal !== "", data.refused === true)
            // Nothing is stored while typed, not even a readable start ("200000" of "2000000").
            compare(evaluation.extrapolationFactor, 1)
            // Left, the field shows the stored factor in the interface's format; a
            // refused entry leaves the factor as it was before it was typed, and
            // the reason stays under the field.
            root.forceActiveFocus()
            verify(!field.activeFocus)
            compare(evaluation.extrapolationFactor, data.factor)
            compare(field.text, data.text)
            var reason = item("extrapolationFactorRefusal")
            compare(reason.visible, data.refused === true)
            if (data.refused)
                verify(reason.text.indexOf("Not applied") === 0, reason.text)
        }

        function test_manualParameters_data() {
            return [
                {tag: "4PL", mode: StandardCurve.FourPLRegression, fields: 4},
                {tag: "5PL", mode: StandardCurve.FivePLRegression, fields: 5}
            ]
        }

        // The base parameters of a manual curve are typed in; the derived ones are not offered.
        function test_manualParameters(data) {
            var evaluation = assays.quantitative({mode: data.mode})
            evaluation.visibility.predefinedCurve = true
            show(evaluation)
            mouseClick(item("manualCurve"))
            var curve = evaluation.standardCurve
            compare(curve.parameterSource, StandardCurve.ManualEntry)
            var parameters = curve.fitter.parameterModel
            var shown = 0
            for (var row = 0; row < parameters.rowCount(); ++row) {
                var field = findChild(view, "parameterValue" + row)
                if (field && field.visible)
                    ++shown
            }
            compare(shown, data.fields)

            var first = item("parameterValue0")
            var value = function() { return parameters.data(parameters.index(0, 0), CurveParameterModel.ValueRole) }
            typeInto(first, "2,5\b7")
            compare(first.text, "2,7")
            keyClick(Qt.Key_Return)
            compare(value(), 2.7)
            // A thousands separator is no decimal mark.
            typeInto(first, "1,282")
            keyClick(Qt.Key_Tab)
            compare(value(), 1282)
            typeInto(first, "1.282")
            keyClick(Qt.Key_Return)
            compare(value(), 1.282)
            typeInto(first, "2,7")
            root.forceActiveFocus()
            compare(value(), 2.7)
            compare(first.text, "2.7")
        }

        // A predefined curve's parameter keeps its value when the text typed
        // over it is refused, however the edit ends, and shows it as stored,
        // also at the largest magnitudes; the reason stands under the field.
        function test_refusedParameterKeepsItsValue_data() {
            return [
                {tag: "both marks, Return", stored: 1282, keys: "1.000,5", end: "Return", text: "1282"},
                {tag: "space group, Tab", stored: 24851, keys: "1 000", end: "Tab", text: "24851"},
                {tag: "past the largest, click", stored: 1e308, keys: "1e309", end: "click", text: "1e+308"},
            ]
        }

        function test_refusedParameterKeepsItsValue(data) {
            var evaluation = assays.quantitative({mode: StandardCurve.FourPLRegression})
            evaluation.visibility.predefinedCurve = true
            show(evaluation)
            mouseClick(item("manualCurve"))
            var parameters = evaluation.standardCurve.fitter.parameterModel
            var value = function() { return parameters.data(parameters.index(1, 0), CurveParameterModel.ValueRole) }
            parameters.setData(parameters.index(1, 0), data.stored, CurveParameterModel.ValueRole)
            var field = item("parameterValue1")
            compare(field.text, data.text)
            typeInto(field, data.keys)
            compare(value(), data.stored)
            if (data.end === "Return")
                keyClick(Qt.Key_Return)
            else if (data.end === "Tab")
                keyClick(Qt.Key_Tab)
            else
                root.forceActiveFocus()
            compare(value(), data.stored)
            compare(field.text, data.text)
            var reason = item("parameterRefusal1")
            verify(reason.visible)
            verify(reason.text.indexOf("Not applied") === 0, reason.text)
        }

        // The texts of the visible labels under an item.
        function shownTexts(parent) {
            var texts = []
            for (var i = 0; i < parent.children.length; ++i) {
                var c = parent.children[i]
                if (!c.visible)
                    continue
                if (typeof c.text === "string" && c.text !== "")
                    texts.push(c.text)
                texts = texts.concat(shownTexts(c))
            }
            return texts
        }

        function test_formulaPicture_data() {
            return [
                {tag: "point to point", mode: StandardCurve.PointToPoint, page: ""},
                {tag: "linear", mode: StandardCurve.LinearRegression, page: "formula-poly1"},
                {tag: "4PL", mode: StandardCurve.FourPLRegression, page: "formula-4pl"},
                {tag: "5PL", mode: StandardCurve.FivePLRegression, page: "formula-5pl"},
                {tag: "quadratic", mode: StandardCurve.QuadraticRegression, page: "formula-poly2"},
                {tag: "cubic", mode: StandardCurve.CubicRegression, page: "formula-poly3"},
                {tag: "natural spline", mode: StandardCurve.NaturalSplineInterpolation, page: ""}
            ]
        }

        // Beside the fitting method the picture of the chosen model's equation, and
        // nothing else: no second copy of it in text.
        function test_formulaPicture(data) {
            var evaluation = assays.quantitative({mode: data.mode})
            show(evaluation)
            var loader = item("fittingFormula")
            if (data.page === "") {
                compare(loader.status, Loader.Null)
                return
            }
            tryCompare(loader, "status", Loader.Ready, waitBound)
            compare(loader.item.objectName, data.page)
            var image = findChild(loader.item, "formulaImage")
            verify(image)
            tryCompare(image, "status", Image.Ready, waitBound)
            verify(image.implicitWidth > 0)
            compare(loader.item.width, image.width)
            compare(shownTexts(loader.item), [])
            waitForRendering(loader.item)
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/fitting-method-" + data.page + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        // Choosing another method shows its equation.
        function test_formulaFollowsTheMethod() {
            var evaluation = assays.quantitative({mode: StandardCurve.LinearRegression})
            show(evaluation)
            var loader = item("fittingFormula")
            tryCompare(loader, "status", Loader.Ready, waitBound)
            compare(loader.item.objectName, "formula-poly1")
            evaluation.standardCurve.setFittingMode(StandardCurve.FourPLRegression)
            tryVerify(function() { return loader.item && loader.item.objectName === "formula-4pl" }, waitBound)
            evaluation.standardCurve.setFittingMode(StandardCurve.NaturalSplineInterpolation)
            tryCompare(loader, "status", Loader.Null, waitBound)
        }

        // A factor set elsewhere (a loaded document) shows in the field.
        function test_extrapolationFactorShowsTheItem() {
            var evaluation = assays.quantitative({})
            evaluation.visibility.extrapolationLimit = true
            show(evaluation)
            var field = item("extrapolationFactor")
            evaluation.extrapolationFactor = 1234.5
            compare(field.text, "1234.5")
        }

        function classLabel(classification, row) {
            return classification.data(classification.index(row, 0), 0)
        }

        function classRow(row) {
            var list = item("classificationRows")
            tryVerify(function() { return list.itemAtIndex(row) !== null }, waitBound)
            return list.itemAtIndex(row)
        }

        function test_classesWithinTheirLimits() {
            var evaluation = assays.qualitative(12)
            var classification = evaluation.classification
            show(evaluation)
            var list = item("classificationRows")
            compare(list.count, 2)
            // The top class has no limit; every other class has the one above it.
            compare(findChild(classRow(0), "classBound").visible, false)
            compare(findChild(classRow(1), "classBound").visible, true)
            compare(findChild(classRow(1), "classBound").formula.text, "CUT")

            // A new class below the top one takes the spare label.
            mouseClick(findChild(classRow(0), "addClass"))
            compare(list.count, 3)
            compare(classLabel(classification, 1), "Intermediate")
            tryVerify(function() { return findChild(classRow(1), "classBound").formula.text === "" }, waitBound)
            compare(findChild(classRow(2), "classBound").formula.text, "CUT")

            // Down to one class, which cannot go.
            mouseClick(findChild(classRow(2), "removeClass"))
            compare(list.count, 2)
            waitForRendering(list)
            mouseClick(findChild(classRow(1), "removeClass"))
            compare(list.count, 1)
            compare(classLabel(classification, 0), "Positive")
            tryCompare(findChild(classRow(0), "removeClass"), "enabled", false, waitBound)

            // Up to ten classes, and no more.
            while (list.count < 10) {
                var add = findChild(classRow(list.count - 1), "addClass")
                verify(add.enabled)
                mouseClick(add)
                waitForRendering(list)
            }
            for (var row = 0; row < 10; ++row)
                tryCompare(findChild(classRow(row), "addClass"), "enabled", false, waitBound)
            compare(findChild(classRow(9), "removeClass").enabled, true)
        }

        // The limit mode shows beside the limits and switches with a click, both ways: the
        // results are stale, the change is unsaved work and the file keeps it.
        function test_limitModeShownSwitchedAndStored_data() {
            return [
                {tag: "lower to upper", before: Classification.IncludeInLower, after: Classification.IncludeInUpper},
                {tag: "upper to lower", before: Classification.IncludeInUpper, after: Classification.IncludeInLower},
            ]
        }

        function test_limitModeShownSwitchedAndStored(data) {
            var evaluation = assays.qualitative(3)
            var classification = evaluation.classification
            classification.limitMode = data.before
            show(evaluation)
            // The classes are judged for the assay as it stands.
            tryCompare(classification, "stale", false, waitBound)
            evaluation.workspace.dirty = false
            // Beside the limits, where the top class has none.
            var mode = findChild(classRow(0), "limitMode")
            verify(mode.visible)
            verify(!findChild(classRow(1), "limitMode").visible)
            verify(!mode.contentItem.truncated)
            compare(mode.checked, data.before === Classification.IncludeInUpper)

            mouseClick(mode)
            compare(classification.limitMode, data.after)
            compare(mode.checked, data.after === Classification.IncludeInUpper)
            verify(classification.stale)
            tryCompare(evaluation.workspace, "dirty", true, waitBound)
            compare(assays.reloaded(evaluation).classification.limitMode, data.after)

            // The switch follows the classification, also after a click broke nothing.
            classification.limitMode = data.before
            compare(mode.checked, data.before === Classification.IncludeInUpper)
        }

        function test_limitMarkedWithItsFault_data() {
            return [
                {tag: "limits not decreasing", unassigned: [], bounds: ["10", "20"], row: 2,
                 error: "Limit bounds are not strictly decreasing."},
                {tag: "control without wells", unassigned: ["CUT"], bounds: ["CUT"], row: 1,
                 error: "No wells assigned to CUT."},
                {tag: "limits not decreasing before a readout", unassigned: [], unmeasured: ["CUT"],
                 bounds: ["10", "20"], row: 2, error: "Limit bounds are not strictly decreasing."}
            ]
        }

        // A limit that keeps the classes from being computed is marked where
        // it is typed, with the reason; the other limits are not.
        function test_limitMarkedWithItsFault(data) {
            var evaluation = assays.qualitativeAssay({samples: 3, unassigned: data.unassigned,
                                                      unmeasured: data.unmeasured || []})
            var classification = evaluation.classification
            show(evaluation)
            if (data.bounds.length > 1)
                mouseClick(findChild(classRow(1), "addClass"))
            for (var i = 0; i < data.bounds.length; ++i)
                classification.setData(classification.index(i + 1, 0), data.bounds[i], Classification.BoundTextRole)
            var mark = findChild(classRow(data.row), "boundError")
            tryCompare(mark, "text", data.error, waitBound)
            verify(mark.visible)
            compare(classification.boundsErrorString, data.error)
            compare(classification.boundsErrorRow, data.row)
            for (var row = 0; row < classification.rowCount(); ++row) {
                if (row !== data.row)
                    verify(!findChild(classRow(row), "boundError").visible, "row " + row)
            }
            // Mended, the mark goes.
            classification.setData(classification.index(data.row, 0), "1", Classification.BoundTextRole)
            tryCompare(mark, "visible", false, waitBound)
        }

        function test_limitMarkReadableOnItsRow_data() {
            return [{tag: "light", style: "Light"}, {tag: "dark", style: "Dark"}]
        }

        // The mark reads at 4.5:1 at least on the row being edited, which is
        // shaded, as on any other.
        function test_limitMarkReadableOnItsRow(data) {
            Styles.applyStyle(data.style)
            root.Material.theme = data.style === "Dark" ? Material.Dark : Material.Light
            var evaluation = assays.qualitativeAssay({samples: 3, unassigned: ["CUT"]})
            var classification = evaluation.classification
            show(evaluation)
            classification.setData(classification.index(1, 0), "CUT", Classification.BoundTextRole)
            var mark = findChild(classRow(1), "boundError")
            tryCompare(mark, "visible", true, waitBound)
            mouseMove(classRow(1), 20, 20)
            tryCompare(item("classificationRows"), "currentIndex", 1, waitBound)
            var surface = findChild(classRow(1), "rowSurface")
            var ratio = Colors.contrast(mark.color, Colors.blend(surface.color, view.Material.background))
            verify(ratio >= 4.5, data.style + ": the mark reaches only " + ratio.toFixed(2) + ":1 on its row")
        }

        // An input formula that gives the wells no value is marked under it,
        // with the reason in the user's language; mended, the mark goes.
        function test_inputFormulaMarkedWithItsFault() {
            var evaluation = assays.qualitativeAssay({samples: 3})
            var classification = evaluation.classification
            show(evaluation)
            var mark = item("inputError")
            verify(!mark.visible)
            classification.inputFormula.text = "RLU/(NEG-NEG)"
            tryCompare(mark, "text", "Divide by zero.", waitBound)
            verify(mark.visible)
            classification.inputFormula.text = "RLU/NEG"
            tryCompare(mark, "visible", false, waitBound)
        }

        function test_newLabelStopsAtTheLimit() {
            var evaluation = assays.qualitative(12)
            var labels = evaluation.classification.boundLabels
            show(evaluation)
            var choice = findChild(classRow(1), "labelChoice")
            mouseClick(findChild(classRow(1), "classLabel"))
            tryCompare(choice, "opened", true, waitBound)
            var newLabel = findChild(choice.contentItem, "newLabel")
            var reason = findChild(choice.contentItem, "labelLimitReached")
            verify(newLabel.enabled)
            verify(!reason.visible)
            while (labels.rowCount() < labels.maximumCount)
                labels.addRow(labels.rowCount())
            // The button says why it does nothing more.
            tryCompare(newLabel, "enabled", false, waitBound)
            verify(reason.visible)
            verify(reason.text.indexOf(String(labels.maximumCount)) >= 0)
            keyClick(Qt.Key_Escape)
            tryCompare(choice, "visible", false, waitBound)
        }

        function test_classLabelChosenAndRenamed() {
            var evaluation = assays.qualitative(12)
            var classification = evaluation.classification
            show(evaluation)
            var lower = classRow(1)
            var choice = findChild(lower, "labelChoice")
            mouseClick(findChild(lower, "classLabel"))
            tryCompare(choice, "opened", true, waitBound)
            // The class's own label is the one marked.
            verify(findChild(choice.contentItem, "useLabel2").checked)
            mouseClick(findChild(choice.contentItem, "useLabel1"))
            tryCompare(choice, "visible", false, waitBound)
            compare(classLabel(classification, 1), "Intermediate")

            // Renaming a label renames every class that uses it.
            mouseClick(findChild(lower, "classLabel"))
            tryCompare(choice, "opened", true, waitBound)
            mouseClick(findChild(choice.contentItem, "useLabel0"))
            tryCompare(choice, "visible", false, waitBound)
            mouseClick(findChild(lower, "classLabel"))
            tryCompare(choice, "opened", true, waitBound)
            var name = findChild(choice.contentItem, "labelName0")
            name.forceActiveFocus()
            name.selectAll()
            keyClick(Qt.Key_R)
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_C)
            keyClick(Qt.Key_T)
            keyClick(Qt.Key_Escape)
            tryCompare(choice, "visible", false, waitBound)
            compare(classLabel(classification, 0).toLowerCase(), "react")
            compare(classLabel(classification, 1).toLowerCase(), "react")
        }

        function test_currentClassFollowsThePointer() {
            show(assays.qualitative(12))
            var list = item("classificationRows")
            compare(list.currentIndex, -1)
            var lower = classRow(1)
            mouseMove(lower, lower.width / 2, lower.height / 2)
            tryCompare(list, "currentIndex", 1, waitBound)
            mouseMove(root, root.width - 5, root.height - 5)
            tryCompare(list, "currentIndex", -1, waitBound)
        }
    }
}
