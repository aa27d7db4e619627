/*
 * Tests the table that lists a standard curve's standards. makeBench builds a curve bench without
 * samples, attaches a StandardsTableModel to its curve, and uses the standards model as the
 * table's row-count provider; cells are read through Bench::cell. The tests check that rows follow
 * the standards and that cells are formatted, and that row roles answer whatever the column. They
 * check that curve cells empty while the curve is stale, that manually entered curves collapse to
 * one row, and that titles come through an English catalogue. They also check the concentration
 * %CV helper, model consistency under QAbstractItemModelTester, and serialization of the table's
 * links.
 */
#include "appcatalogues.h"
#include "curves/standardcurve.h"
#include "curves/standardstablemodel.h"
#include "curvetestsupport.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "serialization/unserializationhelper.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace curvetest;

namespace {

// Matches the table's 11 columns in order, so the tests can name cells by column.
enum Column
{
    Index,
    Identifier,
    Wells,
    Measured,
    Mean,
    PercentB0,
    MeanPercentB0,
    MeasuredCv,
    ConcentrationCv,
    Known,
    Concentration,
};

// The standards' plate with the table over its curve.
struct Bench : CurveBench
{
    QSharedPointer<StandardsTableModel> table;

    // Reads one cell of the table at the given row and column with the given role, by default what
    // is displayed.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return table->data(table->index(row, column), role);
    }
};

// The table takes its cells from the curve and its row count from the standards model, so the two
// stay in step as standards are added.
Bench makeBench(const QList<Standard>& standards,
                StandardCurve::FittingMode mode = StandardCurve::PointToPoint)
{
    Bench b;
    // Assigns only the CurveBench part, so the table pointer added by this Bench is kept. The
    // sample list is empty.
    static_cast<CurveBench&>(b) = makeCurveBench(standards, {}, mode);
    b.table = new_shared<StandardsTableModel>();
    b.table->setStandardCurve(b.curve);
    b.table->setRowCountProvider(b.standards);
    return b;
}

} // namespace

class TestStandardsTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
        // The C locale fixes number formatting, so cells such as "20" and "5" compare as plain
        // strings.
        QLocale::setDefault(QLocale::c());
        // The English catalogue provides the header titles checked in titles.
        QVERIFY(AppCatalogues::load(m_english, QLocale(QLocale::English)));
        QCoreApplication::installTranslator(&m_english);
        // Registering the type under its uri and version 1 lets Serializeable::unserialize create
        // the table in storedRoundTrip.
        Serializeable::registerType<StandardsTableModel>(
            QStringLiteral("com.zelvat.ostrel.StandardsTableModel"), 1);
    }

    void rowsFollowTheStandards();
    void cells();
    void rolesOfTheRow();
    void staleCurveEmptiesCurveCells();
    void displayLimit();
    void singleReplicate();
    void predefinedCurve();
    void titles();
    void concentrationVariation_data();
    void concentrationVariation();
    void modelTester();
    void storedRoundTrip();

private:
    QTranslator m_english;
};

void TestStandardsTable::rowsFollowTheStandards()
{
    Bench b = makeBench(threeStandards);
    QCOMPARE(b.table->rowCount(), 3);
    QCOMPARE(b.table->columnCount(), 11);
    QSignalSpy count(b.table.data(), &CompoundTableModel::countChanged);
    // Appending a standard adds a row at once, and countChanged carries the new count of 4.
    b.standards->appendOneRow();
    QCOMPARE(b.table->rowCount(), 4);
    QCOMPARE(count.last().first(), QVariant(4));
    // Index is one-based, so the fourth row shows 4.
    QCOMPARE(b.cell(3, Index), QVariant(4));
    // A standard without wells keeps its number, name and wells cell.
    QCOMPARE(b.cell(3, Identifier), QVariant("Standards"));
    QCOMPARE(b.cell(3, Wells), QVariant(QString()));
    QVERIFY(!b.cell(3, Measured).isValid());
    QVERIFY(!b.cell(3, Mean).isValid());
    QCOMPARE(b.cell(3, Known), QVariant(QString()));
}

