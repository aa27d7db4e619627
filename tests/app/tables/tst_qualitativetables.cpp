/*
 * Checks the qualitative labels and samples tables bound to a QualitativeBench plate: column
 * titles and widths, titles that follow the current measurement, each cell and role of three
 * control rows and three sample rows, the classification states that fill or empty the input and
 * result cells, an out-of-range reading, column group switches and header signals from the plate's
 * BB0ConversionStep. The slots are declared in the header; addCase feeds the data-driven cell
 * cases, and compareCell checks each cell against its expected value.
 */
#include "tst_qualitativetables.h"

#include "testtime.h"

#include "logging.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/qualitativesamplestablemodel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <limits>

using namespace tabletest;

namespace {

// Roles other than DisplayRole are looked up across the columns, so any column index would serve.
constexpr int AnyColumn = 0;

// Adds one data row in the order row, column, role, expected, matching the columns each _data slot
// declares.
void addCase(const char* name, int row, int column, int role, const QVariant& expected)
{
    QTest::newRow(name) << row << column << role << expected;
}

} // namespace

void TestQualitativeTables::initTestCase()
{
    // Loads the English translations that the expected texts are written in; the case stops if
    // that fails.
    QVERIFY(installEnglishCatalogue());
    qRegisterMetaType<Qt::Orientation>();
    // Silences debug and info output of the named logging category.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
    // Registers both table types under their serialization names and versions.
    Serializeable::registerType<QualitativeLabelsTableModel>(
        QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel"), 3);
    Serializeable::registerType<QualitativeSamplesTableModel>(
        QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel"), 2);
}

void TestQualitativeTables::headers()
{
    QualitativeBench b;
    QualitativeLabelsTableModel labels;
    QualitativeSamplesTableModel samples;
    // Before a plate is bound the computed titles have no quantity.
    QCOMPARE(labels.headerData(LMean, Qt::Horizontal).toString(), QStringLiteral("Mean "));
    b.bind(labels);
    b.bind(samples);
    const QStringList labelTitles{"#",
                                  "ID",
                                  "Well",
                                  "Absorbance (OD)",
                                  "Mean Absorbance (OD)",
                                  "Absorbance %CV",
                                  "Input Value",
                                  "Result",
                                  "Concentration %CV",
                                  "Concentration"};
    // Default widths, in the same column order as the titles.
    const QList<int> labelWidths{60, 150, 95, 150, 150, 100, 100, 100, 100, 170};
    QCOMPARE(labels.columnCount(), labelTitles.size());
    for (int i = 0; i < labelTitles.size(); ++i) {
        QCOMPARE(labels.headerData(i, Qt::Horizontal, DataRoles::ColumnTitleRole).toString(),
                 labelTitles.at(i));
        QCOMPARE(labels.headerData(i, Qt::Horizontal, DataRoles::DefaultSizeRole).toInt(), labelWidths.at(i));
    }
    // The samples table has the first 8 of these columns, with the same titles and widths.
    QCOMPARE(samples.columnCount(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(samples.headerData(i, Qt::Horizontal, DataRoles::ColumnTitleRole).toString(),
                 labelTitles.at(i));
        QCOMPARE(samples.headerData(i, Qt::Horizontal, DataRoles::DefaultSizeRole).toInt(),
                 labelWidths.at(i));
    }
    // The bench's current measurement is an absorbance reading.
    QCOMPARE(samples.currentMeasuredQuantityName(), QStringLiteral("Absorbance"));
}

// A new readout of another quantity: whatever reads the tables next, before any refresh,
// sees that readout's titles.
void TestQualitativeTables::titlesFollowTheCurrentMeasurement()
{
    QualitativeBench b;
    QualitativeLabelsTableModel labels;
    QualitativeSamplesTableModel samples;
    b.bind(labels);
    b.bind(samples);
    // Waits until the bound table shows the first measurement's title.
    QTRY_COMPARE_WITH_TIMEOUT(samples.headerData(LMean, Qt::Horizontal).toString(),
                              QStringLiteral("Mean Absorbance (OD)"), qel::test::waitBound());

    const auto plate = b.bench.plate;
    // A second measurement of ten luminescence readings of 100 in RLU is appended and made
    // current.
    plate->measurements()->append(new_shared<Measurement>(QVector<double>(10, 100.0).toList(),
                                                          QDateTime::currentDateTime(),
                                                          Measurement::Luminescence, Measurement::RLU));
    plate->setCurrentMeasurementIndex(1);
    // Read straight after the switch, with no waiting, from both tables: column 3 names the
    // quantity and LMean its mean.
    for (const QAbstractItemModel* table :
         {static_cast<QAbstractItemModel*>(&labels), static_cast<QAbstractItemModel*>(&samples)}) {
        QCOMPARE(table->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Luminescence (RLU)"));
        QCOMPARE(table->headerData(LMean, Qt::Horizontal).toString(),
                 QStringLiteral("Mean Luminescence (RLU)"));
    }
}

void TestQualitativeTables::labelsCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const int display = Qt::DisplayRole;

    // The index column is 1-based, so row 2 shows 3.
    addCase("index", 2, LIndex, display, 3);
    addCase("name", 0, LIdentifier, display, text("Plate Blank"));
    addCase("long name", 2, AnyColumn, DataRoles::LongNameRole, text("Positive Control"));
    addCase("short name", 1, AnyColumn, DataRoles::ShortNameRole, text("NC"));
    addCase("label role of the blank", 0, AnyColumn, DataRoles::LabelRoleRole,
            int(DataRoles::PlateBlankLabelRole));
    addCase("label role", 1, AnyColumn, DataRoles::LabelRoleRole, int(DataRoles::NegativeControlLabelRole));
    // Wells appear one per line.
    addCase("wells", 0, LWells, display, text("A1\nA2"));
    addCase("one well", 2, LWells, display, text("A5"));
    // The plate blank is read by its raw values, every other control by its reduced ones.
    addCase("raw values of the blank", 0, LMeasured, display, text("0.5\n1.5"));
    addCase("reduced values", 1, LMeasured, display, text("0.2\n0.4"));
    // Blank raw mean (0.5 + 1.5) / 2 = 1; negative control reduced mean (0.2 + 0.4) / 2 = 0.3.
    addCase("raw mean", 0, LMean, display, text("1"));
    addCase("mean", 1, LMean, display, text("0.3"));
    addCase("mean as number", 1, AnyColumn, DataRoles::MeasuredQuantityRole, 0.3);
    addCase("raw mean as number", 0, AnyColumn, DataRoles::MeasuredQuantityRole, 1.0);
    addCase("unit", 1, AnyColumn, DataRoles::MeasuredUnitRole, text("OD"));
    // Population %CV: blank deviation 0.5 over mean 1 gives 50; row 1 deviation 0.1 over 0.3 gives
    // 33.333.
    addCase("population %CV of the raw values", 0, LVariation, display, text("50"));
    addCase("population %CV", 1, LVariation, display, text("33.333"));
    // A single well gives 0.
    addCase("one well has no spread", 2, LVariation, display, text("0"));
    // The blank shows its readings but is classified on its reduced values,
    // as every other row: subtracting it leaves it at zero on average.
    addCase("input of the blank from its reduced mean", 0, LInput, display, text("0"));
    // Inputs read 100 times the reduced mean: 0.3 gives 30, and row 2 gives 100.
    addCase("input", 1, LInput, display, text("30"));
    addCase("input as number", 2, AnyColumn, DataRoles::ClassificationInputRole, 100.0);
    // Results run Low, Medium and High for rows 0, 1 and 2, with red for row 2.
    addCase("result of the blank's reduced mean", 0, LResult, display, text("Low"));
    addCase("result medium", 1, AnyColumn, DataRoles::ClassificationTextRole, text("Medium"));
    addCase("result high", 2, LResult, display, text("High"));
    addCase("result colour", 2, AnyColumn, DataRoles::ClassificationColorRole, QColor(Qt::red));
    // No curve is bound, so concentration cells, numbers and %CV are empty.
    addCase("no curve: no concentration", 1, LConcentration, display, QVariant());
    addCase("no curve: no concentration number", 1, AnyColumn, DataRoles::ConcentrationRole, QVariant());
    addCase("no curve: no concentration %CV", 1, LConcentrationCv, display, QVariant());
    // A role that no column lists gives an invalid value.
    addCase("role no column has", 0, AnyColumn, DataRoles::DilutionFactorRole, QVariant());
}

void TestQualitativeTables::labelsCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    QualitativeBench b;
    QualitativeLabelsTableModel table;
    // The tester checks every change made while binding.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    b.bind(table);
    // The bench yields three control rows.
    QCOMPARE(table.rowCount(), 3);
    compareCell(table.data(table.index(row, column), role), expected);
}

void TestQualitativeTables::samplesCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const int display = Qt::DisplayRole;

    // The samples' index is 1-based, and their short name is the row number.
    addCase("index", 0, SIndex, display, 1);
    addCase("short name is the row number", 1, AnyColumn, DataRoles::ShortNameRole, 2);
    addCase("identifier", 0, SIdentifier, display, text("S1"));
    addCase("long name", 1, AnyColumn, DataRoles::LongNameRole, text("S2"));
    addCase("wells", 0, SWells, display, text("A6\nA7\nA8"));
    // S1 reads 0.1, 0.2 and 0.3 in A6 to A8: mean 0.2, population deviation sqrt(0.02 / 3) ≈
    // 0.0816, so a %CV of 40.825.
    addCase("values", 0, SMeasured, display, text("0.1\n0.2\n0.3"));
    addCase("mean", 0, SMean, display, text("0.2"));
    addCase("mean as number", 0, AnyColumn, DataRoles::MeasuredQuantityRole, 0.2);
    addCase("population %CV", 0, SVariation, display, text("40.825"));
    // S2's mean of 0 makes the %CV infinite, shown with the out-of-range text.
    addCase("mean of 0: infinite %CV", 1, SVariation, display, text("∞ (Out of range)"));
    // Inputs 20 and 0 follow from means 0.2 and 0.
    addCase("input", 0, SInput, display, text("20"));
    addCase("input of 0", 1, SInput, display, text("0"));
    addCase("result", 0, SResult, display, text("Medium"));
    addCase("result colour", 1, AnyColumn, DataRoles::ClassificationColorRole, QColor(Qt::green));
    // S3 has no well: index, identifier and unit remain, the well text is empty and every value
    // cell is invalid.
    addCase("no well: index", 2, SIndex, display, 3);
    addCase("no well: identifier", 2, SIdentifier, display, text("S3"));
    addCase("no well: empty well text", 2, SWells, display, text(""));
    addCase("no well: no values", 2, SMeasured, display, QVariant());
    addCase("no well: no mean", 2, SMean, display, QVariant());
    addCase("no well: still the unit", 2, AnyColumn, DataRoles::MeasuredUnitRole, text("OD"));
    addCase("no well: no %CV", 2, SVariation, display, QVariant());
    addCase("no well: no input", 2, SInput, display, QVariant());
    addCase("no well: no result", 2, SResult, display, QVariant());
    // This table lists neither WellColorRole nor LabelRoleRole.
    addCase("no well colour in this table", 0, AnyColumn, DataRoles::WellColorRole, QVariant());
    addCase("no label role in this table", 0, AnyColumn, DataRoles::LabelRoleRole, QVariant());
}

void TestQualitativeTables::samplesCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    QualitativeBench b;
    QualitativeSamplesTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    b.bind(table);
    QCOMPARE(table.rowCount(), 3);
    compareCell(table.data(table.index(row, column), role), expected);
}

