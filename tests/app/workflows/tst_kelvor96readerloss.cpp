/*
 * Tests what a 96-well luminescence workflow does when its reader fails, disconnects or is swapped
 * during a readout, and what the user can do next: retry, abort or start again. Each test builds a
 * Fixture and binds a simulated reader to the workspace. Some tests queue simulator outcomes
 * (failures or held executions) before a feature runs. runToPlatePrompt and confirmAction then
 * drive the workflow, and the QTRY macros wait for the resulting state. Kinetic series are
 * advanced by firing the workflow's "kineticTimer" child at once. This keeps each step independent
 * of the real interval.
 */
#include "kelvor96steps.h"

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "devices/deviceerrorcode.h"
#include "ostrelcontext.h"
#include "serialization/unserializationhelper.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using qel::devices::Device;
using qel::devices::simulator::Outcome;
using namespace std::chrono;

// A reader that fails, goes or is replaced during a readout, and the user's ways out.
class TestKelvor96ReaderLoss : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readerErrorAndRetry();
    void retriedSeriesGoesOn();
    void otherReaderOnRetry();
    void sameReaderResumesSeries();
    void lostReaderKeepsEarlierResults();
    void seriesRetryFailsWhileReaderIsNotReady();
    void abortReturnsToTheStateBeforeStart_data();
    void abortReturnsToTheStateBeforeStart();
    void stoppedSeriesKeepsItsReadouts_data();
    void stoppedSeriesKeepsItsReadouts();
    void newSeriesOverUnsavedResults_data();
    void newSeriesOverUnsavedResults();
};

void TestKelvor96ReaderLoss::initTestCase()
{
    // Runs once before all test functions: creates the context singleton, registers the
    // serializable types and loads the device simulator. If the simulator cannot load, every test
    // that follows would have no reader.
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    QVERIFY(qel::devices::simulator::loadSimulator());
}

void TestKelvor96ReaderLoss::readerErrorAndRetry()
{
    Fixture f;
    f.assignWells({5});
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // The queued failure is used by the first luminescence execution only. The retry's execution
    // gets the simulator's normal result, which is why the second attempt reaches Done.
    f.control(reader)->enqueueOutcome(
        Device::DF_LuminescenceMeasurement,
        Outcome::failure(qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC, QStringLiteral("reader-lid-open")));
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    // The reader's own reason must reach the error description, and the error must be marked
    // recoverable so that a confirm can retry.
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    QCOMPARE(f.workflow->errorTitle(), qtTrId("device-readout-failed"));
    QVERIFY(f.workflow->errorDescription().contains(QStringLiteral("reader-lid-open")));
    QVERIFY(f.workflow->errorRecoverable());

    // On a recoverable error, confirmAction retries the readout rather than dismissing the error.
    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done, qel::test::waitBound());
    // One row: the failed attempt stored nothing, and the retry added the only measurement.
    QCOMPARE(f.workflow->plate()->measurements()->rowCount(), 1);
    QCOMPARE(f.workflow->plate()->currentMeasurement()->values().at(5), 1050.0);
}

void TestKelvor96ReaderLoss::retriedSeriesGoesOn()
{
    // A series whose second readout the reader refuses (its lid open): the
    // workflow's retry reads that readout again and the series goes on, its
    // first readout and its plan kept, never begun anew.
    Fixture f;
    f.assignWells({0});
    f.workflow->setWorkflowType(Workspace::Kinetic);
    f.workflow->setKineticInterval(30);
    f.workflow->setKineticDuration(3);
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    // The measurement list can be null until the first readout stores one, so the wait reads 0
    // until then.
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                              qel::test::waitBound());
    const auto first = plate->measurements()->measurements().first();
    // The plan is read after the first readout and checked again after the retry, to show the
    // retry did not replan the series.
    const int planned = f.workflow->plannedSeriesReadouts();
    QCOMPARE(planned, 7);
    // The failure is queued only after the first readout is stored, so it hits the second readout
    // and not the first.
    f.control(reader)->enqueueOutcome(
        Device::DF_LuminescenceMeasurement,
        Outcome::failure(qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC, QStringLiteral("reader-lid-open")));
    // Starting the timer with 0 fires the next grid point on the next event loop pass instead of
    // after 30 s.
    f.workflow->findChild<QTimer*>(QStringLiteral("kineticTimer"))->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    QVERIFY(f.workflow->errorRecoverable());
    // The count of readouts done in the series is still 1 while the error is shown.
    QCOMPARE(f.workflow->seriesReadouts(), 1);

    f.workflow->confirmAction();
    // The retry reads the refused readout again, giving a second row rather than restarting at
    // one.
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements()->rowCount(), 2, qel::test::waitBound());
    QTRY_VERIFY_WITH_TIMEOUT(f.workflow->isKineticTriggerActive(), qel::test::waitBound());
    QVERIFY(f.workflow->isReadoutActive());
    QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
    QCOMPARE(f.workflow->seriesReadouts(), 2);
    QCOMPARE(f.workflow->plannedSeriesReadouts(), planned);
    // Same pointer as before the error: the first readout's measurement was kept, not recreated.
    QCOMPARE(plate->measurements()->measurements().first(), first);
    QVERIFY(f.workflow->log().contains(QStringLiteral("Finished readout #2")));
    // Readout #3 has not run, so the retry did not skip a grid point or read twice.
    QVERIFY(!f.workflow->log().contains(QStringLiteral("Finished readout #3")));
    f.workflow->abortReadout();
    // Aborting the series after the retried readout reports it stopped after 2 readouts.
    QCOMPARE(f.workflow->stoppedSeriesReadouts(), 2);
}

