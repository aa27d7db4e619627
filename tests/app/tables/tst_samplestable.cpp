/*
 * Tests the samples table model against a small plate whose standard curve has a known shape, so
 * every expected concentration can be worked out by hand. `CurvePlate` builds one fixture per
 * test: standards, samples and three control labels on a plate, with a point-to-point curve over
 * it. `bind` connects a fresh `SamplesTableModel` to the curve and to the samples. Tests that need
 * numbers call `fitted` before reading cells, because the curve fits asynchronously and stays
 * stale until then. The remaining tests cover headers, refits, display limits, missing inputs,
 * forwarded change signals, the controls table and serialization.
 */
#include "resulttablesupport.h"
#include "testtime.h"

#include "curves/standardcurve.h"
#include "data/numberdisplay.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/samplestablemodel.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace tabletest;

namespace {

// Column positions of the samples table as the tests index them; `headers` checks that
// `columnCount` equals the eleven titles listed in this order.
enum Column
{
    Index,
    Identifier,
    Wells,
    Measured,
    Mean,
    PercentB0,
    MeanPercentB0,
    Dilution,
    MeasuredCv,
    ConcentrationCv,
    Concentration,
};

// Column passed when the role read does not depend on the column; such reads go to column 0.
constexpr int AnyColumn = 0;

// Standards 1, 2 and 4 (ng/ml) in duplicate around 10, 20 and 30, read back
// point to point; samples and two controls on the same plate.
struct CurvePlate
{
    QSharedPointer<DataModel> standards = new_shared<DataModel>(DataModel::Known);
    QSharedPointer<DataModel> samples = new_shared<DataModel>(DataModel::Unknown);
    QSharedPointer<DataModel> blank =
        DataModel::createLabel("PB", "Plate Blank", DataRoles::PlateBlankLabelRole);
    QSharedPointer<DataModel> b0 = DataModel::createLabel("B0", "B0", DataRoles::B0LabelRole);
    QSharedPointer<DataModel> negative =
        DataModel::createLabel("NC", "Negative Control", DataRoles::NegativeControlLabelRole);
    PlateBench bench;
    QSharedPointer<StandardCurve> curve = new_shared<StandardCurve>();

    // Sample rows are built to hit distinct cases. Row 0 has two readings with mean 15. Row 1 has
    // one reading of 30 and factor 2. Row 2 has a text factor. Row 3 has no readings. Row 4 has
    // readings of 36 and 38, mean 37, above the top standard. Row 5 has a NaN reading.
    CurvePlate()
    {
        samples->insertRows(0, 6);
        const QStringList names{"Low", "Diluted", "Not a factor", "No well", "High", "Unreadable"};
        for (int row = 0; row < names.size(); ++row) {
            samples->setData(samples->index(row), names.at(row), DataRoles::LongNameRole);
        }
        samples->setData(samples->index(1), 2.0, DataRoles::DilutionFactorRole);
        samples->setData(samples->index(2), QStringLiteral("two"), DataRoles::DilutionFactorRole);
        bench = makePlate({standards, samples, blank, negative, b0},
                          {{standards, 0, 9.0},
                           {standards, 0, 11.0},
                           {standards, 1, 19.0},
                           {standards, 1, 21.0},
                           {standards, 2, 29.0},
                           {standards, 2, 31.0},
                           {samples, 0, 14.0},
                           {samples, 0, 16.0},
                           {samples, 1, 30.0},
                           {samples, 2, 25.0},
                           {samples, 4, 36.0},
                           {samples, 4, 38.0},
                           {samples, 5, std::numeric_limits<double>::quiet_NaN()},
                           {blank, 0, 1.0},
                           {negative, 0, 19.0},
                           {negative, 0, 21.0},
                           {b0, 0, 18.0},
                           {b0, 0, 22.0}});
        const QList<double> known{1.0, 2.0, 4.0};
        for (int row = 0; row < known.size(); ++row) {
            standards->setData(standards->index(row), known.at(row), DataRoles::KnownConcentrationRole);
        }
        // The unit is set on the first standard row only, yet the concentration header reads
        // "ng/ml"; `controlsConcentrations` shows that changing this role re-titles the column.
        standards->setData(standards->index(0), QStringLiteral("ng/ml"), DataRoles::ConcentrationUnitRole);
        curve->setPlate(bench.plate);
        curve->setStandardsModel(standards);
        curve->setFittingMode(StandardCurve::PointToPoint);
    }

