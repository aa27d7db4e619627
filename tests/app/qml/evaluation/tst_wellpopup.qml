import QtQuick 2.15
import QtTest 1.15
import Zelvat.Infrastructure 1.0
import "qrc:/app" as App

// A result well's pop-up shows the concentration of the current fit.
Item {
    id: root
    width: 1000
    height: 700

    Component {
        id: resultPlate
        App.ResultPlate { width: root.width }
    }

    TestCase {
        name: "WellPopup"
        when: windowShown

        function initTestCase() {
            assays.takeQmlWarnings()
        }

        function cleanup() {
            compare(assays.takeQmlWarnings(), [])
        }

        function test_concentrationFollowsTheFit() {
            // Six standards in duplicate (wells 0..11), one sample in well 12 reading 1.5.
            var evaluation = assays.quantitative({standards: true, mode: StandardCurve.NaturalSplineInterpolation})
            var workflow = assays.readerWorkflow(evaluation)
            var view = createTemporaryObject(resultPlate, root, {workflow: workflow})
            var grid = findChild(findChild(view, "resultPlate"), "plateGrid")
            tryVerify(function() { return grid.children.length > 12 }, waitBound)
            var well = grid.children[12]
            var popup = findChild(well, "wellInfo")
            verify(popup)
            var curve = evaluation.standardCurve
            var wells = workflow.plate.layout.model
            // The pop-up, opened on the well, shows what the table and the
            // export show: the well's concentration of the current fit.
            var check = function() {
                tryCompare(curve, "stale", false, waitBound)
                var expected = wells.data(wells.index(12, 0), DataRoles.ConcentrationRole)
                verify(expected > 0)
                waitForRendering(view)
                mouseClick(well)
                tryCompare(popup, "opened", true, waitBound)
                verify(Math.abs(parseFloat(popup.concentrationValue) - expected) < 0.0015,
                       popup.concentrationValue + " instead of " + expected)
                keyClick(Qt.Key_Escape)
                tryCompare(popup, "visible", false, waitBound)
                return popup.concentrationValue
            }
            var spline = check()
            // A refit: the fourth standard (8 ng/ml, reading 1.3) said to be 9,
            // fitted as 4PL; the sample's reading lies next to it.
            var standards = assays.plateCollection(evaluation).standards
            standards.setData(standards.index(3, 0), 9, DataRoles.KnownConcentrationRole)
            curve.fittingMode = StandardCurve.FourPLRegression
            tryVerify(function() {
                return Math.abs(wells.data(wells.index(12, 0), DataRoles.ConcentrationRole) - parseFloat(spline)) > 1e-6
            }, waitBound)
            verify(check() !== spline)
        }
    }
}