namespace {
// A kinetic series of one well, every 30 s: its reader goes after the first
// readout, and the workflow shows the error. Returns the reader; the caller
// ends where the test failed on the way.
QSharedPointer<Device> loseReaderAfterFirstReadout(Fixture& f)
{
    f.assignWells({0});
    f.workflow->setWorkflowType(Workspace::Kinetic);
    f.workflow->setKineticInterval(30);
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    // QTRY_COMPARE_WITH_TIMEOUT returns from the enclosing function when it fails. That needs a
    // void function, so the waits run in a void lambda. The caller then checks
    // QTest::currentTestFailed().
    [&] {
        QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                                  qel::test::waitBound());
        f.control(reader)->simulateDisconnect();
        QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                                  qel::test::waitBound());
    }();
    return reader;
}
} // namespace

void TestKelvor96ReaderLoss::otherReaderOnRetry()
{
    Fixture f;
    // The reader is lost during the series; another one is connected.
    const auto reader = loseReaderAfterFirstReadout(f);
    // Stops here if the helper's waits failed, since the reader and state are not what the rest
    // expects.
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto plate = f.workflow->plate();
    // A series waits for its reader and goes on once one is bound.
    QVERIFY(f.workflow->seriesWaitsForReader());
    const auto other = f.makeReader(QStringLiteral("SIM-0002"));
    f.workspace->setCurrentDevice(other);
    // Binding a reader with another serial turns the error into a wrong-device error that names
    // both serials.
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->errorTitle(), qtTrId("measure-step-error-wrong-device"),
                              qel::test::waitBound());
    QVERIFY(
        f.workflow->errorDescription().contains(QStringLiteral("Expected: SIM-0001, Connected: SIM-0002")));
    QVERIFY(f.workflow->errorRecoverable());
    // The readout is marked failed, with the same reason as the shown error, while the wrong
    // reader is bound.
    QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFailed);
    QCOMPARE(f.workflow->readoutEndReason(), f.workflow->errorReason());
    QCOMPARE(plate->measurements()->rowCount(), 1);

    // Its own reader back, the series goes on: nothing has ended.
    f.workspace->setCurrentDevice({});
    reader->open();
    f.workspace->setCurrentDevice(reader);
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::InProgress,
                              qel::test::waitBound());
    // With its own reader back, the failed mark and its reason are cleared: the series goes on as
    // if nothing had ended.
    QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
    QCOMPARE(f.workflow->readoutEndReason(), QString());
    f.workflow->abortReadout();
}

void TestKelvor96ReaderLoss::sameReaderResumesSeries()
{
    Fixture f;
    // Unplugged mid-series and plugged in again: the series waits for its next grid point.
    const auto reader = loseReaderAfterFirstReadout(f);
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto plate = f.workflow->plate();
    f.workspace->setCurrentDevice({});
    reader->open();
    f.workspace->setCurrentDevice(reader);
    // settle lets queued events run without waiting for a state. It shows the series is
    // reinitialising the reader and waiting for its trigger, not reading at once.
    Fixture::settle();
    QCOMPARE(f.workflow->currentInfoText(), qtTrId("measure-step-info-devicereinitializing"));
    QCOMPARE(f.workflow->currentState(), SingleDeviceWorkflow::InProgress);
    QVERIFY(f.workflow->isKineticTriggerActive());
    // No readout ran on reconnect; the next one runs only when the grid timer fires.
    QCOMPARE(plate->measurements()->rowCount(), 1);
    f.workflow->findChild<QTimer*>(QStringLiteral("kineticTimer"))->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements()->rowCount(), 2, qel::test::waitBound());
    // The first readout stored a full plate of 96 values, one per well, selected or not.
    QCOMPARE(plate->measurements()->measurements().first()->values().size(), 96);
    f.workflow->abortReadout();
}

