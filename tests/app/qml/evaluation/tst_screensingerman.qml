import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// The set-up, readout and result screens of a quantitative assay with results,
// in German: every text they show is German (or spelled alike on purpose), no
// text id shows bare, and no view logs a warning.
Item {
    id: root
    width: 1400
    height: 1800

    Rectangle { anchors.fill: parent; color: "white" }

    Component {
        id: screenComponent
        App.WorkspaceItemScreen { width: root.width }
    }
    // The results as the window shows them at its default width (1400 pixels
    // less the tool bar and the navigation), tall enough to show every table:
    // a view scrolled as a whole, the screen at least as wide as the view.
    Component {
        id: workAreaComponent
        App.ViewScroller {
            width: 1060
            height: root.height
            contentWidth: resultsScreen.width
            contentHeight: resultsScreen.height
            readonly property alias screen: resultsScreen
            App.WorkspaceItemScreen {
                id: resultsScreen
                width: Math.max(implicitWidth, parent.parent.width)
            }
        }
    }

    // The set-up as a window of 1280 × 800 shows it: the work area beside
    // the tool bar (60) and the navigation (280); wider for a wider window.
    Component {
        id: smallWorkArea
        App.ViewScroller {
            width: 1280 - 60 - 280
            height: 800
            contentWidth: setupScreen.width
            contentHeight: setupScreen.height
            readonly property alias screen: setupScreen
            App.WorkspaceItemScreen {
                id: setupScreen
                width: Math.max(implicitWidth, parent.parent.width)
            }
        }
    }

    TestCase {
        name: "ScreensInGerman"
        when: windowShown

        property var evaluation: null

        function initTestCase() {
            assays.takeQmlWarnings()
            verify(language.use("de"))
            evaluation = assays.quantitative({standards: true, unit: "ng/ml", mode: StandardCurve.FourPLRegression})
        }

        function cleanupTestCase() {
            verify(language.use("en"))
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function test_screen_data() {
            return [{tag: "setup", items: "setupItems"}, {tag: "readout", items: "measurementItems"},
                    {tag: "results", items: "resultItems"}]
        }

        function test_screen(data) {
            var screen = createTemporaryObject(screenComponent, root,
                                               {items: evaluation.workspace[data.items]})
            verify(screen)
            var repeater = findChild(screen, "itemRepeater")
            tryVerify(function() {
                if (repeater.count === 0)
                    return false
                for (var i = 0; i < repeater.count; ++i) {
                    if (!repeater.itemAt(i) || !repeater.itemAt(i).view)
                        return false
                }
                return screen.implicitHeight > 200
            }, waitBound)
            waitForRendering(screen)
            if (data.tag === "results") {
                // The tables' %CV switches.
                var measuredCv = findChild(screen, "measuredQuantityCv")
                verify(measuredCv && measuredCv.visible, "measured quantity %CV")
                tryCompare(measuredCv, "text", "Lumineszenz %CV", waitBound)
                var concentrationCv = findChild(screen, "concentrationCv")
                verify(concentrationCv && concentrationCv.visible, "concentration %CV")
                compare(concentrationCv.text, "Konzentration %CV")
            }
            var problems = language.untranslatedIn(screen)
            verify(language.textsSeen() > 5, "texts seen: " + language.textsSeen())
            verify(problems.length === 0, problems.join("; "))
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/german-" + data.tag + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        // A scroll bar shown for good, dragged by the mouse to its far end.
        function dragToEnd(bar, flickable) {
            tryVerify(function() { return bar.contentItem.opacity > 0.5 }, waitBound, "the scroll bar shows")
            verify(bar.visible && bar.size < 1)
            var handle = bar.contentItem
            mouseDrag(handle, handle.width / 2, handle.height / 2, bar.width, 0)
            tryVerify(function() { return flickable.contentX >= flickable.contentWidth - flickable.width - 1 },
                      waitBound, flickable.contentX + " of " + (flickable.contentWidth - flickable.width))
        }

        function test_resultTablesReachable_data() {
            return [{tag: "default window", width: 1060}, {tag: "narrow window", width: 600}]
        }

        // The result tables end inside the window: a table wider than its view
        // scrolls on its own with its scroll bar in sight (below its rows), a
        // screen wider than the window likewise, so the last column is never
        // cut at the window's edge without a way to it in sight.
        function test_resultTablesReachable(data) {
            var area = createTemporaryObject(workAreaComponent, root, {width: data.width})
            verify(area)
            var screen = area.screen
            screen.items = evaluation.workspace.resultItems
            var repeater = findChild(screen, "itemRepeater")
            // Every view loaded and the screen as wide as the widest of them.
            tryVerify(function() {
                var widest = 0
                for (var i = 0; i < repeater.count; ++i) {
                    if (!repeater.itemAt(i) || !repeater.itemAt(i).view)
                        return false
                    if (repeater.itemAt(i).shown)
                        widest = Math.max(widest, repeater.itemAt(i).implicitWidth)
                }
                return repeater.count > 0 && screen.implicitHeight > 200 && screen.contentWidth === widest
            }, waitBound)
            waitForRendering(area)
            if (screen.width > area.width)
                dragToEnd(area.ScrollBar.horizontal, area)
            var wide = 0
            for (var i = 0; i < repeater.count; ++i) {
                var table = findChild(repeater.itemAt(i), "resultTable")
                if (!table || !repeater.itemAt(i).visible)
                    continue
                verify(table.mapToItem(area, table.width, 0).x <= area.width + 0.5, "table " + i + " ends in the window: " + table.mapToItem(area, table.width, 0).x + " " + table.width + " " + screen.width + " " + area.contentX + " " + repeater.itemAt(i).implicitWidth+ " " + repeater.itemAt(i).width)
                if (table.contentWidth <= table.width)
                    continue
                ++wide
                var bar = table.ScrollBar.horizontal
                if (table.contentHeight <= 400)
                    verify(bar.y >= table.contentHeight - 0.5, "the bar at " + bar.y + " covers the rows")
                // Scrolled down to the table first, as a user would.
                area.contentY = Math.max(0, Math.min(table.mapToItem(screen, 0, 0).y - 100,
                                                     area.contentHeight - area.height))
                verify(bar.mapToItem(area, 0, bar.height).y <= area.height)
                dragToEnd(bar, table)
                var titles = findChild(repeater.itemAt(i), "columnTitles")
                var last = null
                var row = titles.children[0]
                for (var c = 0; c < row.children.length; ++c) {
                    var title = row.children[c]
                    if (title.text !== undefined && title.width > 0 && (!last || title.x > last.x))
                        last = title
                }
                verify(last && last.text !== "", "the last column's title")
                var lastRight = last.mapToItem(table, last.width, 0).x
                verify(lastRight <= table.width + 0.5, "\"" + last.text + "\" ends at " + lastRight + " in " + table.width)
            }
            // German titles make the default window's tables wider than their view.
            if (data.tag === "default window")
                verify(wide >= 1)
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/german-results-" + data.width + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        // The right end of an item in the work area's coordinates.
        function rightEnd(item, area) {
            return item.mapToItem(area, item.width, 0).x
        }

        // The views of a set-up loaded, the screen as wide as the widest shown one.
        function settledSetup(screen) {
            var repeater = findChild(screen, "itemRepeater")
            tryVerify(function() {
                var widest = 0
                for (var i = 0; i < repeater.count; ++i) {
                    if (!repeater.itemAt(i) || !repeater.itemAt(i).view)
                        return false
                    if (repeater.itemAt(i).shown)
                        widest = Math.max(widest, repeater.itemAt(i).implicitWidth)
                }
                return repeater.count > 0 && screen.implicitHeight > 200 && screen.contentWidth === widest
            }, waitBound)
            var widths = []
            for (var r = 0; r < repeater.count; ++r)
                widths.push(repeater.itemAt(r).implicitWidth)
            return widths
        }

        function test_kineticSetupFitsASmallWindow_data() {
            return [{tag: "luminescence", absorbance: false}, {tag: "absorbance", absorbance: true}]
        }

        // A kinetic series' settings, interval, duration and the readouts it
        // takes at most, stay inside a window of 1280 × 800 in German.
        function test_kineticSetupFitsASmallWindow(data) {
            var workflow = assays.kinetic(data.absorbance, 1)
            workflow.workflowType = Workspace.Kinetic
            var area = createTemporaryObject(smallWorkArea, root)
            verify(area)
            var screen = area.screen
            screen.items = workflow.workspace.setupItems
            var widths = settledSetup(screen)
            waitForRendering(area)
            var maximum = findChild(screen, "kineticMaximumReadouts")
            verify(maximum && maximum.visible, "the series' settings show")
            verify(screen.width <= area.width + 0.5,
                   "the set-up is " + screen.width + " wide in " + area.width + " (views: " + widths.join(", ") + ")")
            verify(rightEnd(maximum, area) <= area.width + 0.5, "the series' settings end at " + rightEnd(maximum, area))
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/german-kinetic-setup-" + data.tag + "-1280.png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }

        // At 1280 × 800 in German the set-up fits beside the navigation: no
        // part of it lies past the window's edge, the view options, the
        // standards' panel and the unit list's title among them.
        function test_setupFitsASmallWindow() {
            var area = createTemporaryObject(smallWorkArea, root)
            verify(area)
            var screen = area.screen
            screen.items = evaluation.workspace.setupItems
            var repeater = findChild(screen, "itemRepeater")
            tryVerify(function() {
                for (var i = 0; i < repeater.count; ++i) {
                    if (!repeater.itemAt(i) || !repeater.itemAt(i).view)
                        return false
                }
                return repeater.count > 0 && screen.implicitHeight > 200
            }, waitBound)
            // The standards chosen for laying out: their panel shows beside the plate.
            var collection = assays.plateCollection(evaluation)
            collection.currentTable = collection.standards
            collection.mode = PlateCollection.AssignmentMode
            var panel = findChild(screen, "dataTable")
            verify(panel)
            tryCompare(panel, "visible", true, waitBound)
            tryVerify(function() {
                var widest = 0
                for (var i = 0; i < repeater.count; ++i) {
                    if (repeater.itemAt(i).shown)
                        widest = Math.max(widest, repeater.itemAt(i).implicitWidth)
                }
                return screen.contentWidth === widest
            }, waitBound)
            waitForRendering(area)
            var widths = []
            for (var r = 0; r < repeater.count; ++r)
                widths.push(repeater.itemAt(r).implicitWidth)
            verify(screen.width <= area.width + 0.5,
                   "the set-up is " + screen.width + " wide in " + area.width + " (views: " + widths.join(", ") + ")")
            var options = findChild(screen, "viewOptions")
            verify(options && options.visible)
            verify(rightEnd(options, area) <= area.width + 0.5, "the view options end at " + rightEnd(options, area))
            verify(rightEnd(panel, area) <= area.width + 0.5, "the standards' panel ends at " + rightEnd(panel, area))

            // The unit list opens with its title in sight.
            var rows = findChild(panel, "tableRows")
            rows.forceLayout()
            var unit = findChild(rows.itemAtIndex(0), "unitField")
            verify(unit && unit.visible)
            area.contentY = Math.max(0, Math.min(unit.mapToItem(screen, 0, 0).y - 300,
                                                 area.contentHeight - area.height))
            mouseClick(unit)
            var menu = findChild(unit, "suggestions")
            tryCompare(menu, "opened", true, waitBound)
            var title = findChild(menu.contentItem, "suggestionsTitle")
            verify(title, "the list's title")
            tryVerify(function() { return title.width > 0 }, waitBound)
            verify(title.implicitWidth <= title.width + 0.5, "the title \"" + title.text + "\" is cut: "
                   + title.implicitWidth + " in " + title.width)
            verify(rightEnd(title, area) <= area.width + 0.5, "the list's title ends at " + rightEnd(title, area))
            // The window as a whole, the list over it included.
            waitForRendering(root)
            var saved = false
            verify(root.Window.contentItem.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/german-setup-1280.png")
            }))
            tryVerify(function() { return saved }, waitBound)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false, waitBound)
        }

        // Every shown item under `item` that lies past the work area's left or right edge,
        // described with the items it lies in; what a clipping item cuts or scrolls is its
        // own to show. The view options buttons met on the way are collected in `options`.
        function pastTheEdge(item, area, found, options) {
            // A Material shadow is drawn from a source larger than its control.
            if (!item.visible || item.opacity === 0 || /^(ElevationEffect|QQuickShaderEffect)/.test(String(item)))
                return
            if (item.objectName === "viewOptions")
                options.push(item)
            if (item.width > 0 && item.height > 0) {
                var left = item.mapToItem(area, 0, 0).x
                var right = item.mapToItem(area, item.width, 0).x
                // A text wider than its own box runs over whatever stands beside it.
                // (A text item: a label or a control's text; an input scrolls its text within.)
                var isText = item.lineCount !== undefined && item.elide !== undefined && item.cursorPosition === undefined
                var overflows = isText && item.contentWidth > item.width + 0.5
                if (left < -0.5 || right > area.width + 0.5 || overflows) {
                    var chain = []
                    for (var p = item; p && p !== area; p = p.parent)
                        chain.push(p.objectName || p.text || p.placeholderText || String(p))
                    found.push(chain.join(" in ") + " at " + Math.round(left) + ".." + Math.round(right)
                               + (overflows ? " (its text " + Math.round(item.contentWidth) + " wide)" : ""))
                }
            }
            if (item.clip)
                return
            for (var i = 0; i < item.children.length; ++i)
                pastTheEdge(item.children[i], area, found, options)
        }

        // An item of an assay's workspace with everything its set-up offers in sight: the
        // view options' switches on, a logo being chosen, a custom rule.
        function assayShowingAll(kind) {
            var item = null
            if (kind === "absorbance") {
                item = assays.kinetic(true, 1)
                item.visibility.multipleWavelengths = true
                item.visibility.autoMode = true
                item.multipleSignalWavelengths = true
            } else {
                item = kind === "qualitative" ? assays.qualitative(12)
                    : assays.quantitative({standards: true, unit: "ng/ml", mode: StandardCurve.FourPLRegression})
                var workflow = assays.readerWorkflow(item)
                workflow.visibility.customIntegrationTime = true
                workflow.visibility.autoMode = true
                workflow.integrationTimePreset = Kelvor96Workflow.Custom
                item.visibility.extrapolationLimit = true
                item.visibility.predefinedCurve = true
                assays.addRule(assays.plateValidation(item), "Every well read in time",
                               "1 < 2")
            }
            assays.protocolHeader(item).setLogo(assays.fileToChoose("wide-logo.png", "png:480x120"))
            return item
        }

        function test_setupWithinTheWindow_data() {
            // The two longest languages in a window of 1280 × 800, the longest at the program's
            // own size: the work area beside the tool bar and the navigation.
            return [
                {tag: "quantitative, de, 1280", kind: "quantitative", lang: "de", width: 940},
                {tag: "qualitative, de, 1280", kind: "qualitative", lang: "de", width: 940},
                {tag: "absorbance, de, 1280", kind: "absorbance", lang: "de", width: 940},
                {tag: "quantitative, fr, 1280", kind: "quantitative", lang: "fr", width: 940},
                {tag: "absorbance, fr, 1280", kind: "absorbance", lang: "fr", width: 940},
                {tag: "quantitative, de, 1400", kind: "quantitative", lang: "de", width: 1060},
            ]
        }

        // Each set-up section lies within the width the window gives it, in the longest
        // languages, at 1280 × 800 and at the window's own size: the protocol header with
        // its logo, the readout settings with automatic mode, the evaluation with its
        // classification, plate validation and the plate's layout. The view options open
        // within it too.
        function test_setupWithinTheWindow(data) {
            verify(language.use(data.lang))
            try {
                setupWithinTheWindow(data)
            } finally {
                verify(language.use("de"))
            }
        }

        function setupWithinTheWindow(data) {
            var item = assayShowingAll(data.kind)
            var header = assays.protocolHeader(item)
            tryVerify(function() { return header.hasLogo }, waitBound)
            var area = createTemporaryObject(smallWorkArea, root, {width: data.width})
            verify(area)
            var screen = area.screen
            screen.items = item.workspace.setupItems
            var widths = settledSetup(screen)
            waitForRendering(area)
            verify(screen.width <= area.width + 0.5,
                   "the set-up is " + screen.width + " wide in " + area.width + " (views: " + widths.join(", ") + ")")
            var found = []
            var options = []
            pastTheEdge(screen, area, found, options)
            verify(found.length === 0, found.join("; "))
            verify(findChild(screen, "autoModeSettings").visible, "automatic mode shows")
            verify(options.length >= (data.kind === "absorbance" ? 1 : 2), options.length + " view options")

            // Each view options button opens its switches within the window.
            for (var o = 0; o < options.length; ++o) {
                var button = options[o]
                mouseClick(button)
                var popup = null
                tryVerify(function() {
                    for (var c = 0; c < button.data.length; ++c) {
                        if (button.data[c].opened !== undefined)
                            popup = button.data[c]
                    }
                    return popup === null || popup.opened
                }, waitBound)
                if (popup) {
                    var inside = []
                    var content = popup.contentItem
                    waitForRendering(content)
                    pastTheEdge(content, area, inside, [])
                    verify(inside.length === 0, "view options " + o + ": " + inside.join("; "))
                    popup.close()
                    tryCompare(popup, "visible", false, waitBound)
                }
            }
            var saved = false
            verify(root.grabToImage(function(result) {
                saved = result.saveToFile(screenshotDir + "/setup-" + data.kind + "-" + data.lang + "-"
                                          + (data.width + 340) + ".png")
            }))
            tryVerify(function() { return saved }, waitBound)
        }
    }
}
