#include "readoutmachinefixture.h"
#include "testtime.h"

#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using qel::devices::Device;
using State = SingleDeviceWorkflow::State;
using namespace std::chrono;

// The readout machine running a kinetic series: its grid, its bounds and a reader that goes and comes back.
class TestKineticMachine : public ReadoutMachineFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTypes(); }
    void init() { setUpMachine(); }
    void cleanup() { tearDownMachine(); }

    void kineticSeriesKeepsItsGrid();
    void earlyTimerRunsNoGridPointTwice();
    void zeroIntervalStartsAtOnce();
    void seriesStopsAtWhatOneFileHolds_data();
    void seriesStopsAtWhatOneFileHolds();
    void resetStopsTheKineticTimer();
    void reconnectResumesKineticSeries();
    void readerBackAfterAReadout_data();
    void readerBackAfterAReadout();
    void readerBackDuringAWaitingSeries();
    void seriesCountsItsReadouts_data();
    void seriesCountsItsReadouts();
};

void TestKineticMachine::kineticSeriesKeepsItsGrid()
{
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(30);
    m_workflow->setKineticDuration(2);
    m_workspace->setCurrentDevice(m_device);
    QSignalSpy finishedSeries(m_workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);

    runToMeasure();
    const auto start = m_now;

    // Grid points 0, 30, 60, 90 and 120 s lie within the duration.
    QCOMPARE(m_workflow->plannedSeriesReadouts(), 5);
    QCOMPARE(m_workflow->seriesReadouts(), 0);

    // #1 at 0 s takes 5 s: the next is due at 30 s.
    m_now = start + seconds(5);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->seriesReadouts(), 1);
    QVERIFY(kineticTimer()->isActive());
    QCOMPARE(kineticTimer()->interval(), 25000);
    QVERIFY(m_workflow->log().contains(
        QStringLiteral("Finished readout #1 in 5s. The next readout is due in 25s")));

    // #2 at 30 s overruns to 70 s: the 60 s point is skipped.
    m_now = start + seconds(30);
    kineticTimer()->start(0);
    settle();
    QCOMPARE(m_workflow->measurements, 1);
    m_now = start + seconds(70);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(kineticTimer()->interval(), 20000);
    QCOMPARE(m_workflow->seriesReadouts(), 2);

    // #3 at 90 s, #4 at 120 s (the extra second of the deadline lets it run), then the end.
    m_now = start + seconds(90);
    kineticTimer()->start(0);
    settle();
    m_now = start + seconds(95);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(kineticTimer()->interval(), 25000);
    m_now = start + seconds(120);
    kineticTimer()->start(0);
    settle();
    m_now = start + seconds(121);
    finishAndSettle(Device::DF_LuminescenceMeasurement);

    QCOMPARE(m_workflow->measurements, 4);
    QCOMPARE(finishedSeries.count(), 1);
    QVERIFY(!kineticTimer()->isActive());
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Done);
    // Ended as planned: no count is left standing, and nothing was cut short.
    QCOMPARE(m_workflow->plannedSeriesReadouts(), 0);
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
    QCOMPARE(m_workflow->stoppedSeriesReadouts(), 0);
    QCOMPARE(m_device->executions.count(Device::DF_LuminescenceMeasurement), 4);
}

void TestKineticMachine::earlyTimerRunsNoGridPointTwice()
{
    // 30 s over 1 min: readouts at 0, 30 and 60 s, three in all.
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(30);
    m_workflow->setKineticDuration(1);
    m_workspace->setCurrentDevice(m_device);
    QSignalSpy finishedSeries(m_workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);
    QCOMPARE(kineticTimer()->timerType(), Qt::PreciseTimer);

    runToMeasure();
    // Every readout takes 100 ms, and the timer fires 150 ms before its time.
    m_now += milliseconds(100);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    for (int guard = 0; guard < 10 && kineticTimer()->isActive(); ++guard) {
        m_now += std::max(milliseconds(0), milliseconds(kineticTimer()->interval()) - milliseconds(150));
        kineticTimer()->start(0);
        settle();
        m_now += milliseconds(100);
        finishAndSettle(Device::DF_LuminescenceMeasurement);
    }

    QCOMPARE(m_device->executions.count(Device::DF_LuminescenceMeasurement), 3);
    QCOMPARE(m_workflow->measurements, 3);
    QCOMPARE(finishedSeries.count(), 1);
    QVERIFY(!m_workflow->log().contains(QStringLiteral("due in 0s")));
}