    // The spy is created before `forceRefresh`, so a stale-state change emitted during the refresh
    // is not missed. Checking `isStale` first covers a fit that finished synchronously, for which
    // `wait` would see no further signal. Returns false if the fit does not settle within the test
    // wait bound.
    bool fitted()
    {
        QSignalSpy fresh(curve.data(), &StandardCurve::staleChanged);
        curve->forceRefresh();
        return !curve->isStale() || fresh.wait(qel::test::waitBound());
    }

    // The curve is set before the samples; every test that calls `bind` uses this order.
    void bind(SamplesTableModel& table)
    {
        table.setStandardCurve(curve);
        table.setSampleDataModel(samples);
    }
};

// Formats a concentration with the same number spec the table cells are compared against. This
// keeps the check in `concentrationsAreTheCurves` exact for computed values such as a quadratic
// readback.
QString concentrationText(double value)
{
    return numberToString<double>(
        value, {'f', 3, true, QStringLiteral("Out of range"), NumberDisplaySpec::ShowOutOfRange});
}

} // namespace

class TestSamplesTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headers();
    void titlesFollowTheCurrentMeasurement();
    void cells_data();
    void cells();
    void concentrationsAreTheCurves();
    void aboveTheDisplayLimit();
    void exactlyAtTheDisplayLimit();
    void concentrationsFollowARefit();
    void percentB0FollowsTheStep();
    void withoutCurveOrPlate();
    void withoutAFittedCurve_data();
    void withoutAFittedCurve();
    void samplesChangesArePassedOn();
    void replacingTheSamplesTable();
    void controlsConcentrations();
    void storedContent();
};

// Runs once before all tests. The English catalogue makes the translated titles and messages
// compared below match, and the debug and info logging of the program's category is silenced. The
// samples table is registered under type version 1 so that `storedContent` can unserialize it.
void TestSamplesTable::initTestCase()
{
    QVERIFY(installEnglishCatalogue());
    qRegisterMetaType<Qt::Orientation>();
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
    Serializeable::registerType<SamplesTableModel>(QStringLiteral("com.zelvat.ostrel.SamplesTableModel"), 1);
}

