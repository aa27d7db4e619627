/*
 * Checks how a plate's data reduction turns raw well readings into reduced values. Each case
 * builds a bench plate from readings, one assignment per well and four step switches, then reads
 * back the reduced value, the raw reading and percent of B0 for each well. Further tests show that
 * reductions follow step switches and new assignments but not colour changes, and that shown
 * values set the colour limits. They also check that the B0 step's availability tracks whether B0
 * wells remain, and that the reduction's content is written and restored against its source
 * collection.
 */
#include "platebench.h"

#include "testtime.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

using namespace datatest;

// Run by QTEST_GUILESS_MAIN below, so each private slot is one test.
class TestDataReduction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void reduction_data();
    void reduction();
    void reductionFollowsStepSwitches();
    void shownValuesSetTheLimits_data();
    void shownValuesSetTheLimits();
    void b0Availability();
    void reductionFollowsAssignmentsNotColours();
    void inertReduction();
    void reductionContent();
};

void TestDataReduction::initTestCase()
{
    registerDataTypes();
}

// Rows give readings, assignments and the switches in the order plate blank, NSB, S0, B0
// conversion. Then come the expected reduced values and the expected percent of B0, where an empty
// list means that role must be invalid.
void TestDataReduction::reduction_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<int>>("wells");
    QTest::addColumn<QList<bool>>("steps");
    QTest::addColumn<QList<double>>("reduced");
    QTest::addColumn<QList<double>>("percentB0");

    const int blank = DataRoles::PlateBlankLabelRole;
    const int nsb = DataRoles::NSBControlLabelRole;
    const int s0 = DataRoles::S0LabelRole;
    const int b0 = DataRoles::B0LabelRole;
    const QList<double> none;
    // The blank mean is (0.30 + 0.32) / 2 = 0.31, subtracted from every well including the blanks:
    // 0.30 - 0.31 = -0.01, 0.32 - 0.31 = 0.01, 1.00 - 0.31 = 0.69.
    QTest::newRow("blank only") << QList<double>{0.30, 0.32, 1.00} << QList<int>{blank, blank, SampleWell}
                                << QList<bool>{true, false, false, false} << QList<double>{-0.01, 0.01, 0.69}
                                << none;
    // With every step off, each reduced value equals its reading.
    QTest::newRow("all steps off") << QList<double>{0.30, 0.32, 1.00} << QList<int>{blank, blank, SampleWell}
                                   << QList<bool>{false, false, false, false}
                                   << QList<double>{0.30, 0.32, 1.00} << none;
    // The NSB average is taken over blank-corrected values: (0.5 - 0.1) = 0.4.
    QTest::newRow("blank then NSB") << QList<double>{0.1, 0.5, 1.0} << QList<int>{blank, nsb, SampleWell}
                                    << QList<bool>{true, true, false, false} << QList<double>{-0.4, 0.0, 0.5}
                                    << none;
    // Each step subtracts its control's mean as left by the earlier steps: blank 0.1, NSB 0.5 -
    // 0.1 = 0.4, S0 0.8 - 0.1 - 0.4 = 0.3. The sample reads 1.0 - 0.8 = 0.2.
    QTest::newRow("blank, NSB and S0")
        << QList<double>{0.1, 0.5, 0.8, 1.0} << QList<int>{blank, nsb, s0, SampleWell}
        << QList<bool>{true, true, true, false} << QList<double>{-0.7, -0.3, 0.0, 0.2} << none;
    // Percent of B0 divides by the B0 mean (0.4 + 0.6) / 2 = 0.5, giving 0.4 / 0.5 = 80 and 0.25 /
    // 0.5 = 50, and leaves the reduced values as they were.
    QTest::newRow("percent of B0") << QList<double>{0.4, 0.6, 0.25} << QList<int>{b0, b0, SampleWell}
                                   << QList<bool>{false, false, false, true} << QList<double>{0.4, 0.6, 0.25}
                                   << QList<double>{80.0, 120.0, 50.0};
    // B0 is taken after blank subtraction: 0.6 - 0.1 = 0.5 is the mean, so the sample 0.35 - 0.1 =
    // 0.25 is 50 percent and the blank itself 0.
    QTest::newRow("percent of B0 after blank")
        << QList<double>{0.1, 0.6, 0.35} << QList<int>{blank, b0, SampleWell}
        << QList<bool>{true, false, false, true} << QList<double>{0.0, 0.5, 0.25}
        << QList<double>{0.0, 100.0, 50.0};
    // The EmptyWell still gets the blank subtracted: 1.0 - 0.2 = 0.8. With no NSB, S0 or B0 wells
    // those steps change nothing, and percent of B0 stays invalid even with its switch on.
    QTest::newRow("unassigned well is reduced too")
        << QList<double>{0.2, 1.0} << QList<int>{blank, EmptyWell} << QList<bool>{true, true, true, true}
        << QList<double>{0.0, 0.8} << none;
    // A well without a reading (assigned after the readout) counts in no mean; a control none of
    // whose wells has one gives no value to take.
    const double unread = std::numeric_limits<double>::quiet_NaN();
    // The unread blank is left out of the mean, so the mean is 0.30, and that well itself stays
    // NaN.
    QTest::newRow("blank well without a reading")
        << QList<double>{unread, 0.30, 1.00} << QList<int>{blank, blank, SampleWell}
        << QList<bool>{true, false, false, false} << QList<double>{unread, 0.0, 0.70} << none;
    // With no read blank there is no mean, so every well, the read sample too, reduces to NaN.
    QTest::newRow("no blank well with a reading")
        << QList<double>{unread, 1.00} << QList<int>{blank, SampleWell}
        << QList<bool>{true, false, false, false} << QList<double>{unread, unread} << none;
    // The B0 mean is 0.5 from the one read well, and the unread B0 well stays NaN in both roles.
    QTest::newRow("B0 well without a reading")
        << QList<double>{unread, 0.5, 0.25} << QList<int>{b0, b0, SampleWell}
        << QList<bool>{false, false, false, true} << QList<double>{unread, 0.5, 0.25}
        << QList<double>{unread, 100.0, 50.0};
}