void TestKineticMachine::zeroIntervalStartsAtOnce()
{
    m_workflow->minimumInterval = 0;
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(0);
    m_workflow->setKineticDuration(1);
    QCOMPARE(m_workflow->kineticInterval(), 0);
    m_workspace->setCurrentDevice(m_device);
    QSignalSpy finishedSeries(m_workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);

    runToMeasure();
    const auto start = m_now;
    m_now = start + milliseconds(400);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    // The next readout follows without a pause.
    QTRY_COMPARE_WITH_TIMEOUT(m_device->executions.count(Device::DF_LuminescenceMeasurement), 2,
                              qel::test::waitBound());
    m_now = start + milliseconds(61500);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(finishedSeries.count(), 1);
    QCOMPARE(m_workflow->measurements, 2);
}

void TestKineticMachine::seriesStopsAtWhatOneFileHolds_data()
{
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("readouts");
    // A readout adds a measurement to each list; the file holds a fixed number in all.
    QTest::newRow("half of a file per readout") << MeasurementModel::MaximumMeasurements / 2 << 2;
    QTest::newRow("a third of a file per readout") << MeasurementModel::MaximumMeasurements / 3 << 3;
    QTest::newRow("a whole file per readout") << MeasurementModel::MaximumMeasurements << 1;
}

void TestKineticMachine::seriesStopsAtWhatOneFileHolds()
{
    QFETCH(int, lists);
    QFETCH(int, readouts);
    m_workflow->lists = lists;
    m_workflow->minimumInterval = 0;
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(0);
    // A week: the duration is far from its end when the series stops.
    m_workflow->setKineticDuration(7 * 24 * 60);
    m_workspace->setCurrentDevice(m_device);
    QSignalSpy finishedSeries(m_workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);

    runToMeasure();
    for (int readout = 1; readout <= readouts; ++readout) {
        QTRY_COMPARE_WITH_TIMEOUT(m_device->executions.count(Device::DF_LuminescenceMeasurement), readout,
                                  qel::test::waitBound());
        m_now += milliseconds(400);
        finishAndSettle(Device::DF_LuminescenceMeasurement);
    }
    QCOMPARE(finishedSeries.count(), 1);
    QCOMPARE(m_workflow->measurements, readouts);
    QVERIFY(!m_workflow->isKineticTriggerActive());
    QVERIFY2(m_workflow->log().contains(QStringLiteral("stops after %1 readouts").arg(readouts)),
             qPrintable(m_workflow->log()));
}

void TestKineticMachine::resetStopsTheKineticTimer()
{
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QVERIFY(m_workflow->isKineticTriggerActive());

    m_workflow->abortReadout();
    QVERIFY(!m_workflow->isKineticTriggerActive());
    QCOMPARE(m_device->resets, 1);
    QVERIFY(m_workflow->log().isEmpty());
}

void TestKineticMachine::reconnectResumesKineticSeries()
{
    m_workflow->setResetKineticOnReconnect(false);
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();
    finishAndSettle(Device::DF_LuminescenceMeasurement, false);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-readout-failed"));

    // The same reader comes back: measureRetry lets the base go on measuring.
    m_workspace->setCurrentDevice(QSharedPointer<Device>());
    settle();
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    m_workspace->setCurrentDevice(m_device);
    settle();
    QCOMPARE(m_device->executions.count(Device::DF_LuminescenceMeasurement), 2);
    QVERIFY(m_workflow->isReadoutInProgress());
    m_workflow->abortReadout();
}

void TestKineticMachine::readerBackAfterAReadout_data()
{
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("keepsSeriesOnReconnect");
    QTest::addColumn<bool>("aborted");
    QTest::addColumn<bool>("otherReader");
    QTest::newRow("series that waits for its reader, finished") << true << true << false << false;
    QTest::newRow("series that waits for its reader, aborted") << true << true << true << false;
    QTest::newRow("series that waits for its reader, another reader") << true << true << false << true;
    QTest::newRow("series reset by a new reader, finished") << true << false << false << false;
    QTest::newRow("endpoint readout, finished") << false << false << false << false;
}

// After a readout, however it ended, a reader that goes and comes back (the
// same one, another, or one bound again around a diagnostic run) leaves no
// "No Device Connected" behind; the shown item stays ready and begins a
// readout only on the user's Start.