void TestSamplesTable::headers()
{
    CurvePlate p;
    SamplesTableModel table;
    p.bind(table);
    const QStringList titles{"#",
                             "ID",
                             "Well",
                             "Absorbance (OD)",
                             "Mean Absorbance (OD)",
                             "%B0",
                             "Mean %B0",
                             "Dilution Factor",
                             "Absorbance %CV",
                             "Concentration %CV",
                             "Concentration (ng/ml)"};
    // Default widths per column; the two %B0 columns default to width 0.
    const QList<int> widths{60, 150, 95, 150, 150, 0, 0, 100, 100, 100, 170};
    QCOMPARE(table.columnCount(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(table.headerData(i, Qt::Horizontal, DataRoles::ColumnTitleRole).toString(), titles.at(i));
        QCOMPARE(table.headerData(i, Qt::Horizontal, DataRoles::DefaultSizeRole).toInt(), widths.at(i));
    }
    // With qualitative evaluation only, the concentration column is hidden; with quantitative
    // evaluation both concentration columns show.
    table.setExtraColumnsVisible(CompoundTableModel::QualitativeEvaluation);
    QVERIFY(!table.headerData(Concentration, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool());
    table.setExtraColumnsVisible(CompoundTableModel::QuantitativeEvaluation);
    QVERIFY(table.headerData(Concentration, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool());
    QVERIFY(table.headerData(ConcentrationCv, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool());
}

void TestSamplesTable::titlesFollowTheCurrentMeasurement()
{
    // Nothing of the curve changes when a readout of another quantity becomes
    // the plate's current one: the titles still follow it.
    CurvePlate p;
    SamplesTableModel table;
    p.bind(table);
    // Without a standards model, the header below can only come from the plate's current
    // measurement, not from the curve.
    p.curve->setStandardsModel({}); // as in an assay without standards
    QCOMPARE(table.headerData(Measured, Qt::Horizontal, DataRoles::ColumnTitleRole).toString(),
             QStringLiteral("Absorbance (OD)"));
    // Appends a 96-value luminescence readout in RLU and makes it current. The title may update
    // only after queued signals, so it is polled within the wait bound.
    p.bench.plate->measurements()->append(
        new_shared<Measurement>(QVector<double>(96, 5.0).toList(), QDateTime::currentDateTimeUtc(),
                                Measurement::Luminescence, Measurement::RLU));
    p.bench.plate->setCurrentMeasurementIndex(p.bench.plate->measurements()->rowCount() - 1);
    QTRY_COMPARE_WITH_TIMEOUT(
        table.headerData(Measured, Qt::Horizontal, DataRoles::ColumnTitleRole).toString(),
        QStringLiteral("Luminescence (RLU)"), qel::test::waitBound());
    QCOMPARE(table.headerData(Mean, Qt::Horizontal, DataRoles::ColumnTitleRole).toString(),
             QStringLiteral("Mean Luminescence (RLU)"));
}

// Each row is one cell probe: sample row, column, role and expected value. The values are worked
// out from the fixture's readings and the point-to-point curve.
void TestSamplesTable::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const auto add = [](const char* name, int row, int column, int role, const QVariant& expected) {
        QTest::newRow(name) << row << column << role << expected;
    };
    const int display = Qt::DisplayRole;

    add("index", 0, Index, display, 1);
    // The short name is the 1-based row number, so row 3 gives 4.
    add("short name is the row number", 3, AnyColumn, DataRoles::ShortNameRole, 4);
    add("identifier", 1, Identifier, display, text("Diluted"));
    add("long name", 4, AnyColumn, DataRoles::LongNameRole, text("High"));
    // The expected wells follow from the plate having the six standard entries listed before the
    // first sample's two.
    add("wells", 0, Wells, display, text("A7\nA8"));
    add("values", 0, Measured, display, text("14\n16"));
    add("mean", 0, Mean, display, text("15"));
    add("mean as number", 0, AnyColumn, DataRoles::MeasuredQuantityRole, 15.0);
    add("unit", 0, AnyColumn, DataRoles::MeasuredUnitRole, text("OD"));
    add("dilution", 1, Dilution, display, text("2"));
    add("dilution as number", 1, AnyColumn, DataRoles::DilutionFactorRole, 2.0);
    add("default dilution", 0, AnyColumn, DataRoles::DilutionFactorRole, 1.0);
    // Population %CV of 14 and 16: the mean is 15 and the standard deviation is 1, so 1/15·100 =
    // 6.667.
    add("population %CV", 0, MeasuredCv, display, text("6.667"));
    add("one replicate: %CV 0", 1, MeasuredCv, display, text("0"));
    add("one replicate: concentration %CV 0", 1, ConcentrationCv, display, text("0"));
    // A mean of 15 lies halfway between the standards at 10 and 20, so point to point it reads
    // back as 1.5.
    add("concentration of the mean", 0, Concentration, display, text("1.5"));
    add("concentration as number", 0, AnyColumn, DataRoles::ConcentrationRole, 1.5);
    add("display concentration", 0, AnyColumn, DataRoles::DisplayConcentrationRole, text("1.5"));
    // A mean of 30 equals the top standard, which reads back as 4; multiplied by the dilution
    // factor 2 this gives 8.
    add("diluted concentration", 1, AnyColumn, DataRoles::ConcentrationRole, 8.0);
    add("diluted concentration text", 1, Concentration, display, text("8"));
    // A factor that is no number gives no concentration, although the curve reads the mean.
    add("no factor: no dilution text", 2, Dilution, display, QVariant());
    add("no factor: no dilution number", 2, AnyColumn, DataRoles::DilutionFactorRole, QVariant());
    add("no factor: no concentration", 2, Concentration, display, QVariant());
    add("no factor: no concentration number", 2, AnyColumn, DataRoles::ConcentrationRole, QVariant());
    add("no factor: still the mean", 2, Mean, display, text("25"));
    // Row 3 has no readings, so every measurement-derived cell is empty. The name, index and
    // default dilution of 1 still show, and the wells text is an empty string rather than no
    // value.
    add("no well: index", 3, Index, display, 4);
    add("no well: identifier", 3, Identifier, display, text("No well"));
    add("no well: dilution", 3, Dilution, display, text("1"));
    add("no well: empty well text", 3, Wells, display, text(""));
    add("no well: no values", 3, Measured, display, QVariant());
    add("no well: no mean", 3, AnyColumn, DataRoles::MeasuredQuantityRole, QVariant());
    add("no well: no %CV", 3, MeasuredCv, display, QVariant());
    add("no well: no concentration %CV", 3, ConcentrationCv, display, QVariant());
    add("no well: no concentration", 3, Concentration, display, QVariant());
    // A well without a reading: no mean to read back, and the cell says so.
    add("unreadable: no reading", 5, Concentration, display, text("No reading"));
    add("unreadable: not a number", 5, AnyColumn, DataRoles::ConcentrationRole,
        std::numeric_limits<double>::quiet_NaN());
    // A role that no column serves yields an invalid value.
    add("role no column has", 0, AnyColumn, DataRoles::WellColorRole, QVariant());
}

void TestSamplesTable::cells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    CurvePlate p;
    QVERIFY(p.fitted());
    SamplesTableModel table;
    // The model tester checks the table's item-model consistency while the fixture is bound.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    p.bind(table);
    QCOMPARE(table.rowCount(), 6);
    compareCell(table.data(table.index(row, column), role), expected);
}

void TestSamplesTable::concentrationsAreTheCurves()
{
    CurvePlate p;
    QVERIFY(p.fitted());
    SamplesTableModel table;
    p.bind(table);
    // Each row's concentration is the curve's reading of the row's mean, times the factor.
    const QList<std::pair<int, double>> rows{{0, 15.0}, {1, 30.0}, {4, 37.0}};
    for (const auto& [row, mean] : rows) {
        const double factor =
            p.samples->data(p.samples->index(row), DataRoles::DilutionFactorRole).toDouble();
        const double expected = p.curve->concentration(mean) * factor;
        compareCell(table.data(table.index(row, 0), DataRoles::ConcentrationRole), expected);
        QCOMPARE(table.data(table.index(row, Concentration)).toString(), concentrationText(expected));
    }
    // The concentration %CV of two replicates against the reference of their mean.
    const std::vector<double> low{14.0, 16.0};
    // Two replicates are converted against a factor of 1. The cell is compared to the same value
    // formatted with "---" as its out-of-range text.
    const double cv = table.calculateConcentrationVariation(p.curve, low, 1.0);
    QVERIFY(std::isfinite(cv) && cv > 0);
    QCOMPARE(table.data(table.index(0, ConcentrationCv)).toString(),
             numberToString<double>(cv, {'f', 3, true, "---", NumberDisplaySpec::ShowOutOfRange}));
}

void TestSamplesTable::aboveTheDisplayLimit()
{
    CurvePlate p;
    // A factor of 0.5 on the top standard of 4 ng/ml caps the display at 2 ng/ml.
    p.curve->setMaxExtrapolationFactor(0.5); // displays up to 2 ng/ml
    QVERIFY(p.fitted());
    SamplesTableModel table;
    p.bind(table);
    QCOMPARE(p.curve->maxDisplayConcentration(), 2.0);
    // Row 1's concentration of 8 exceeds the cap of 2. Its text becomes ">2", while the numeric
    // role still carries 8.
    QCOMPARE(table.data(table.index(1, Concentration)), text(">2"));
    QCOMPARE(table.data(table.index(1, 0), DataRoles::DisplayConcentrationRole), text(">2"));
    compareCell(table.data(table.index(1, 0), DataRoles::ConcentrationRole), 8.0);
    QCOMPARE(table.data(table.index(0, Concentration)), text("1.5"));
    // A replicate above the limit leaves the %CV without a number.
    QCOMPARE(table.data(table.index(4, ConcentrationCv)), text("---"));
}

void TestSamplesTable::exactlyAtTheDisplayLimit()
{
    CurvePlate p;
    // Undiluted, the sample reads back as the top standard: exactly the limit.
    p.samples->setData(p.samples->index(1), 1.0, DataRoles::DilutionFactorRole);
    p.curve->setMaxExtrapolationFactor(1.0);
    QVERIFY(p.fitted());
    SamplesTableModel table;
    p.bind(table);
    QCOMPARE(p.curve->maxDisplayConcentration(), 4.0);
    QCOMPARE(table.data(table.index(1, 0), DataRoles::ConcentrationRole).toDouble(), 4.0);
    // A value equal to the cap is shown as a number; only values above it get the ">" prefix, as
    // row 4's extrapolated 37 does.
    QCOMPARE(table.data(table.index(1, Concentration)), text("4"));
    QCOMPARE(table.data(table.index(1, 0), DataRoles::DisplayConcentrationRole), text("4"));
    QCOMPARE(table.data(table.index(4, Concentration)), text(">4"));
}

void TestSamplesTable::concentrationsFollowARefit()
{
    CurvePlate p;
    QVERIFY(p.fitted());
    SamplesTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    p.bind(table);
    const QVariant before = table.data(table.index(0, 0), DataRoles::ConcentrationRole);
    compareCell(before, 1.5);

    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    // Changing the fitting mode marks the curve stale, and the concentration cells stay empty
    // until the new fit arrives.
    p.curve->setFittingMode(StandardCurve::QuadraticRegression);
    // While the fit is pending the concentration cells are empty.
    QVERIFY(p.curve->isStale());
    QCOMPARE(table.data(table.index(0, Concentration)), QVariant());
    QCOMPARE(table.data(table.index(0, ConcentrationCv)), QVariant());
    QVERIFY(p.fitted());
    // The table resets once the refit lands, and the new values then come from the quadratic
    // curve. The final check makes sure they really differ from the point-to-point 1.5.
    QTRY_VERIFY_WITH_TIMEOUT(!resets.isEmpty(), qel::test::waitBound());
    const double expected = p.curve->concentration(15.0);
    compareCell(table.data(table.index(0, 0), DataRoles::ConcentrationRole), expected);
    compareCell(table.data(table.index(1, 0), DataRoles::ConcentrationRole),
                p.curve->concentration(30.0) * 2);
    QVERIFY(qAbs(expected - 1.5) > 1e-6);
}

void TestSamplesTable::percentB0FollowsTheStep()
{
    CurvePlate p;
    SamplesTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    p.bind(table);
    const auto visible = [&table](int column) {
        return table.headerData(column, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool();
    };
    // The B/B0 conversion step is enabled on the plate's data reduction. The %B0 columns pick it
    // up only when the curve's plate is set again, so the plate is cleared and set back.
    DataReductionStep* step = p.bench.plate->dataReduction()->step(Plate::BB0ConversionStep);
    step->setEnabled(true);
    QVERIFY(step->isAvailable());
    // The columns follow the step from the curve's next plate change on.
    QVERIFY(!visible(PercentB0) && !visible(MeanPercentB0));
    p.curve->setPlate(nullptr);
    p.curve->setPlate(p.bench.plate);
    QVERIFY(visible(PercentB0) && visible(MeanPercentB0));
    // The wells as percent of the B0 mean of 20.
    QCOMPARE(table.data(table.index(0, PercentB0)), text("70\n80"));
    QCOMPARE(table.data(table.index(0, MeanPercentB0)), text("75"));
    compareCell(table.data(table.index(0, 0), DataRoles::PercentB0Role), 75.0);
    // Disabling the step hides the columns at once, with no plate change needed.
    step->setEnabled(false);
    QVERIFY(!visible(PercentB0) && !visible(MeanPercentB0));
}

void TestSamplesTable::withoutCurveOrPlate()
{
    CurvePlate p;
    SamplesTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Only samples are bound, with no curve. Every plate-dependent cell is empty, while the name
    // and dilution still come from the samples model.
    table.setSampleDataModel(p.samples);
    QCOMPARE(table.rowCount(), 6);
    for (int column :
         {Wells, Measured, Mean, PercentB0, MeanPercentB0, MeasuredCv, ConcentrationCv, Concentration}) {
        QCOMPARE(table.data(table.index(0, column)), QVariant());
    }
    QCOMPARE(table.data(table.index(0, Identifier)), text("Low"));
    QCOMPARE(table.data(table.index(1, Dilution)), text("2"));

    // A plate without layout.
    p.bind(table);
    // With the layout removed from a bound plate, no wells can be found, so measurement and
    // concentration cells go empty again.
    p.bench.plate->setLayout(nullptr);
    for (int column :
         {Wells, Measured, Mean, PercentB0, MeanPercentB0, MeasuredCv, ConcentrationCv, Concentration}) {
        QCOMPARE(table.data(table.index(0, column)), QVariant());
    }

    // A curve without plate.
    table.setStandardCurve(new_shared<StandardCurve>());
    for (int column : {Wells, Measured, Mean, MeasuredCv, ConcentrationCv, Concentration}) {
        QCOMPARE(table.data(table.index(0, column)), QVariant());
    }
    QCOMPARE(table.headerData(Concentration, Qt::Horizontal).toString(), QStringLiteral("Concentration"));
}

// Each row pairs a fitting mode and a standards setup with the text the concentration cells should
// show instead of a number.
void TestSamplesTable::withoutAFittedCurve_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("standards");
    QTest::addColumn<QVariant>("shown");

    const QVariant none = text("No fitting method chosen");
    QTest::newRow("no fitting method") << int(StandardCurve::NoFitting) << QStringLiteral("known") << none;
    QTest::newRow("no fitting method, no standards")
        << int(StandardCurve::NoFitting) << QStringLiteral("none") << none;
    // A mode a newer program may store: no model either.
    QTest::newRow("unknown mode") << 42 << QStringLiteral("known") << none;
    // A method, but nothing to fit it to: the cells say what is missing.
    const QVariant noWells = text("No standard wells assigned");
    QTest::newRow("no standards") << int(StandardCurve::PointToPoint) << QStringLiteral("none") << noWells;
    QTest::newRow("4PL, no standard wells")
        << int(StandardCurve::FourPLRegression) << QStringLiteral("unassigned") << noWells;
    QTest::newRow("4PL, no known concentrations")
        << int(StandardCurve::FourPLRegression) << QStringLiteral("unknown")
        << text("No known concentrations of the standards");
    // The fixture has three standards, while four-parameter logistic fitting needs four, hence the
    // counted message.
    QTest::newRow("4PL, three standards")
        << int(StandardCurve::FourPLRegression) << QStringLiteral("known")
        << text("Too few standards: 3 of the 4 the fitting method needs have a known concentration and a "
                "reading");
}

// A curve that reads nothing back claims no range and says why: its samples' concentrations
// read the same while it waits for a fit that never starts as once it was settled, as when it
// is read from a file.
void TestSamplesTable::withoutAFittedCurve()
{
    // `standards` selects the setup. "none" clears the standards model. "unassigned" uses three
    // rows with no wells. "unknown" erases the known concentrations. "known" keeps the fixture.
    QFETCH(int, mode);
    QFETCH(QString, standards);
    QFETCH(QVariant, shown);
    CurvePlate p;
    if (standards == QLatin1String("none")) {
        p.curve->setStandardsModel({});
    } else if (standards == QLatin1String("unassigned")) {
        const auto unassigned = new_shared<DataModel>(DataModel::Known);
        unassigned->insertRows(0, 3);
        p.curve->setStandardsModel(unassigned);
    } else if (standards == QLatin1String("unknown")) {
        for (int row = 0; row < p.standards->rowCount(); ++row) {
            p.standards->setData(p.standards->index(row), QVariant(), DataRoles::KnownConcentrationRole);
        }
    }
    p.curve->setFittingMode(StandardCurve::FittingMode(mode));
    SamplesTableModel table;
    p.bind(table);
    // Checks the three rows that have readings: both text roles show the reason, and the number
    // and %CV are empty. Row 3 has no reading and stays empty rather than showing the reason.
    const auto check = [&](const char* state) {
        for (int row : {0, 1, 4}) {
            const QByteArray where = QByteArray(state) + " row " + QByteArray::number(row);
            QVERIFY2(table.data(table.index(row, Concentration)) == shown, where.constData());
            QVERIFY2(table.data(table.index(row, 0), DataRoles::DisplayConcentrationRole) == shown,
                     where.constData());
            QVERIFY2(!table.data(table.index(row, 0), DataRoles::ConcentrationRole).isValid(),
                     where.constData());
            QVERIFY2(!table.data(table.index(row, ConcentrationCv)).isValid(), where.constData());
        }
        // A row without a reading has no concentration to speak of.
        QVERIFY2(!table.data(table.index(3, Concentration)).isValid(), state);
    };
    p.curve->forceRefresh();
    check("refreshed");
    // Skips the settled phase after a failure so that its messages do not pile on the first ones.
    if (QTest::currentTestFailed()) {
        return;
    }
    // As a curve read from a file: its functions made again, the curve settled.
    QSignalSpy settled(p.curve.data(), &StandardCurve::staleChanged);
    // Rebuilding the fitter's functions and waiting for the curve to leave the stale state mimics
    // a curve loaded from a file. The cells must read the same as before.
    p.curve->fitter()->updateFunctions();
    QVERIFY(!p.curve->isStale() || settled.wait(qel::test::waitBound()));
    check("settled");
}

void TestSamplesTable::samplesChangesArePassedOn()
{
    CurvePlate p;
    SamplesTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    p.bind(table);
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);

    // A well colour change on the samples model is not forwarded. A name change is forwarded as
    // one dataChanged over the whole row, with an empty roles list.
    p.samples->setData(p.samples->index(1), QColor(Qt::blue), DataRoles::WellColorRole);
    QCOMPARE(changed.count(), 0);
    p.samples->setData(p.samples->index(1), QStringLiteral("Renamed"), DataRoles::LongNameRole);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), table.index(1, 0));
    QCOMPARE(changed.first().at(1).toModelIndex(), table.index(1, table.columnCount() - 1));
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>());
    QCOMPARE(table.data(table.index(1, Identifier)), text("Renamed"));

    // Clearing the samples resets the table to 0 rows, and later inserts are followed again.
    p.samples->clear();
    QVERIFY(!resets.isEmpty());
    QCOMPARE(table.rowCount(), 0);
    p.samples->insertRows(0, 2);
    QCOMPARE(table.rowCount(), 2);
}

