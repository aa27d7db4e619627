import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import Zelvat.Controls 1.0
import Theme 1.0
import "qrc:/app" as App
import "qrc:/app/styles/Styles.js" as Styles

// The plate set-up and the readout settings on real workspaces: the
// duplication pattern of each table, typing and pasting down a table, the
// standards left out of a fit, the unit's suggestions and the custom
// integration time.
Item {
    id: root
    width: 1000
    height: 900
    Rectangle { anchors.fill: parent; color: root.Material.background }
    App.EditEnder { id: ender }

    Component {
        id: plateSetup
        App.PlateCollectionSetup { width: root.width }
    }
    Component {
        id: readoutSettings
        App.Kelvor96WorkflowSetupItem { width: root.width }
    }

    TestCase {
        name: "PlateSetup"
        when: windowShown

        property var collection: null

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        // The views log no warning on any path.
        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function typeText(text) {
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function item(view, name) {
            var found = findChild(view, name)
            verify(found, name)
            return found
        }

        function showSetup(table) {
            collection = assays.plateCollection(assays.quantitative({standards: true}))
            verify(collection)
            var view = createTemporaryObject(plateSetup, root, {workspaceItem: collection})
            verify(view)
            collection.currentTable = table === "samples" ? collection.samples : collection.standards
            collection.mode = PlateCollection.AssignmentMode
            waitForRendering(view)
            return view
        }

        // Opens the chooser and clicks its circle of (columns, rows).
        function choosePattern(view, columns, rows) {
            var field = item(view, "duplicationPattern")
            mouseClick(field)
            var grid = item(view, "patternGrid")
            tryVerify(function() { return grid.width > 0 && grid.visible }, waitBound)
            waitForRendering(grid)
            mouseClick(grid, (columns - 0.5) * grid.width / 12, (rows - 0.5) * grid.height / 8)
            tryCompare(item(view, "patternChooser"), "visible", false, waitBound)
        }

        function rowDelegates(view) {
            var list = findChild(item(view, "dataTable"), "tableRows")
            verify(list)
            list.forceLayout()
            var rows = []
            for (var i = 0; i < list.count; ++i)
                rows.push(list.itemAtIndex(i))
            return rows
        }

        // The list scrolls the row typed in towards its middle, the rows
        // above it out of sight, and takes a while on a busy machine: a click
        // waits until its target rests in view, where it would otherwise hit
        // what lies above the list, or the row on its way.
        function clickInSight(view, target) {
            var list = findChild(item(view, "dataTable"), "tableRows")
            var last = NaN
            tryVerify(function() {
                var y = target.mapToItem(list, 0, 0).y
                var rests = y === last
                last = y
                return rests && y >= 0 && y + target.height <= list.height
            }, waitBound)
            mouseClick(target)
        }

        // A well clicked on the plate highlights its sample's row, which the table scrolls
        // to its centre however far down it lies, or into sight at the table's ends.
        function test_highlightedRowScrolledToTheCentre_data() {
            return [
                {tag: "far down", wells: [25], centred: true},
                {tag: "the last row", wells: [39], centred: false},
                {tag: "back up after one far down", wells: [30, 1], centred: false},
                {tag: "from one far row to another", wells: [37, 20], centred: true},
            ]
        }

        function test_highlightedRowScrolledToTheCentre(data) {
            collection = assays.plateCollection(assays.kineticAssay(1, 40))
            verify(collection)
            var view = createTemporaryObject(plateSetup, root, {workspaceItem: collection})
            collection.currentTable = collection.samples
            collection.mode = PlateCollection.AssignmentMode
            compare(collection.samples.rowCount(), 40)
            var list = findChild(item(view, "dataTable"), "tableRows")
            var grid = item(view, "plateGrid")
            tryVerify(function() { return list.height > 0 && grid.width > 0 }, waitBound)
            // The table is longer than the list shows.
            verify(list.contentHeight > 2 * list.height)

            var well = -1
            for (var i = 0; i < data.wells.length; ++i) {
                well = data.wells[i]
                mouseClick(grid, (well % 12 + 0.5) * grid.cellWidth, (Math.floor(well / 12) + 0.5) * grid.cellHeight)
                // The well's sample is row `well` of the table.
                compare(collection.samples.findOne(true, DataRoles.HighlightedRole), well)
            }
            var last = NaN
            var row = null
            tryVerify(function() {
                row = list.itemAtIndex(well)
                if (!row)
                    return false
                var y = row.mapToItem(list, 0, 0).y
                var rests = y === last
                last = y
                return rests && y >= 0 && y + row.height <= list.height
            }, waitBound)
            if (data.centred) {
                var centre = row.mapToItem(list, 0, row.height / 2).y
                verify(Math.abs(centre - list.height / 2) <= row.height, "row centre " + centre + " of " + list.height)
            }
        }

        function test_patternFollowsTheCurrentTable() {
            var view = showSetup("standards")
            var field = item(view, "duplicationPattern")
            var plate = item(view, "layoutPlate")
            compare(field.text, "1 x 1")
            choosePattern(view, 2, 1)
            compare(field.text, "2 x 1")
            compare(collection.assignmentDuplicates, Qt.point(2, 1))
            compare(plate.dupesX, 2)
            // Another table: its own pattern, in the field and for the drag.
            collection.currentTable = collection.samples
            tryCompare(field, "text", "1 x 1", waitBound)
            compare(plate.dupesX, 1)
            // 2 × 1 chosen again takes effect again.
            choosePattern(view, 2, 1)
            compare(collection.assignmentDuplicates, Qt.point(2, 1))
            compare(field.text, "2 x 1")
            collection.currentTable = collection.standards
            tryCompare(field, "text", "2 x 1", waitBound)
            // A new workspace in the same view (a file opened): its pattern.
            var other = assays.plateCollection(assays.quantitative({}))
            other.currentTable = other.standards
            other.mode = PlateCollection.AssignmentMode
            view.workspaceItem = other
            tryCompare(field, "text", "1 x 1", waitBound)
            compare(plate.dupesX, 1)
        }

        function test_enterMovesToTheNextRow_data() {
            return [{tag: "Return", key: Qt.Key_Return}, {tag: "Enter", key: Qt.Key_Enter}]
        }

        function test_enterMovesToTheNextRow(data) {
            var view = showSetup("standards")
            var rows = rowDelegates(view)
            var first = findChild(rows[0], "concentrationField")
            mouseClick(first)
            tryVerify(function() { return first.activeFocus }, waitBound)
            var entries = ["1000", "300", "100"]
            for (var i = 0; i < entries.length; ++i) {
                typeText(entries[i])
                keyClick(data.key)
            }
            var table = collection.standards
            compare(table.data(table.index(0, 0), DataRoles.KnownConcentrationRole), 1000)
            compare(table.data(table.index(1, 0), DataRoles.KnownConcentrationRole), 300)
            compare(table.data(table.index(2, 0), DataRoles.KnownConcentrationRole), 100)
            // The cursor waits in the next row's field.
            rows = rowDelegates(view)
            verify(rows.length >= 4)
            tryVerify(function() { return findChild(rows[3], "concentrationField").activeFocus }, waitBound)
        }

        function test_pasteFillsConsecutiveRows() {
            var view = showSetup("samples")
            var table = collection.samples
            table.appendOneRow()
            table.appendOneRow()
            var before = table.rowCount()
            var rows = rowDelegates(view)
            // Into the second-to-last row: it, the last and one more row.
            var start = rows.length - 2
            var field = findChild(rows[start], "nameField")
            mouseClick(field)
            tryVerify(function() { return field.activeFocus }, waitBound)
            Clipboard.text = "  Alpha\nBeta\r\nGamma  \n"
            keySequence(StandardKey.Paste)
            compare(table.rowCount(), before + 1)
            compare(table.data(table.index(start, 0), DataRoles.LongNameRole), "Alpha")
            compare(table.data(table.index(start + 1, 0), DataRoles.LongNameRole), "Beta")
            compare(table.data(table.index(start + 2, 0), DataRoles.LongNameRole), "Gamma")
        }

        // A typed concentration or dilution is read at the magnitude meant once
        // the edit ends, or refused under its row; nothing is stored while it is
        // typed, and a refused text leaves the row as it was, no value included.
        function test_typedNumber_data() {
            var concentration = {table: "standards", field: "concentrationField", role: DataRoles.KnownConcentrationRole}
            var dilution = {table: "samples", field: "dilutionField", role: DataRoles.DilutionFactorRole}
            var rows = [
                {tag: "thousands", kind: concentration, typed: "1,000", end: "Return", stored: 1000},
                {tag: "thousands and decimals", kind: concentration, typed: "1,000.5", end: "Tab", stored: 1000.5},
                {tag: "comma that cannot group", kind: concentration, typed: "2,5", end: "click", stored: 2.5},
                {tag: "leading zero group", kind: concentration, typed: "0,500", end: "Return", stored: 0.5},
                {tag: "both marks refused", kind: concentration, typed: "1.000,5", end: "Return", refused: true},
                {tag: "letters refused", kind: concentration, typed: "5x", end: "Tab", refused: true},
                {tag: "space group refused into a new row", kind: concentration, newRow: true, typed: "1 000",
                 end: "Return", refused: true},
                {tag: "points as groups refused into a new row", kind: concentration, newRow: true,
                 typed: "1.000.000", end: "click", refused: true},
                {tag: "dilution thousands", kind: dilution, typed: "1,000,000", end: "Tab", stored: 1000000},
                {tag: "dilution leading zero group", kind: dilution, typed: "0,25", end: "click", stored: 0.25},
                {tag: "dilution space group refused", kind: dilution, typed: "25 000", end: "Return", refused: true},
                {tag: "dilution letters refused", kind: dilution, typed: "5x", end: "click", refused: true},
                {tag: "dilution negative refused", kind: dilution, typed: "-5", end: "Tab", refused: true},
            ]
            return rows
        }

        function test_typedNumber(data) {
            var view = showSetup(data.kind.table)
            var table = data.kind.table === "samples" ? collection.samples : collection.standards
            // A second row to click into.
            while (table.rowCount() < 2)
                table.appendOneRow()
            if (data.newRow)
                table.appendOneRow()
            var rows = rowDelegates(view)
            var row = data.newRow ? rows.length - 1 : 0
            var stored = function() { return table.data(table.index(row, 0), data.kind.role) }
            var before = stored()
            if (data.newRow)
                compare(before, undefined)
            var field = findChild(rows[row], data.kind.field)
            verify(field && field.visible, data.kind.field)
            field.forceActiveFocus()
            tryVerify(function() { return field.activeFocus }, waitBound)
            field.selectAll()
            typeText(data.typed)
            compare(field.refusal !== "", data.refused === true)
            compare(stored(), before)
            if (data.end === "Return")
                keyClick(Qt.Key_Return)
            else if (data.end === "Tab")
                keyClick(Qt.Key_Tab)
            else // the row above, where the tip of a refused text stands
                clickInSight(view, findChild(rows[row === 0 ? 1 : row - 1], data.kind.field))
            if (data.end !== "Return" || data.kind.table === "standards")
                tryVerify(function() { return !field.activeFocus }, waitBound)
            compare(stored(), data.refused ? before : data.stored)
            // The row shows what is stored and, under it, why a text was refused.
            var reason = findChild(rows[row], "numberRefusal")
            compare(reason.visible, data.refused === true)
            compare(field.text, data.refused ? (before === undefined ? "" : String(before)) : String(data.stored))
        }

        // A dilution typed for every sample is stored by Apply only: while it is typed nothing
        // of the workspace is left to lose, as it is while a sample's own dilution is typed.
        function test_dilutionForAllIsNoWorkUntilApplied() {
            var view = showSetup("samples")
            var table = collection.samples
            while (table.rowCount() < 2)
                table.appendOneRow()
            var rows = rowDelegates(view)
            var forAll = item(view, "allDilutionField")
            forAll.forceActiveFocus()
            tryVerify(function() { return forAll.activeFocus }, waitBound)
            forAll.selectAll()
            typeText("4")
            compare(ender.pending, false)
            compare(ender.end(), true)
            compare(table.data(table.index(0, 0), DataRoles.DilutionFactorRole), 1)

            var own = findChild(rows[0], "dilutionField")
            own.forceActiveFocus()
            tryVerify(function() { return own.activeFocus }, waitBound)
            own.selectAll()
            typeText("3")
            compare(ender.pending, true)
            compare(ender.end(), true)
            compare(table.data(table.index(0, 0), DataRoles.DilutionFactorRole), 3)

            mouseClick(item(view, "applyDilution"))
            compare(table.data(table.index(0, 0), DataRoles.DilutionFactorRole), 4)
            compare(table.data(table.index(1, 0), DataRoles.DilutionFactorRole), 4)
        }

        function test_pastedStandardsKeepWhatTheFieldRefuses() {
            var view = showSetup("standards")
            var table = collection.standards
            var rows = rowDelegates(view)
            var field = findChild(rows[0], "concentrationField")
            mouseClick(field)
            typeText("5")
            Clipboard.text = "10\nabc\n30"
            keySequence(StandardKey.Paste)
            compare(table.data(table.index(0, 0), DataRoles.KnownConcentrationRole), 10)
            // The line the field refuses leaves the row as it was.
            compare(table.data(table.index(1, 0), DataRoles.KnownConcentrationRole), 2)
            compare(table.data(table.index(2, 0), DataRoles.KnownConcentrationRole), 30)
        }

        // Standards at 0 and -10 under each fitting method: the marks name
        // exactly the standards that method leaves out, with its reason.
        function test_leftOutOfTheFit_data() {
            var logistic = "Left out of the fit: a logistic fit takes no negative concentrations."
            return [
                {tag: "point to point", mode: StandardCurve.PointToPoint, zero: "", negative: ""},
                {tag: "linear", mode: StandardCurve.LinearRegression, zero: "", negative: ""},
                {tag: "4PL", mode: StandardCurve.FourPLRegression, zero: "", negative: logistic},
                {tag: "5PL", mode: StandardCurve.FivePLRegression, zero: "", negative: logistic},
                {tag: "quadratic", mode: StandardCurve.QuadraticRegression, zero: "", negative: ""},
                {tag: "cubic", mode: StandardCurve.CubicRegression, zero: "", negative: ""},
                {tag: "natural spline", mode: StandardCurve.NaturalSplineInterpolation, zero: "", negative: ""},
            ]
        }

        function test_leftOutOfTheFit(data) {
            var view = showSetup("standards")
            var table = collection.standards
            var curve = collection.standardCurve
            verify(curve)
            // The other way first, so that the marks have to follow the change.
            curve.fittingMode = data.negative === "" ? StandardCurve.FourPLRegression : StandardCurve.LinearRegression
            table.setData(table.index(1, 0), 0, DataRoles.KnownConcentrationRole)
            table.setData(table.index(2, 0), -10, DataRoles.KnownConcentrationRole)
            var rows = rowDelegates(view)
            var marks = [item(rows[0], "leftOutOfFit"), item(rows[1], "leftOutOfFit"), item(rows[2], "leftOutOfFit")]
            tryCompare(marks[2], "visible", data.negative === "", waitBound)
            curve.fittingMode = data.mode
            tryCompare(marks[2], "reason", data.negative, waitBound)
            compare(marks[2].visible, data.negative !== "")
            compare(marks[1].reason, data.zero)
            compare(marks[1].visible, data.zero !== "")
            compare(marks[0].visible, false)
            // A row with the mark keeps a number field as wide as the others,
            // once the rows are laid out again for the marks.
            waitForRendering(view)
            for (var r = 1; r < 3; ++r) {
                compare(item(rows[r], "concentrationField").width, item(rows[0], "concentrationField").width,
                        "row " + r)
            }
            if (data.mode === StandardCurve.FourPLRegression) {
                // A picture in the program's dark style, the reason's tool tip shown.
                Styles.applyStyle("Dark")
                root.Material.theme = Material.Dark
                marks[2].ToolTip.visible = true
                waitForRendering(view)
                var saved = false
                verify(view.grabToImage(function(result) {
                    saved = result.saveToFile(screenshotDir + "/standards-left-out.png")
                }))
                tryVerify(function() { return saved }, waitBound)
                root.Material.theme = Material.Light
                Styles.applyStyle("Light")
            }
        }

        // The standards' unit field with its first row near the window's
        // bottom, where the list of suggestions has no room below it.
        function unitFieldNearTheBottom() {
            var view = showSetup("standards")
            var field = item(rowDelegates(view)[0], "unitField")
            var bottom = field.mapToItem(root, 0, field.height).y
            view.y += root.height - 30 - bottom
            waitForRendering(view)
            return {view: view, field: field, menu: item(field, "suggestions")}
        }

        function openSuggestions(unit) {
            mouseClick(unit.field)
            tryVerify(function() { return unit.field.activeFocus }, waitBound)
            tryCompare(unit.menu, "opened", true, waitBound)
        }

        function test_unitSuggestionsBesideTheField() {
            var unit = unitFieldNearTheBottom()
            openSuggestions(unit)
            var field = unit.field.mapToItem(root, 0, 0)
            var menu = unit.menu.contentItem.mapToItem(root, 0, 0)
            var menuTop = menu.y - unit.menu.topPadding
            var menuBottom = menuTop + unit.menu.height
            verify(menuBottom <= field.y || menuTop >= field.y + unit.field.height,
                   "the list (" + menuTop + ".." + menuBottom + ") covers its field at " + field.y)
            verify(menuTop >= 0 && menuBottom <= root.height)
        }

        // What is typed is stored, whatever suggestion lies under the pointer;
        // Return closes the list.
        function test_typedUnitIsStored() {
            var unit = unitFieldNearTheBottom()
            openSuggestions(unit)
            var hovered = item(unit.menu.contentItem, "suggestion1")
            mouseMove(hovered, hovered.width / 2, hovered.height / 2)
            unit.field.selectAll()
            typeText("ng/ml")
            keyClick(Qt.Key_Return)
            var table = collection.standards
            compare(table.data(table.index(0, 0), DataRoles.ConcentrationUnitRole), "ng/ml")
            tryCompare(unit.menu, "visible", false, waitBound)
        }

        function test_chosenSuggestionIsStored() {
            var unit = unitFieldNearTheBottom()
            openSuggestions(unit)
            var choice = item(unit.menu.contentItem, "suggestion3")
            mouseClick(choice)
            var table = collection.standards
            compare(table.data(table.index(0, 0), DataRoles.ConcentrationUnitRole), "pg/ml")
            tryCompare(unit.menu, "visible", false, waitBound)
        }

        function test_unitSuggestionsClose_data() {
            return [{tag: "Escape"}, {tag: "click outside"}, {tag: "view hidden"}]
        }

        function test_unitSuggestionsClose(data) {
            var unit = unitFieldNearTheBottom()
            openSuggestions(unit)
            if (data.tag === "Escape")
                keyClick(Qt.Key_Escape)
            else if (data.tag === "click outside")
                mouseClick(root, 5, 5)
            else
                unit.view.visible = false
            tryCompare(unit.menu, "visible", false, waitBound)
        }

        function test_customIntegrationTime_data() {
            return [
                {tag: "zero", typed: "0", used: 5, refused: true},
                {tag: "too long", typed: "99999", used: 5, refused: true},
                {tag: "negative", typed: "-5", used: 5, refused: true},
                {tag: "in range", typed: "7.5", used: 7.5, refused: false},
                // An emptied field shows the time in use again, and refuses nothing.
                {tag: "emptied", typed: "", used: 5, refused: false},
            ]
        }

        function test_customIntegrationTime(data) {
            var workflow = assays.readerWorkflow(assays.quantitative({}))
            var view = createTemporaryObject(readoutSettings, root, {workspaceItem: workflow})
            var presets = item(view, "integrationPresets")
            // Custom is offered in the window where the view options ask for it.
            compare(presets.model.length, 3)
            workflow.visibility.customIntegrationTime = true
            compare(presets.model.length, 4)
            workflow.integrationTimePreset = Kelvor96Workflow.Custom
            workflow.integrationTime = 5
            var field = item(view, "customIntegrationTime")
            tryCompare(field, "visible", true, waitBound)
            compare(field.text, "5")
            mouseClick(field)
            field.selectAll()
            if (data.typed === "")
                keyClick(Qt.Key_Backspace)
            typeText(data.typed)
            keyClick(Qt.Key_Return)
            compare(workflow.integrationTime, data.used)
            // The field shows what is used; a refused entry says why.
            compare(field.text, data.used === 5 ? "5" : "7.5")
            var refusal = item(view, "integrationTimeRefusal")
            compare(refusal.visible, data.refused)
            if (data.refused) {
                compare(refusal.text, "Not applied: the integration time must lie between 0.001 s and 4294.967 s.")
                // On a line of its own under the field, wrapped in a narrow view no
                // wider than the settings above it.
                tryVerify(function() {
                    return refusal.mapToItem(view, 0, 0).y >= field.mapToItem(view, 0, field.height).y
                }, waitBound, "the reason stands beside the field")
                compare(refusal.wrapMode, Text.Wrap)
                view.width = 600
                waitForRendering(view)
                var row = presets.parent
                var end = refusal.mapToItem(view, refusal.width, 0).x
                verify(end <= row.mapToItem(view, row.width, 0).x + 1, "the reason ends at " + end)
            }
        }

        // "+" on the bar adds a label with a name, chosen for laying out, its
        // name ready to be typed over.
        function test_addedLabelIsNamedAndChosen() {
            collection = assays.plateCollection(assays.quantitative({}))
            var view = createTemporaryObject(plateSetup, root, {workspaceItem: collection})
            verify(view)
            waitForRendering(view)
            mouseClick(item(view, "addCustomLabel"))
            tryCompare(collection, "mode", PlateCollection.AssignmentMode, waitBound)
            verify(collection.currentTable)
            compare(collection.currentTable.name, "Label 1")
            compare(collection.currentTable.shortName, "L1")
            var panel = item(view, "dataTable")
            tryCompare(item(panel, "tabTitle"), "text", "Label 1", waitBound)
            var name = item(panel, "customLabelName")
            tryCompare(name, "activeFocus", true, waitBound)
            compare(name.selectedText, "Label 1")
            var chosen = null
            for (var i = 0; i < 20; ++i) {
                var choice = findChild(view, "tableChoice" + i)
                if (choice && choice.text === "Label 1")
                    chosen = choice
            }
            verify(chosen, "the label's button on the bar")
            verify(chosen.checked)
            keyClick(Qt.Key_Escape)
        }

        function contrastOf(a, b) {
            return Colors.contrast(a, b)
        }

        // The refusal under the integration time and the sample panel's title
        // read at 4.5:1 at least in both styles.
        function test_textsReadInBothStyles_data() {
            return [{tag: "Light", style: "Light", theme: Material.Light},
                    {tag: "Dark", style: "Dark", theme: Material.Dark}]
        }

        function test_textsReadInBothStyles(data) {
            Styles.applyStyle(data.style)
            root.Material.theme = data.theme
            try {
                var workflow = assays.readerWorkflow(assays.quantitative({}))
                var settings = createTemporaryObject(readoutSettings, root, {workspaceItem: workflow})
                workflow.integrationTimePreset = Kelvor96Workflow.Custom
                var field = item(settings, "customIntegrationTime")
                tryCompare(field, "visible", true, waitBound)
                mouseClick(field)
                field.selectAll()
                typeText("0")
                keyClick(Qt.Key_Return)
                var refusal = item(settings, "integrationTimeRefusal")
                verify(refusal.visible)
                var ratio = contrastOf(refusal.color, root.Material.background)
                verify(ratio >= 4.5, "the refusal reaches " + ratio.toFixed(2) + ":1")
                settings.destroy()

                var view = showSetup("samples")
                var panel = item(view, "dataTable")
                var title = item(panel, "tabTitle")
                compare(title.text, collection.samples.name)
                ratio = contrastOf(title.color, panel.color)
                verify(ratio >= 4.5, "the title reaches " + ratio.toFixed(2) + ":1 on " + panel.color)
            } finally {
                Styles.applyStyle("Light")
                root.Material.theme = Material.Light
            }
        }
    }
}