void TestKelvor96ReaderLoss::lostReaderKeepsEarlierResults()
{
    Fixture f;
    f.assignWells({5});
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    f.workflow->setActive(true);
    runToPlatePrompt(f);
    // The workspace counts a readout as running from the plate prompt on, and no longer once it is
    // Done.
    QVERIFY(f.workspace->isReadoutRunning());
    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done, qel::test::waitBound());
    QVERIFY(!f.workspace->isReadoutRunning());
    // New results are unsaved work.
    QVERIFY(f.workspace->isDirty());
    const auto plate = f.workflow->plate();
    const auto earlier = plate->currentMeasurement();
    QVERIFY(earlier);
    const QString serial = f.meta("device-serial");
    QCOMPARE(serial, QStringLiteral("SIM-0001"));
    // Cleared here so that the failing readout below can be shown to leave nothing unsaved.
    f.workspace->setDirty(false);

    // A second readout loses its reader while it reads.
    Outcome held;
    // A held outcome keeps the luminescence execution running, so the disconnect hits it mid-read.
    held.hold = true;
    f.control(reader)->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    // Waits for the read step itself, so the disconnect happens while the reader reads.
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentStep(), int(Kelvor96Workflow::ReadPlateStep),
                              qel::test::waitBound());
    QVERIFY(f.workspace->isReadoutRunning());
    f.control(reader)->simulateDisconnect();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    // The lost reader is unbound, as the workspace would do.
    f.workspace->setCurrentDevice({});
    // A single readout does not wait for its reader as a series does: it failed,
    // with what its reader said.
    QVERIFY(f.workflow->isReadoutActive());
    QVERIFY(!f.workflow->seriesWaitsForReader());
    QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFailed);
    QCOMPARE(f.workflow->readoutEndReason(), QStringLiteral("simulator-error-disconnected"));
    QCOMPARE(plate->measurements()->rowCount(), 1);
    // The earlier measurement, its serial metadata and the clean flag are all untouched by the
    // failed readout.
    QCOMPARE(plate->currentMeasurement(), earlier);
    QCOMPARE(f.meta("device-serial"), serial);
    QVERIFY(f.workspace->containsMeasurements());
    QVERIFY(!f.workspace->isDirty());

    // Plugged in again, the shown workflow still shows why the readout failed
    // and begins none by itself; the results stay.
    const auto again = f.makeReader(QStringLiteral("SIM-0001"), false);
    f.workspace->setCurrentDevice(again);
    again->open();
    Fixture::settle();
    QCOMPARE(f.workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(f.workflow->errorTitle(), qtTrId("device-readout-failed"));
    QVERIFY(!f.workflow->actionRequired());
    // No orientation check ran on the returned reader, which shows no readout began by itself.
    for (const auto& execution : f.control(again)->executions()) {
        QVERIFY(execution.feature != Device::DF_Orientation);
    }
    QCOMPARE(plate->measurements()->rowCount(), 1);
    QCOMPARE(plate->currentMeasurement(), earlier);
    QVERIFY(!f.workspace->isDirty());

    // The user's Retry begins a new readout; once the user goes on, its result takes their place.
    runToPlatePrompt(f);
    QCOMPARE(plate->currentMeasurement(), earlier);
    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done, qel::test::waitBound());
    // Still one row: the new endpoint result replaced the earlier one, and the workspace is dirty
    // again.
    QCOMPARE(plate->measurements()->rowCount(), 1);
    QVERIFY(plate->currentMeasurement() != earlier);
    QVERIFY(f.workspace->isDirty());
}