void TestSamplesTable::replacingTheSamplesTable()
{
    CurvePlate p;
    SamplesTableModel table;
    p.bind(table);
    // Setting the same model twice must not break the link: one appended row gives 7, not more.
    table.setSampleDataModel(p.samples); // the same table again keeps following it
    const auto other = new_shared<DataModel>(DataModel::Unknown);
    other->insertRows(0, 2);
    p.samples->appendOneRow();
    QCOMPARE(table.rowCount(), 7);
    // After switching to `other`, the old model's edits and clears reach the table neither as
    // changes nor as resets.
    table.setSampleDataModel(other);
    QCOMPARE(table.rowCount(), 2);
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    p.samples->setData(p.samples->index(0), QStringLiteral("Gone"), DataRoles::LongNameRole);
    p.samples->clear();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(table.rowCount(), 2);
}

void TestSamplesTable::controlsConcentrations()
{
    CurvePlate p;
    QVERIFY(p.fitted());
    // The controls table lists the plate's three label rows: blank, negative control and B0.
    // Column 9 holds the concentration and column 8 its %CV.
    QualitativeLabelsTableModel controls;
    QAbstractItemModelTester tester(&controls, QAbstractItemModelTester::FailureReportingMode::QtTest);
    controls.setPlate(p.bench.plate);
    controls.setDataCollectionModel(p.bench.tables);
    controls.setStandardCurve(p.curve);
    QCOMPARE(controls.rowCount(), 3);
    QCOMPARE(controls.headerData(9, Qt::Horizontal).toString(), QStringLiteral("Concentration (ng/ml)"));
    // The plate blank has no concentration; the negative control reads back its mean.
    QCOMPARE(controls.data(controls.index(0, 9)), QVariant());
    // The negative control's mean of 20 equals the middle standard, so it reads back as 2. The
    // single blank well gives a %CV of 0.
    QCOMPARE(controls.data(controls.index(1, 9)), text("2"));
    compareCell(controls.data(controls.index(1, 0), DataRoles::ConcentrationRole),
                p.curve->concentration(20.0));
    QVERIFY(!controls.data(controls.index(1, 8)).toString().isEmpty());
    QCOMPARE(controls.data(controls.index(0, 8)), text("0"));

    // A factor of 0.25 caps the display at 1 ng/ml. The control shows ">1" while its number is
    // unchanged, and its %CV shows "---".
    p.curve->setMaxExtrapolationFactor(0.25); // displays up to 1 ng/ml
    QVERIFY(p.fitted());
    QCOMPARE(controls.data(controls.index(1, 9)), text(">1"));
    compareCell(controls.data(controls.index(1, 0), DataRoles::ConcentrationRole),
                p.curve->concentration(20.0));
    QCOMPARE(controls.data(controls.index(1, 8)), text("---"));

    // The unit follows the standards; a change of another role does not re-title.
    QSignalSpy headers(&controls, &QAbstractItemModel::headerDataChanged);
    // Changing a measured quantity on a standard emits no headerDataChanged; only the unit role
    // re-titles the concentration column.
    p.standards->setData(p.standards->index(0), 3.0, DataRoles::MeasuredQuantityRole);
    QCOMPARE(headers.count(), 0);
    p.standards->setData(p.standards->index(0), QStringLiteral("µg/ml"), DataRoles::ConcentrationUnitRole);
    QCOMPARE(controls.headerData(9, Qt::Horizontal).toString(), QStringLiteral("Concentration (µg/ml)"));
    // Without a curve the header drops its unit and the concentration cell empties.
    controls.setStandardCurve(nullptr);
    QCOMPARE(controls.headerData(9, Qt::Horizontal).toString(), QStringLiteral("Concentration"));
    QCOMPARE(controls.data(controls.index(1, 9)), QVariant());
}

