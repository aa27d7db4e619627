// The classification plot's points against the qualitative result tables:
// every dot is a table row at the input value the table classifies, in the
// class the table gives it, also for samples read on both sides of a bound and
// where the input formula fails for some wells.
#include "evaluationworkspace.h"
#include "testtime.h"

#include "evaluation/classification.h"
#include "evaluation/classificationplotdata.h"

#include <QColor>
#include <QTest>

#include <cmath>
#include <numeric>

using namespace evaltest;

namespace {

using Readings = QList<QList<double>>;

// A qualitative assay: POS (two wells reading 9000) and NEG (two wells reading
// 1000) first, then the samples' wells in order; one bound between Positive
// and Negative.
QSharedPointer<Workspace> assay(const QString& input, const QString& bound, const Readings& samples)
{
    // A fresh workspace made qualitative; the formula text is set and then accepted is emitted so
    // the classification takes the text up.
    const auto workspace = standardWorkspace();
    const auto evaluation = workspace->item<Evaluation>();
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto classification = evaluation->classification();
    classification->inputFormula()->setText(input);
    emit classification->inputFormula()->accepted();
    // Class row 1 is the one below the single bound, so this text separates Positive from
    // Negative.
    classification->setData(classification->index(1), bound, Classification::BoundTextRole);

    const auto layout = firstPlate(workspace)->layout();
    const auto controls = workspace->dataModels();
    QHash<int, double> values;
    // Wells are numbered on from 0: POS in 0 and 1, NEG in 2 and 3, then each reading of sample
    // row r gets a well of its own assigned to row r.
    int well = 0;
    for (const auto& control : {std::make_pair(DataRoles::PositiveControlLabelRole, 9000.0),
                                std::make_pair(DataRoles::NegativeControlLabelRole, 1000.0)}) {
        for (int i = 0; i < 2; ++i, ++well) {
            layout->assign(well, controls->oneLabelByRole(control.first), 0);
            values.insert(well, control.second);
        }
    }
    for (int row = 0; row < samples.size(); ++row) {
        for (double reading : samples.at(row)) {
            layout->assign(well, evaluation->samplesModel(), row);
            values.insert(well++, reading);
        }
    }
    // All readings are written in one measurement, after the layout is complete.
    measure(firstPlate(workspace), values);
    // Brings the result tables up to date before the tests read them.
    evaluation->settleData();
    return workspace;
}

double mean(const QList<double>& values)
{
    // An empty list would divide 0 by 0 and give NaN; every caller passes at least one reading.
    return std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

} // namespace

class TestClassificationPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pointsAreTheTableRows_data();
    void pointsAreTheTableRows();
    void failingWellLeavesTheOthers();
};

void TestClassificationPlot::initTestCase()
{
    setUpApplication();
}

void TestClassificationPlot::pointsAreTheTableRows_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<Readings>("samples");
    // The input value of a sample: the formula applied to the mean of its readings.
    QTest::addColumn<QList<double>>("inputs");
    QTest::addColumn<QStringList>("classes");

    // Replicates fall on both sides of the bound 1000, but only the mean decides: {600, 1600} has
    // mean 1100 and is Positive, {600, 700, 1900} has mean about 1066.7 and is Positive, {500} is
    // Negative.
    const Readings rlu{{600, 1600}, {1600, 600}, {600, 700, 1900}, {500}, {2000}};
    QList<double> rluInputs;
    for (const auto& sample : rlu) {
        rluInputs << mean(sample);
    }
    QTest::newRow("RLU, replicates across the bound")
        << "RLU"
        << "1000" << rlu << rluInputs
        << QStringList{"Positive", "Positive", "Positive", "Negative", "Positive"};

    const Readings inverse{{200, 2000}, {150, 300}, {2000, 200, 300}, {150}, {1000, 180}};
    QList<double> inverseInputs;
    for (const auto& sample : inverse) {
        // Here a lower mean gives a higher input: {150, 300} has mean 225 and input 1/118.1 ≈
        // 0.00847, above 0.003 and Positive; {200, 2000} has mean 1100 and input 1/993.1 ≈
        // 0.00101, Negative.
        inverseInputs << 1 / (mean(sample) - 106.9);
    }
    QTest::newRow("1/(RLU-106.9), replicates across the bound")
        << "1/(RLU-106.9)"
        << "0.003" << inverse << inverseInputs
        << QStringList{"Negative", "Positive", "Negative", "Positive", "Negative"};
}