void TestKelvor96ReaderLoss::seriesRetryFailsWhileReaderIsNotReady()
{
    Fixture f;
    // A kinetic series loses its reader in the orientation check and waits for it.
    f.assignWells({0});
    f.workflow->setWorkflowType(Workspace::Kinetic);
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    Outcome held;
    held.hold = true;
    // Holding the orientation check keeps the readout in its first step, so the disconnect lands
    // there.
    f.control(reader)->enqueueOutcome(Device::DF_Orientation, held);
    // beginReadout starts the steps directly; the test does not go through runToPlatePrompt
    // because the check must stay held.
    f.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(f.control(reader)->runningFeature(), Device::DF_Orientation,
                              qel::test::waitBound());
    f.control(reader)->simulateDisconnect();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    f.workspace->setCurrentDevice({});

    // It comes back not yet open: the retry fails at once, and says so; it
    // must not look ready for a Start while its machine waits for nothing.
    const auto again = f.makeReader(QStringLiteral("SIM-0001"), false);
    // Binding the returned but unopened reader makes the waiting series retry, and that retry
    // fails at once.
    f.workspace->setCurrentDevice(again);
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    QCOMPARE(f.workflow->errorTitle(), qtTrId("device-initialization-failed"));
    // After that failure nothing is in progress, so a later Start is not blocked by a readout that
    // waits for nothing.
    QVERIFY(!f.workflow->isReadoutInProgress());

    // Open, the reader reads with the next Start.
    again->open();
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                              qel::test::waitBound());
    f.workflow->abortReadout();
}

void TestKelvor96ReaderLoss::abortReturnsToTheStateBeforeStart_data()
{
    // Four rows: abort on the insert-plate prompt or during the read, each with and without an
    // earlier completed readout.
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<int>("step");
    QTest::newRow("first readout, insert plate") << false << int(Kelvor96Workflow::InsertPlateStep);
    QTest::newRow("first readout, read plate") << false << int(Kelvor96Workflow::ReadPlateStep);
    QTest::newRow("after a readout, insert plate") << true << int(Kelvor96Workflow::InsertPlateStep);
    QTest::newRow("after a readout, read plate") << true << int(Kelvor96Workflow::ReadPlateStep);
}

void TestKelvor96ReaderLoss::abortReturnsToTheStateBeforeStart()
{
    QFETCH(bool, readBefore);
    QFETCH(int, step);
    Fixture f;
    f.assignWells({5});
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    const auto plate = f.workflow->plate();
    if (readBefore) {
        runToPlatePrompt(f);
        f.workflow->confirmAction();
        // Waits until the workflow has fully left its readout, so that the Done state is what
        // abort should return to.
        QTRY_VERIFY_WITH_TIMEOUT(!f.workflow->isReadoutInProgress(), qel::test::waitBound());
    }
    // The state before Start is Done after a readout and Pending without one. Abort must restore
    // exactly this state.
    const SingleDeviceWorkflow::State before = f.workflow->currentState();
    QCOMPARE(before, readBefore ? SingleDeviceWorkflow::Done : SingleDeviceWorkflow::Pending);
    const auto earlier = plate->currentMeasurement();

    runToPlatePrompt(f);
    // Only the read-plate rows go past the prompt. The held measurement keeps the reader busy
    // while abort is called.
    if (step == Kelvor96Workflow::ReadPlateStep) {
        Outcome held;
        held.hold = true;
        f.control(reader)->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
        f.workflow->confirmAction();
        QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentStep(), int(Kelvor96Workflow::ReadPlateStep),
                                  qel::test::waitBound());
        QTRY_COMPARE_WITH_TIMEOUT(f.control(reader)->runningFeature(), Device::DF_LuminescenceMeasurement,
                                  qel::test::waitBound());
        QCOMPARE(f.workflow->currentState(), SingleDeviceWorkflow::InProgress);
    }
    f.workflow->abortReadout();
    Fixture::settle();
    // Abort restores the earlier state and clears the step, prompt, info text and running flag.
    // The earlier measurement, or its absence, stays current.
    QCOMPARE(f.workflow->currentState(), before);
    QVERIFY(!f.workflow->actionRequired());
    QVERIFY(!f.workflow->isReadoutInProgress());
    QVERIFY(!f.workspace->isReadoutRunning());
    QCOMPARE(f.workflow->currentStep(), 0);
    QCOMPARE(f.workflow->currentInfoText(), QString());
    QCOMPARE(plate->currentMeasurement(), earlier);

    // Started again, it reads a plate.
    runToPlatePrompt(f);
    f.workflow->confirmAction();
    QTRY_VERIFY_WITH_TIMEOUT(!f.workflow->isReadoutInProgress(), qel::test::waitBound());
    QCOMPARE(f.workflow->currentState(), SingleDeviceWorkflow::Done);
    QVERIFY(plate->currentMeasurement());
    QVERIFY(plate->currentMeasurement() != earlier);
    QCOMPARE(plate->measurements()->rowCount(), 1);
}