void TestQualitativeTables::classificationStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("inputNumber");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QVariant>("resultColour");

    // Each row gives a state tag, the expected Input Value text and number, and the Result text
    // and colour for row 1.
    QTest::newRow("usable") << "" << text("30") << QVariant(30.0) << text("Medium")
                            << QVariant(QColor(Qt::yellow));
    // A stale classification empties every cell.
    QTest::newRow("stale") << "stale" << QVariant() << QVariant() << QVariant() << QVariant();
    // A bounds error keeps the input but puts its message into both the result text and the colour
    // role.
    QTest::newRow("bounds error") << "bounds" << text("30") << QVariant(30.0)
                                  << text("Incomplete cut-off definition.")
                                  << text("Incomplete cut-off definition.");
    // The expected input text is replaced further down by the evaluator's own message.
    QTest::newRow("input formula error")
        << "formula" << text("Unknown variable: 'OD'") << QVariant() << QVariant() << QVariant();
    // With no classes the input stays, but there is no result or colour.
    QTest::newRow("no class") << "no class" << text("30") << QVariant(30.0) << QVariant() << QVariant();
    // No classification at all empties every cell.
    QTest::newRow("no classification") << "none" << QVariant() << QVariant() << QVariant() << QVariant();
    // A new classification has an empty input formula: its message shows, no class.
    QTest::newRow("unconfigured classification")
        << "plain" << text("Formula is incomplete.") << QVariant() << QVariant() << QVariant();
}

