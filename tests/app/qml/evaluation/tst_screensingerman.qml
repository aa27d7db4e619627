import QtQuick 2.15
import QtQuick.Controls 2.15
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
            }, 10000)
            waitForRendering(screen)
            if (data.tag === "results") {
                // The tables' %CV switches.
                var measuredCv = findChild(screen, "measuredQuantityCv")
                verify(measuredCv && measuredCv.visible, "measured quantity %CV")
                tryCompare(measuredCv, "text", "Lumineszenz %CV")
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
            tryVerify(function() { return saved })
        }
    }
}