void TestStandardsTable::cells()
{
    Bench b = makeBench(threeStandards);
    QVERIFY(refreshed(b));
    QCOMPARE(b.cell(0, Index), QVariant(1));
    QCOMPARE(b.cell(2, Index), QVariant(3));
    QCOMPARE(b.cell(1, Identifier), QVariant("Standards"));
    QCOMPARE(b.cell(0, Wells), QVariant("A1\nA2"));
    QCOMPARE(b.cell(1, Wells), QVariant("A3\nA4"));
    // Replicate readings are joined by newlines, in the same order as the wells.
    QCOMPARE(b.cell(1, Measured), QVariant("19\n21"));
    QCOMPARE(b.cell(1, Mean), QVariant("20"));
    // The readings 19 and 21 lie 1 each from their mean of 20, so the %CV is 1 / 20 = 5.
    QCOMPARE(b.cell(1, MeasuredCv), QVariant("5"));
    // Concentrations 1.9 and 2.1 around the concentration 2 of the mean.
    QCOMPARE(b.cell(1, ConcentrationCv), QVariant("5"));
    QCOMPARE(b.cell(1, Known), QVariant("2"));
    QCOMPARE(b.cell(1, Concentration), QVariant("2"));
    QVERIFY(!b.cell(1, PercentB0).isValid());
    // The %B0 columns are reported as hidden and stay empty for this bench.
    QVERIFY(!b.table->headerData(PercentB0, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool());
    QVERIFY(!b.table->headerData(MeanPercentB0, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool());
    QCOMPARE(b.table->headerData(Concentration, Qt::Horizontal, DataRoles::DefaultSizeRole), QVariant(170));
}

void TestStandardsTable::rolesOfTheRow()
{
    Bench b = makeBench(threeStandards);
    QVERIFY(refreshed(b));
    // Roles answer for the whole row, whatever the index's column.
    const auto role = [&b](int role) { return b.cell(1, Wells, role); };
    QCOMPARE(role(DataRoles::ShortNameRole), QVariant(2));
    QCOMPARE(role(DataRoles::LongNameRole), QVariant("Standards"));
    QCOMPARE(role(DataRoles::MeasuredQuantityRole), QVariant(20.0));
    QCOMPARE(role(DataRoles::MeasuredUnitRole), QVariant("OD"));
    QCOMPARE(role(DataRoles::KnownConcentrationRole), QVariant(2.0));
    QCOMPARE(role(DataRoles::ConcentrationRole), QVariant(2.0));
    QCOMPARE(role(DataRoles::DefaultRole), QVariant(2));
    QVERIFY(!role(DataRoles::PercentB0Role).isValid());
    QCOMPARE(b.table->roleNames().value(DataRoles::KnownConcentrationRole), QByteArray("knownConcentration"));
}

void TestStandardsTable::staleCurveEmptiesCurveCells()
{
    Bench b = makeBench(threeStandards);
    QVERIFY(refreshed(b));
    b.curve->markStale();
    QVERIFY(b.curve->isStale());
    // While the curve is stale, the %CV and concentration cells come back as invalid QVariants.
    // Mean and known concentration come only from the standards, so they stay filled.
    QVERIFY(!b.cell(1, MeasuredCv).isValid());
    QVERIFY(!b.cell(1, ConcentrationCv).isValid());
    QVERIFY(!b.cell(1, Concentration).isValid());
    QCOMPARE(b.cell(1, Mean), QVariant("20"));
    QCOMPARE(b.cell(1, Known), QVariant("2"));
}

void TestStandardsTable::displayLimit()
{
    Bench b = makeBench(threeStandards);
    b.curve->setMaxExtrapolationFactor(0.75);
    QVERIFY(refreshed(b));
    // The limit is 0.75 × the top concentration 4 = 3.
    QCOMPARE(b.curve->maxDisplayConcentration(), 3.0);
    QCOMPARE(b.cell(2, Concentration), QVariant(">3"));
    // The displayed text is capped at ">3", but the concentration role still returns the unrounded
    // 4.
    QCOMPARE(b.cell(2, Concentration, DataRoles::ConcentrationRole), QVariant(4.0));
    // One of the replicates' concentrations is above the limit: no %CV.
    QCOMPARE(b.cell(2, ConcentrationCv), QVariant("---"));
}

void TestStandardsTable::singleReplicate()
{
    Bench b = makeBench(threeStandards);
    // After the clear, the first standard has only well A1 left.
    b.plate->layout()->clear(1);
    QVERIFY(refreshed(b));
    QCOMPARE(b.cell(0, Wells), QVariant("A1"));
    QCOMPARE(b.cell(0, Measured), QVariant("9"));
    // A single replicate gives a %CV of 0 for both readings and concentrations.
    QCOMPARE(b.cell(0, ConcentrationCv), QVariant("0"));
    QCOMPARE(b.cell(0, MeasuredCv), QVariant("0"));
}

void TestStandardsTable::predefinedCurve()
{
    Bench b = makeBench({}, StandardCurve::LinearRegression);
    QCOMPARE(b.table->rowCount(), 0);
    QSignalSpy reset(b.table.data(), &QAbstractItemModel::modelReset);
    b.curve->setParameterSource(StandardCurve::ManualEntry);
    // With no standards, switching to manual entry resets the model once. It then shows a single
    // "Predefined" row with no index and "---" in every other column.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(b.table->rowCount(), 1);
    QVERIFY(!b.cell(0, Index).isValid());
    QCOMPARE(b.cell(0, Identifier), QVariant("Predefined"));
    for (int column = Wells; column <= Concentration; ++column)
        QCOMPARE(b.cell(0, column), QVariant("---"));
    QCOMPARE(b.cell(0, Identifier, DataRoles::LongNameRole), QVariant("Predefined"));

    // With standards, the one row shows the first standard.
    Bench withStandards = makeBench(threeStandards, StandardCurve::LinearRegression);
    // With standards present, the single row is the first standard, with its index and wells.
    withStandards.curve->setParameterSource(StandardCurve::ManualEntryPlusSingleStandard);
    QCOMPARE(withStandards.table->rowCount(), 1);
    QCOMPARE(withStandards.cell(0, Index), QVariant(1));
    QCOMPARE(withStandards.cell(0, Wells), QVariant("A1\nA2"));
}

void TestStandardsTable::titles()
{
    Bench b = makeBench(threeStandards);
    // update is called before the header titles are checked.
    b.table->update();
    const auto title = [&b](int column) { return b.table->headerData(column, Qt::Horizontal).toString(); };
    QCOMPARE(title(Index), QStringLiteral("#"));
    // Titles are built from the measured quantity's name and unit, and the mean and %CV columns
    // add their own words.
    QCOMPARE(title(Measured), QStringLiteral("Absorbance (OD)"));
    QCOMPARE(title(Mean), QStringLiteral("Mean Absorbance (OD)"));
    QCOMPARE(title(MeasuredCv), QStringLiteral("Absorbance %CV"));
    QCOMPARE(title(Known), QStringLiteral("Standard Concentration (ng/ml)"));
    QCOMPARE(title(Concentration), QStringLiteral("Concentration (ng/ml)"));
    QCOMPARE(b.table->currentMeasuredQuantityName(), QStringLiteral("Absorbance"));

    const QStringList interfaces = b.table->interfaces();
    // The interface list runs from the most general interface to the table's own.
    QCOMPARE(
        interfaces,
        (QStringList{"com.zelvat.ostrel.SerializeableTableModel", "com.zelvat.ostrel.CompoundTableModel",
                     "com.zelvat.ostrel.QuantitativeResultModel", "com.zelvat.ostrel.StandardsTableModel"}));
}

void TestStandardsTable::concentrationVariation_data()
{
    QTest::addColumn<std::vector<double>>("measured");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("extrapolation");
    QTest::addColumn<double>("expected");
    // The curve reads every value back as twice that value.
    QTest::newRow("around the mean's concentration") << std::vector<double>{1, 3} << 1.0 << 10.0 << 50.0;
    // A dilution factor scales every concentration alike, so the %CV stays 50.
    QTest::newRow("dilution factor") << std::vector<double>{1, 3} << 10.0 << 10.0 << 50.0;
    // An extrapolation factor of 1 caps concentrations at 4, and 6 is above that, so no %CV is
    // given.
    QTest::newRow("above the display limit") << std::vector<double>{1, 3} << 1.0 << 1.0 << qQNaN();
    // Readings −1 and 1 give concentrations −2 and 2, whose mean is 0, so the %CV is infinite.
    QTest::newRow("reference zero") << std::vector<double>{-1, 1} << 1.0 << 10.0 << inf;
}

void TestStandardsTable::concentrationVariation()
{
    QFETCH(std::vector<double>, measured);
    QFETCH(double, factor);
    QFETCH(double, extrapolation);
    QFETCH(double, expected);
    Bench b = makeBench({{1.0, 0.5, 0.5}, {2.0, 1.0, 1.0}, {4.0, 2.0, 2.0}}, StandardCurve::LinearRegression);
    b.curve->setMaxExtrapolationFactor(extrapolation);
    // Entered by hand, so that the curve is exact: measured = 0.5 x concentration.
    b.curve->setParameterSource(StandardCurve::ManualEntry);
    b.curve->fitter()->setParameterValue(0, 0.5);
    b.curve->fitter()->setParameterValue(1, 0.0);
    QVERIFY(refreshed(b));
    // This check confirms the hand-entered line before the variation is computed.
    QCOMPARE(b.curve->concentration(3.0), 6.0);
    const double result = b.table->calculateConcentrationVariation(b.curve, measured, factor);
    if (std::isnan(expected))
        QVERIFY(std::isnan(result));
    else if (std::isinf(expected))
        QCOMPARE(result, expected);
    else
        QVERIFY2(qAbs(result - expected) < 1e-6, qPrintable(QString::number(result)));
}

void TestStandardsTable::modelTester()
{
    Bench b = makeBench(threeStandards);
    // The tester checks every signal and answer of the table during the row changes that follow.
    QAbstractItemModelTester tester(b.table.data(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(refreshed(b));
    b.standards->appendOneRow();
    b.curve->setParameterSource(StandardCurve::ManualEntry);
    b.standards->removeLastRow();
    b.curve->setParameterSource(StandardCurve::FittedFromStandards);
    // setRowCount(0) comes before the switch to manual entry, and after it the table still shows
    // its one predefined row.
    b.table->setRowCount(0);
    b.curve->setParameterSource(StandardCurve::ManualEntry);
    QCOMPARE(b.table->rowCount(), 1);
}

void TestStandardsTable::storedRoundTrip()
{
    Bench b = makeBench(threeStandards);
    b.table->setTitle(QStringLiteral("Standards"));
    const QJsonObject content = b.table->serializeContent(Serializeable::AllContent).toObject();
    // The stored content holds only the title and the uuids of the row-count provider and the
    // curve.
    QCOMPARE(content, (QJsonObject{{"title", "Standards"},
                                   {"rowCountProvider", b.standards->uuid().toString()},
                                   {"standard_curve", b.curve->uuid().toString()}}));

    UnserializationHelper context;
    // Both linked objects are cached under their uuids, so the read-back table is linked to these
    // same objects.
    context.addCachedObject(b.standards->uuid(), b.standards);
    context.addCachedObject(b.curve->uuid(), b.curve);
    // serialize, unlike serializeContent, wraps the content with the type data that unserialize
    // uses to create the registered type.
    const QJsonObject stored = b.table->serialize(Serializeable::AllContent).toObject();
    QSharedPointer<StandardsTableModel> read;
    Serializeable::unserialize(context, stored, Serializeable::AllContent, read);
    QVERIFY(read);
    QCOMPARE(read->standardCurve(), b.curve);
    QCOMPARE(read->rowCountProvider(), b.standards);
    QCOMPARE(read->rowCount(), 3);
    // Storing the read-back table again gives content equal to the original.
    QCOMPARE(read->serialize(Serializeable::AllContent).toObject(), stored);
}

QTEST_MAIN(TestStandardsTable)
#include "tst_standardstable.moc"