void TestQualitativeTables::classificationStates()
{
    QFETCH(QString, state);
    QFETCH(QVariant, input);
    QFETCH(QVariant, inputNumber);
    QFETCH(QVariant, result);
    QFETCH(QVariant, resultColour);
    QualitativeBench b;
    // Each state changes the bench's classification before binding, except "none" and "plain",
    // which replace it afterwards.
    b.classification->stale = state == "stale";
    if (state == "bounds") {
        b.classification->boundsError = QStringLiteral("Incomplete cut-off definition.");
    }
    if (state == "formula") {
        // The formula names OD; the evaluation below offers only RLU, so it fails and supplies the
        // expected text.
        b.classification->setInputFormula(QStringLiteral("OD*100"));
    }
    if (state == "no class") {
        b.classification->classes.clear();
    }
    QualitativeLabelsTableModel labels;
    QualitativeSamplesTableModel samples;
    b.bind(labels);
    b.bind(samples);
    if (state == "none") {
        labels.setClassification(nullptr);
        samples.setClassification(nullptr);
    }
    if (state == "plain") {
        const auto plain = new_shared<Classification>();
        labels.setClassification(plain);
        samples.setClassification(plain);
    }
    if (state == "formula") {
        // The message is the formula's own.
        const auto error = std::get<QSharedPointer<FormulaError>>(
            b.classification->input->evaluate({{QStringLiteral("RLU"), formula::Value(0.3)}}));
        input = error->message();
    }
    // Row 1 of the controls (negative, mean 0.3) and of the samples (S2 has mean 0).
    compareCell(labels.data(labels.index(1, LInput)), input);
    compareCell(labels.data(labels.index(1, 0), DataRoles::ClassificationInputRole), inputNumber);
    compareCell(labels.data(labels.index(1, LResult)), result);
    compareCell(labels.data(labels.index(1, 0), DataRoles::ClassificationColorRole), resultColour);
    // The sample gets a result only where the control row does and classes exist; under a bounds
    // error it carries the same message.
    const QVariant sampleResult = samples.data(samples.index(1, SResult));
    QCOMPARE(sampleResult.isValid(), result.isValid() && state != "no class");
    if (state == "bounds") {
        QCOMPARE(sampleResult, result);
    }
}