void TestDataReduction::reduction()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<int>, wells);
    QFETCH(QList<bool>, steps);
    QFETCH(QList<double>, reduced);
    QFETCH(QList<double>, percentB0);
    const Bench bench = makeBench(values, wells, steps);
    for (int i = 0; i < reduced.size(); ++i) {
        // NaN compares unequal to everything, so an expected NaN is matched with isnan; other
        // values allow 1e-9 of rounding error.
        const auto near = [](double actual, double expected) {
            return std::isnan(expected) ? std::isnan(actual) : qAbs(actual - expected) < 1e-9;
        };
        QVERIFY2(near(bench.reduced(i).toDouble(), reduced.at(i)),
                 qPrintable(QStringLiteral("well %1: %2").arg(i).arg(bench.reduced(i).toDouble())));
        // The raw reading stays available under RawMeasuredQuantityRole whatever the steps did.
        QCOMPARE(bench.reduced(i, DataRoles::RawMeasuredQuantityRole).toDouble(), values.at(i));
        if (percentB0.isEmpty()) {
            QVERIFY(!bench.reduced(i, DataRoles::PercentB0Role).isValid());
        } else {
            QVERIFY(near(bench.reduced(i, DataRoles::PercentB0Role).toDouble(), percentB0.at(i)));
        }
    }
}

// Switching a step off and back on reapplies the reduction at once, without an explicit update,
// and emits dataChanged on the layout's well model.
void TestDataReduction::reductionFollowsStepSwitches()
{
    const Bench bench = makeBench(
        {0.30, 0.32, 1.00}, {DataRoles::PlateBlankLabelRole, DataRoles::PlateBlankLabelRole, SampleWell},
        {true, false, false, false});
    QVERIFY(qFuzzyCompare(bench.reduced(2).toDouble(), 0.69));
    QSignalSpy changed(bench.plate->layout()->model().data(), &QAbstractItemModel::dataChanged);
    bench.plate->dataReduction()->step(Plate::PlateBlankSubtractionStep)->disable();
    QCOMPARE(bench.reduced(2).toDouble(), 1.00);
    // At least one, since the test does not fix how many dataChanged signals one switch emits.
    QVERIFY(changed.count() >= 1);
    bench.plate->dataReduction()->step(Plate::PlateBlankSubtractionStep)->enable();
    QVERIFY(qFuzzyCompare(bench.reduced(2).toDouble(), 0.69));
}

// Each row pairs a control role with the step that subtracts it, and only that step is switched
// on.
void TestDataReduction::shownValuesSetTheLimits_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("step");
    QTest::newRow("plate blank") << int(DataRoles::PlateBlankLabelRole)
                                 << int(Plate::PlateBlankSubtractionStep);
    QTest::newRow("NSB control") << int(DataRoles::NSBControlLabelRole) << int(Plate::NSBSubtractionStep);
    QTest::newRow("S0") << int(DataRoles::S0LabelRole) << int(Plate::S0SubtractionStep);
}