void TestClassificationPlot::pointsAreTheTableRows()
{
    QFETCH(QString, input);
    QFETCH(QString, bound);
    QFETCH(Readings, samples);
    QFETCH(QList<double>, inputs);
    QFETCH(QStringList, classes);

    const auto workspace = assay(input, bound, samples);
    const auto evaluation = workspace->item<Evaluation>();
    const auto table = evaluation->samplesTableModel();
    // Waits until row 0 shows its expected class, since evaluation can lag behind measuring; the
    // other rows are checked after that without waiting.
    QTRY_COMPARE_WITH_TIMEOUT(table->index(0, 0).data(DataRoles::ClassificationTextRole).toString(),
                              classes.first(), qel::test::waitBound());
    const QVariantList points = evaluation->classificationPlotSamples();
    // One point per sample row, in the table's row order.
    QCOMPARE(points.size(), samples.size());
    for (int row = 0; row < points.size(); ++row) {
        const QVariantMap point = points.at(row).toMap();
        const QModelIndex index = table->index(row, 0);
        QCOMPARE(point.value(QStringLiteral("row")).toInt(), row);
        // A point's name is its 1-based sample row number.
        QCOMPARE(point.value(QStringLiteral("name")).toString(), QString::number(row + 1));
        QCOMPARE(index.data(DataRoles::ClassificationTextRole).toString(), classes.at(row));
        // The plotted value equals the table's input value exactly; the next check also compares
        // it with the expected formula result within a relative 1e-9.
        QCOMPARE(point.value(QStringLiteral("value")).toDouble(),
                 index.data(DataRoles::ClassificationInputRole).toDouble());
        QVERIFY2(std::abs(point.value(QStringLiteral("value")).toDouble() - inputs.at(row)) <=
                     1e-9 * std::abs(inputs.at(row)),
                 qPrintable(QStringLiteral("input value of sample %1").arg(row + 1)));
        QCOMPARE(point.value(QStringLiteral("color")).toString(),
                 index.data(DataRoles::ClassificationColorRole).value<QColor>().name());
        // measured is the plain mean of the readings, before the formula applies.
        QCOMPARE(point.value(QStringLiteral("measured")).toDouble(), mean(samples.at(row)));
        QCOMPARE(point.value(QStringLiteral("error")).toString(), QString());
    }

    // The controls as the labels table gives them, in its order.
    const auto controls = evaluation->controlsTableModel();
    const QVariantList bubbles = evaluation->classificationPlotControls();
    // Only POS and NEG are assigned, so two bubbles, POS first; each one is matched to its
    // controls-table row through the row it carries.
    QCOMPARE(bubbles.size(), 2);
    const QStringList names{QStringLiteral("POS"), QStringLiteral("NEG")};
    for (int i = 0; i < bubbles.size(); ++i) {
        const QVariantMap bubble = bubbles.at(i).toMap();
        const QModelIndex index = controls->index(bubble.value(QStringLiteral("row")).toInt(), 0);
        QCOMPARE(bubble.value(QStringLiteral("name")).toString(), names.at(i));
        QCOMPARE(bubble.value(QStringLiteral("value")).toDouble(),
                 index.data(DataRoles::ClassificationInputRole).toDouble());
        QCOMPARE(bubble.value(QStringLiteral("color")).toString(),
                 index.data(DataRoles::ClassificationColorRole).value<QColor>().name());
        QCOMPARE(bubble.value(QStringLiteral("background")).toString(),
                 index.data(DataRoles::WellColorRole).value<QColor>().name());
    }
    // Every sample has a value, so no well is listed as failing.
    QCOMPARE(evaluation->classificationFailingWells(), QStringList());
}

void TestClassificationPlot::failingWellLeavesTheOthers()
{
    // 1000/RLU has no value where a sample reads 0; the others keep theirs.
    const auto workspace =
        assay(QStringLiteral("1000/RLU"), QStringLiteral("1"), {{2000}, {0}, {800, 1000}, {100}});
    const auto evaluation = workspace->item<Evaluation>();
    // The classification's error shows up once evaluation has run on the new readings.
    QTRY_COMPARE_WITH_TIMEOUT(evaluation->classification()->inputErrorString(),
                              QStringLiteral("Divide by zero."), qel::test::waitBound());
    const QVariantList points = evaluation->classificationPlotSamples();
    QCOMPARE(points.size(), 4);
    const QList<double> inputs{0.5, std::nan(""), 1000 / 900.0, 10};
    // The sample without a value gets no colour; 0.5 lies below the bound and is coloured unlike
    // the two samples above it.
    const QStringList colors{QStringLiteral("#c4d69b"), QString(), QStringLiteral("#ff4d56"),
                             QStringLiteral("#ff4d56")};
    for (int row = 0; row < 4; ++row) {
        const QVariantMap point = points.at(row).toMap();
        const double value = point.value(QStringLiteral("value")).toDouble();
        QVERIFY2(std::isnan(inputs.at(row)) ? std::isnan(value) : std::abs(value - inputs.at(row)) < 1e-9,
                 qPrintable(QStringLiteral("sample %1: %2").arg(row + 1).arg(value)));
        QCOMPARE(point.value(QStringLiteral("color")).toString(), colors.at(row));
        // Only the failing sample's point carries the formula's error text.
        QCOMPARE(point.value(QStringLiteral("error")).toString(),
                 row == 1 ? QStringLiteral("Divide by zero.") : QString());
    }
    QCOMPARE(evaluation->classificationPlotControls().size(), 2);
    // The second sample's single reading sits in well 5, which the plate names A6.
    QCOMPARE(evaluation->classificationFailingWells(), QStringList{QStringLiteral("A6")});
}

QTEST_MAIN(TestClassificationPlot)
#include "tst_classificationplot.moc"