// A sample read beyond the reader's range has an input value in no class: its Result cell says
// why instead of staying empty as a row without wells does.
void TestQualitativeTables::outOfRangeReading()
{
    QualitativeBench b;
    // Copies the current readings and sets one well to infinity.
    QList<double> values = b.bench.plate->currentMeasurement()->values();
    values[8] = std::numeric_limits<double>::infinity(); // S2's one well
    // Appended as a new absorbance measurement with an automatic unit and made current.
    b.bench.plate->measurements()->append(new_shared<Measurement>(
        values, QDateTime::currentDateTime(), Measurement::Absorbance, Measurement::Auto));
    b.bench.plate->setCurrentMeasurementIndex(1);
    QualitativeSamplesTableModel samples;
    b.bind(samples);
    // The message fills both the Result cell and the classification text, and no colour is set.
    compareCell(samples.data(samples.index(1, SResult)), text("No result: the input value is out of range"));
    compareCell(samples.data(samples.index(1, 0), DataRoles::ClassificationTextRole),
                text("No result: the input value is out of range"));
    compareCell(samples.data(samples.index(1, 0), DataRoles::ClassificationColorRole), QVariant());
    // S1 keeps its Medium class.
    compareCell(samples.data(samples.index(0, SResult)), text("Medium"));
}