// A subtracted control shows its readings, every other well its reduced
// value; the limits a result view colours by span exactly what is shown.
void TestDataReduction::shownValuesSetTheLimits()
{
    QFETCH(int, control);
    QFETCH(int, step);
    QList<bool> steps{false, false, false, false};
    // The step enum values index the four switches directly.
    steps[step] = true;
    // The two controls average 100.5, so the samples show 102 - 100.5 = 1.5 and 147 - 100.5 =
    // 46.5, while the controls show their readings 100 and 101.
    const Bench bench =
        makeBench({100, 101, 102, 147, 5}, {control, control, SampleWell, SampleWell, EmptyWell}, steps);
    const auto layout = bench.plate->layout();
    QSignalSpy limits(layout.data(), &PlateWellData::limitsChanged);
    // limitsChanged may come later, so the test waits up to waitBound for it before reading the
    // limits.
    QVERIFY(limits.wait(qel::test::waitBound()));
    const QList<double> shown{100, 101, 1.5, 46.5};
    for (int well = 0; well < shown.size(); ++well) {
        QCOMPARE(layout->shownQuantity(well).toDouble(), shown.at(well));
    }
    // The minimum of 1.5 comes from a sample and the maximum of 101 from a control; the EmptyWell
    // at index 4 sets neither.
    QCOMPARE(layout->minimumMeasuredQuantity(), 1.5);
    QCOMPARE(layout->maximumMeasuredQuantity(), 101.0);
}

// With one B0 well reading 0.5, the sample's 0.25 gives 50 percent.
void TestDataReduction::b0Availability()
{
    const Bench bench =
        makeBench({0.5, 0.25}, {DataRoles::B0LabelRole, SampleWell}, {false, false, false, true});
    DataReductionStep* step = bench.plate->dataReduction()->step(Plate::BB0ConversionStep);
    QVERIFY(step->isAvailable());
    QCOMPARE(bench.reduced(1, DataRoles::PercentB0Role).toDouble(), 50.0);

    // The B0 well becomes a sample: no B0 wells are left.
    QSignalSpy available(step, &DataReductionStep::availableChanged);
    // Assigns well 0 to the samples table, which removes the last B0 well.
    bench.plate->layout()->assign(0, bench.samples, 0);
    // availableChanged fires once, carrying false, and percent of B0 becomes invalid for every
    // well.
    QCOMPARE(available.count(), 1);
    QCOMPARE(available.first().first().toBool(), false);
    QVERIFY(!step->isAvailable());
    QVERIFY(!bench.reduced(0, DataRoles::PercentB0Role).isValid());
    QVERIFY(!bench.reduced(1, DataRoles::PercentB0Role).isValid());

    // Switched off, the step keeps its last availability and writes nothing.
    step->disable();
    // Disabling emits no availableChanged, so the count stays at 1.
    QCOMPARE(available.count(), 1);
    QVERIFY(!bench.reduced(1, DataRoles::PercentB0Role).isValid());
}

// The reduction is recomputed when a well is assigned but not when a table's colour changes, so a
// raw value set directly on the measurement model goes unseen until the next assignment.
void TestDataReduction::reductionFollowsAssignmentsNotColours()
{
    const Bench bench = makeBench({0.2, 1.0, 0.6}, {DataRoles::PlateBlankLabelRole, SampleWell, SampleWell},
                                  {true, false, false, false});
    QVERIFY(qFuzzyCompare(bench.reduced(1).toDouble(), 0.8));
    // A raw value changed behind the plate's back is not picked up by a colour change...
    const QSharedPointer<DataModel> measured = bench.plate->currentMeasurementModel();
    measured->setData(measured->index(1), 2.0, DataRoles::RawMeasuredQuantityRole);
    bench.samples->setBackground(Qt::yellow);
    QVERIFY(qFuzzyCompare(bench.reduced(1).toDouble(), 0.8));
    // ...but a new assignment recomputes: well 2 becomes a blank too, the blank average is 0.4.
    const QSharedPointer<DataModel> blank = bench.plate->layout()->assignedModel(0, DataRoles::ShortNameRole);
    bench.plate->layout()->assign(2, blank, 0);
    QVERIFY(qFuzzyCompare(bench.reduced(1).toDouble(), 1.6));
}