void TestKelvor96ReaderLoss::stoppedSeriesKeepsItsReadouts_data()
{
    // Two rows: abort between readouts, and abort while the series waits for a reader that has
    // gone.
    QTest::addColumn<bool>("readerGone");
    QTest::newRow("aborted between readouts") << false;
    QTest::newRow("aborted while its reader is gone") << true;
}

// A series aborted after some readouts keeps them with the times it ran from and
// to, and says after how many it was stopped; a series whose reader has gone can
// be aborted from its waiting state.
void TestKelvor96ReaderLoss::stoppedSeriesKeepsItsReadouts()
{
    QFETCH(bool, readerGone);
    Fixture f;
    f.assignWells({0});
    // A fixed clock value is handed to runToPlatePrompt, and the test moves it before each timer
    // shot. That way the readouts see the times set here.
    auto now = steady_clock::time_point(hours(3));
    runToPlatePrompt(f, now, 10, 1);
    const auto reader = f.workflow->device();
    const auto start = now;
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                              qel::test::waitBound());
    // Ten seconds on, the second readout runs when the kinetic timer is fired at once.
    now = start + seconds(10);
    f.workflow->findChild<QTimer*>(QStringLiteral("kineticTimer"))->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements()->rowCount(), 2, qel::test::waitBound());
    QVERIFY(f.workflow->isReadoutActive());
    if (readerGone) {
        f.control(reader)->simulateDisconnect();
        QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                                  qel::test::waitBound());
        f.workspace->setCurrentDevice({});
        // Waiting for its reader, the series is still there to be aborted.
        QVERIFY(f.workflow->isReadoutActive());
    }
    // The spy counts how often the stopped count changes; abort must change it once.
    QSignalSpy stopped(f.workflow.data(), &SingleDeviceWorkflow::stoppedSeriesReadoutsChanged);
    f.workflow->abortReadout();
    QVERIFY(!f.workflow->isReadoutActive());
    // Abort reports 2 stopped readouts, keeps both rows and records start and finish times in the
    // metadata.
    QCOMPARE(f.workflow->stoppedSeriesReadouts(), 2);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(plate->measurements()->rowCount(), 2);
    QVERIFY(!f.meta(QStringLiteral("measurement-started")).isEmpty());
    QVERIFY(!f.meta(QStringLiteral("measurement-finished")).isEmpty());
    if (!readerGone) {
        // Only when the reader was present does the abort leave the workflow Done.
        QCOMPARE(f.workflow->currentState(), SingleDeviceWorkflow::Done);
        // A new readout is no stopped series.
        runToPlatePrompt(f);
        // Reaching the prompt of a new readout resets the stopped count to 0.
        QCOMPARE(f.workflow->stoppedSeriesReadouts(), 0);
        f.workflow->abortReadout();
    }
}

void TestKelvor96ReaderLoss::newSeriesOverUnsavedResults_data()
{
    // Columns: kinetic or endpoint, whether the workspace is saved, whether results exist, and
    // whether replacing them must be asked first.
    QTest::addColumn<bool>("kinetic");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("results");
    QTest::addColumn<bool>("asks");
    QTest::newRow("series over unsaved results") << true << false << true << true;
    QTest::newRow("series over saved results") << true << true << true << false;
    QTest::newRow("series without results") << true << false << false << false;
    // A plate read again replaces its reading at once, as a reader is used.
    QTest::newRow("endpoint readout") << false << false << true << false;
}

void TestKelvor96ReaderLoss::newSeriesOverUnsavedResults()
{
    QFETCH(bool, kinetic);
    QFETCH(bool, saved);
    QFETCH(bool, results);
    QFETCH(bool, asks);
    Fixture f;
    f.workflow->setWorkflowType(kinetic ? Workspace::Kinetic : Workspace::Endpoint);
    if (results) {
        const auto plate = f.workflow->plate();
        // Builds a 96-well measurement of all 1.0 directly on the plate, without a reader.
        plate->startMeasurements();
        QList<double> wells;
        for (int well = 0; well < 96; ++well) {
            wells << 1.0;
        }
        plate->measurements()->append(new_shared<Measurement>(wells, QDateTime::currentDateTime(),
                                                              Measurement::Luminescence, Measurement::RLU));
    }
    // The dirty flag stands for unsaved work, so saved rows set it false.
    f.workspace->setDirty(!saved);
    QCOMPARE(f.workflow->readoutReplacesUnsavedResults(), asks);
}

QTEST_MAIN(TestKelvor96ReaderLoss)
#include "tst_kelvor96readerloss.moc"