void TestQualitativeTables::groups()
{
    QualitativeBench b;
    QualitativeLabelsTableModel labels;
    QualitativeSamplesTableModel samples;
    b.bind(labels);
    b.bind(samples);
    // Reads a column's visibility through the header role.
    const auto visible = [](const CompoundTableModel& table, int column) {
        return table.headerData(column, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool();
    };
    // Labels under qualitative evaluation, samples under quantitative.
    labels.setExtraColumnsVisible(CompoundTableModel::QualitativeEvaluation);
    samples.setExtraColumnsVisible(CompoundTableModel::QuantitativeEvaluation);
    QVERIFY(visible(labels, LInput) && visible(labels, LResult));
    QVERIFY(!visible(labels, LConcentration) && !visible(labels, LConcentrationCv));
    // With concentration hidden, the labels table reports no concentration CV column.
    QVERIFY(!labels.hasConcentrationCvColumn());
    // The samples' Input Value and Result are always shown.
    QVERIFY(visible(samples, SInput) && visible(samples, SResult));
    // The samples table reports no concentration CV column even under quantitative evaluation.
    QVERIFY(!samples.hasConcentrationCvColumn());

    // Switching the labels to quantitative swaps the two groups.
    labels.setExtraColumnsVisible(CompoundTableModel::QuantitativeEvaluation);
    QVERIFY(!visible(labels, LInput) && !visible(labels, LResult));
    QVERIFY(visible(labels, LConcentration) && visible(labels, LConcentrationCv));
    // The measured CV switch hides the variation column in both tables.
    labels.setMeasuredQuantityCvColumnsVisible(false);
    samples.setMeasuredQuantityCvColumnsVisible(false);
    QVERIFY(!visible(labels, LVariation));
    QVERIFY(!visible(samples, SVariation));
}

void TestQualitativeTables::b0StepAnnouncesHeaders()
{
    QualitativeBench b;
    QualitativeLabelsTableModel table;
    b.bind(table);
    QSignalSpy headers(&table, &QAbstractItemModel::headerDataChanged);
    // The plate's BB0ConversionStep, toggled from whatever state it is in.
    DataReductionStep* step = b.bench.plate->dataReduction()->step(Plate::BB0ConversionStep);
    step->setEnabled(!step->isEnabled());
    QVERIFY(!headers.isEmpty());
    // The announcement covers every column, from the first to the last.
    QCOMPARE(headers.last().at(1).toInt(), 0);
    QCOMPARE(headers.last().at(2).toInt(), table.columnCount() - 1);

    // A plate no longer bound switches nothing.
    table.setPlate(makePlate({}, {{nullptr, 0, 1.0}}).plate);
    headers.clear();
    step->setEnabled(!step->isEnabled());
    QVERIFY(headers.isEmpty());
}

QTEST_MAIN(TestQualitativeTables)