void TestSamplesTable::storedContent()
{
    CurvePlate p;
    SamplesTableModel table;
    p.bind(table);
    // The content stores the samples model and curve by UUID, and names the samples model as the
    // row count provider. An unbound table stores a null UUID.
    const QJsonObject content = table.serializeContent({}).toObject();
    QCOMPARE(content.value("sample_model").toString(), p.samples->uuid().toString());
    QCOMPARE(content.value("standard_curve").toString(), p.curve->uuid().toString());
    QCOMPARE(content.value("rowCountProvider").toString(), p.samples->uuid().toString());
    QCOMPARE(SamplesTableModel().serializeContent({}).toObject().value("sample_model").toString(),
             QUuid().toString());

    // The cache holds the samples model and curve under their UUIDs so that unserialize can
    // resolve the references. The restored table must serialize back to identical content.
    UnserializationHelper context;
    context.addCachedObject(p.samples->uuid(), p.samples);
    context.addCachedObject(p.curve->uuid(), p.curve);
    QSharedPointer<SamplesTableModel> read;
    Serializeable::unserialize(context, table.serialize({}), Serializeable::AllContent, read);
    QVERIFY(read);
    QCOMPARE(read->sampleDataModel(), p.samples);
    QCOMPARE(read->standardCurve(), p.curve);
    QCOMPARE(read->rowCount(), 6);
    QCOMPARE(read->serializeContent({}), table.serializeContent({}));

    // A samples table that is not there: logged, no table, reading goes on.
    QJsonObject missing = table.serialize({}).toObject();
    QJsonObject missingContent = content;
    const QString gone = QUuid::createUuid().toString();
    missingContent.insert("sample_model", gone);
    missingContent.remove("rowCountProvider");
    missingContent.insert("rows", 0);
    missing.insert("content", missingContent);
    missing.insert("uuid", QUuid::createUuid().toString());
    // Both critical messages are expected: one from the object cache and one naming the missing
    // model. Unserialization still returns a table with the curve and no samples.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("PersistantObjectCache"));
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable("SamplesTableModel could not be restored: Missing DataModel " + gone));
    QSharedPointer<SamplesTableModel> unbound;
    Serializeable::unserialize(context, missing, Serializeable::AllContent, unbound);
    QVERIFY(unbound);
    QVERIFY(!unbound->sampleDataModel());
    QCOMPARE(unbound->rowCount(), 0);
    QCOMPARE(unbound->standardCurve(), p.curve);
}

QTEST_MAIN(TestSamplesTable)
#include "tst_samplestable.moc"