void TestDataReduction::inertReduction()
{
    // A 0 x 0 layout: nothing to reduce, no rows.
    QSharedPointer<Plate> plate = new_shared<Plate>();
    QSharedPointer<DataCollectionModel> tables = new_shared<DataCollectionModel>();
    // Source and plate are set before update; with no wells, update yields zero rows.
    plate->dataReduction()->setSource(tables);
    plate->dataReduction()->setPlate(plate);
    plate->dataReduction()->update();
    QCOMPARE(plate->dataReduction()->rowCount(), 0);

    // Without a source the reduction keeps its rows as they are.
    Bench bench =
        makeBench({0.2, 1.0}, {DataRoles::PlateBlankLabelRole, SampleWell}, {true, true, true, true});
    // With a null source, switching to a new measurement of all 5.0 leaves well 1 at 0.8 rather
    // than 5.0 - 5.0 = 0.
    bench.plate->dataReduction()->setSource(nullptr);
    bench.plate->measurements()->append(measurement({5.0, 5.0}));
    bench.plate->setCurrentMeasurementIndex(1);
    QVERIFY(qFuzzyCompare(bench.reduced(1).toDouble(), 0.8));

    // A layout whose size says more wells than its well model holds (a damaged file) is
    // reduced for the wells that exist, not grown to its size.
    QList<double> values;
    for (int well = 0; well < 96; ++well) {
        values << 1.0;
    }
    // 96 readings of 1.0, no assignments and every step off.
    Bench plate96 = makeBench(values, {}, {false, false, false, false});
    plate96.plate->layout()->setRows(1000);
    plate96.plate->dataReduction()->update();
    QCOMPARE(plate96.plate->layout()->model()->rowCount(), 96);
    // Both stay at 96 although the layout now claims 1000 rows.
    QCOMPARE(plate96.plate->dataReduction()->rowCount(), 96);
}

// The content stores the source collection by its uuid string under data_collection_model, plus
// one enabled flag per step in step order.
void TestDataReduction::reductionContent()
{
    Bench bench =
        makeBench({0.2, 1.0}, {DataRoles::PlateBlankLabelRole, SampleWell}, {true, true, false, true});
    const QSharedPointer<DataReduction> reduction = bench.plate->dataReduction();
    const QJsonValue content = reduction->serializeContent(Serializeable::AllContent);
    QCOMPARE(content[QStringLiteral("data_collection_model")].toString(),
             s11n::uuidStringOf(bench.tables.data()));
    QCOMPARE(content[QStringLiteral("enabled")].toArray(), (QJsonArray{true, true, false, true}));

    // Flags are applied by position; the source must have been read in the same document.
    QSharedPointer<Plate> other = new_shared<Plate>();
    QSharedPointer<DataReduction> target = other->dataReduction();
    UnserializationHelper context;
    QJsonObject envelope = reduction->serialize(Serializeable::AllContent).toObject();
    // The envelope keeps the source uuid but gives only one flag, false, so step 0 turns off while
    // steps 1 and 3 stay enabled.
    envelope.insert(QStringLiteral("content"), QJsonObject{{QStringLiteral("data_collection_model"),
                                                            content[QStringLiteral("data_collection_model")]},
                                                           {QStringLiteral("enabled"), QJsonArray{false}}});
    // The uuid is unknown to this context, so unserialize logs two critical messages and leaves
    // the source null. ignoreMessage marks those messages as expected, and the test fails if
    // either is missing.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("request for unknown UUID")));
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^DataReduction could not be restored: Missing "
                                                           "DataCollectionModel \\{")));
    Serializeable::unserialize<DataReduction>(context, envelope, Serializeable::AllContent, target);
    QVERIFY(target->source().isNull());
    QCOMPARE(target->steps().size(), 4);
    QVERIFY(!target->step(0)->isEnabled());
    QVERIFY(target->step(1)->isEnabled());
    QVERIFY(target->step(3)->isEnabled());

    // Reading the tables into this helper first registers their uuid, so the second read of the
    // same envelope finds the source.
    UnserializationHelper withTables;
    QSharedPointer<DataCollectionModel> tables;
    Serializeable::unserialize<DataCollectionModel>(
        withTables, bench.tables->serialize(Serializeable::AllContent), Serializeable::AllContent, tables);
    Serializeable::unserialize<DataReduction>(withTables, envelope, Serializeable::AllContent, target);
    QCOMPARE(target->source(), QSharedPointer<const DataCollectionModel>(tables));

    // With no source, the data_collection_model key is still written rather than left out.
    const QSharedPointer<DataReduction> fresh = new_shared<DataReduction>();
    QCOMPARE(fresh->serializeContent(Serializeable::AllContent)[QStringLiteral("data_collection_model")]
                 .toString(),
             QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
}

// Generates a main without a GUI application that runs every test slot. The moc include supplies
// the Q_OBJECT code for the class declared in this .cpp.
QTEST_GUILESS_MAIN(TestDataReduction)
#include "tst_datareduction.moc"