void TestKineticMachine::readerBackAfterAReadout()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, keepsSeriesOnReconnect);
    QFETCH(bool, aborted);
    QFETCH(bool, otherReader);
    m_workflow->setResetKineticOnReconnect(!keepsSeriesOnReconnect);
    if (kinetic) {
        m_workspace->setWorkflowType(Workspace::Kinetic);
        // One readout: the next grid point lies past the minute and its extra second.
        m_workflow->setKineticInterval(62);
        m_workflow->setKineticDuration(1);
    }
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();
    if (aborted) {
        m_workflow->abortReadout();
    } else {
        finishAndSettle(Device::DF_LuminescenceMeasurement);
    }
    QCOMPARE(m_workflow->currentState(), aborted ? State::Pending : State::Done);

    m_workspace->setCurrentDevice(QSharedPointer<Device>());
    settle();
    QCOMPARE(m_workflow->currentState(), State::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-not-present"));

    const auto reader = otherReader ? QSharedPointer<FakeDevice>::create(QStringLiteral("FAKE-2")) : m_device;
    reader->close();
    m_workflow->setActive(true);
    m_workspace->setCurrentDevice(reader);
    settle();
    QCOMPARE(m_workflow->currentState(), State::Pending);
    QCOMPARE(m_workflow->errorTitle(), QString());
    QCOMPARE(m_workflow->errorDescription(), QString());
    QVERIFY(!m_workflow->isReadoutInProgress());

    // Its features back, the reader is taken up as any other: the view stays
    // ready until the user starts.
    const int orientations = reader->executions.count(Device::DF_Orientation);
    reader->removeAllFeatures();
    reader->open();
    settle();
    QVERIFY(!m_workflow->isReadoutInProgress());
    QCOMPARE(m_workflow->currentState(), State::Pending);
    QVERIFY(!m_workflow->actionRequired());
    QCOMPARE(reader->executions.count(Device::DF_Orientation), orientations);
    m_workflow->beginReadout();
    settle();
    QVERIFY(m_workflow->isReadoutInProgress());
    QCOMPARE(reader->executions.count(Device::DF_Orientation), orientations + 1);
    m_workflow->abortReadout();
}

// A running series keeps waiting for its reader; one that went while the series
// waited for its next readout (no error state taken) shows the readout again
// once the reader is back.

void TestKineticMachine::readerBackDuringAWaitingSeries()
{
    m_workflow->setResetKineticOnReconnect(false);
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(30);
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QVERIFY(m_workflow->isKineticTriggerActive());
    const State between = m_workflow->currentState();

    m_workspace->setCurrentDevice(QSharedPointer<Device>());
    settle();
    QCOMPARE(m_workflow->currentState(), State::Error);
    m_workspace->setCurrentDevice(m_device);
    settle();
    QCOMPARE(m_workflow->currentState(), between);
    QCOMPARE(m_workflow->errorTitle(), QString());
    QVERIFY(m_workflow->isKineticTriggerActive());
    QVERIFY(m_workflow->isReadoutActive());

    // The next grid point reads as planned.
    m_now += seconds(30);
    kineticTimer()->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_device->executions.count(Device::DF_LuminescenceMeasurement), 2,
                              qel::test::waitBound());
    m_workflow->abortReadout();
}

void TestKineticMachine::seriesCountsItsReadouts_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("planned");
    QTest::newRow("the defaults") << 30 << 15 << 31;
    QTest::newRow("a grid point on the deadline's extra second") << 61 << 1 << 2;
    QTest::newRow("no second grid point") << 62 << 1 << 1;
    QTest::newRow("interval not dividing the duration") << 7 << 1 << 9;
    QTest::newRow("no interval: what one file holds") << 0 << 1 << MeasurementModel::MaximumMeasurements;
    QTest::newRow("a week at 1 s: what one file holds")
        << 1 << 7 * 24 * 60 << MeasurementModel::MaximumMeasurements;
}

// While a series runs the view shows how many of its planned readouts are done.

void TestKineticMachine::seriesCountsItsReadouts()
{
    QFETCH(int, interval);
    QFETCH(int, duration);
    QFETCH(int, planned);
    m_workflow->minimumInterval = 0;
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(interval);
    m_workflow->setKineticDuration(duration);
    m_workspace->setCurrentDevice(m_device);
    QSignalSpy progress(m_workflow.data(), &SingleDeviceWorkflow::seriesProgressChanged);
    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    QCOMPARE(m_workflow->plannedSeriesReadouts(), 0);
    m_workflow->confirmAction();
    settle();
    QCOMPARE(m_workflow->plannedSeriesReadouts(), planned);
    QCOMPARE(m_workflow->seriesReadouts(), 0);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->seriesReadouts(), planned > 1 ? 1 : 0);
    QVERIFY(progress.count() >= 2);
    m_workflow->abortReadout();
    QCOMPARE(m_workflow->plannedSeriesReadouts(), 0);
    QCOMPARE(m_workflow->seriesReadouts(), 0);
}

QTEST_MAIN(TestKineticMachine)
#include "tst_kineticmachine.moc"
