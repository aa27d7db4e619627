/*
 * Tests the 96-well luminescence workflow with a simulated reader. The first tests cover settings:
 * integration time presets, range checks and serialization round trips, duration estimates and
 * firmware warnings. The others drive full readouts: an endpoint readout and its recorded
 * configuration and metadata, missing wells, the orientation check, and kinetic series. For
 * kinetic series the test holds a clock value and fires the "kineticTimer" child at once. This
 * lets it check that stored times follow the grid or the time a late readout actually ran. Helpers
 * turn a measurement model or an exported CSV into a time column for comparison.
 */
#include "kelvor96steps.h"

#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "devices/deviceerrorcode.h"
#include "devices/luminescencemeasurement_config.h"
#include "devices/orientation_result.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/unserializationhelper.h"
#include "workflows/kelvor96workflow.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using qel::devices::Device;
using qel::devices::LuminescenceMeasurement_config;
using qel::devices::Orientation_result;
using qel::devices::simulator::Outcome;
using namespace std::chrono;

class TestKelvor96Workflow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void newItemDefaults();
    void presets();
    void integrationTimeRange_data();
    void integrationTimeRange();
    void storedContent_data();
    void storedContent();
    void durationEstimate_data();
    void durationEstimate();
    void firmwareWarnings_data();
    void firmwareWarnings();

    void endpointReadout();
    void noWellsSelected();
    void flippedReader();
    void shortKineticSeries();
    void kineticTimesAreTheGridTimes();
    void lateReadoutKeepsItsTime_data();
    void lateReadoutKeepsItsTime();
    void resumedSeriesKeepsTheReadoutsTime_data();
    void resumedSeriesKeepsTheReadoutsTime();
    void refusedRecheckFailsTheCheck();
    void readerOnItsSideIsToldTheSide_data();
    void readerOnItsSideIsToldTheSide();
    void lyingStillReaderPassesTheCheck();
};

void TestKelvor96Workflow::initTestCase()
{
    // Runs once for all test functions: creates the context, registers serializable types and
    // loads the simulator that makeReader depends on.
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    QVERIFY(qel::devices::simulator::loadSimulator());
}

void TestKelvor96Workflow::newItemDefaults()
{
    Fixture f;
    // A new item uses the Standard preset of 2000 ms and wants no particular orientation.
    // Temperature is NaN until a reader reports one, and the duration estimate is 0 until a
    // readout starts.
    QCOMPARE(f.workflow->integrationTimePreset(), Kelvor96Workflow::Standard);
    QCOMPARE(f.workflow->integrationTime(), milliseconds(2000));
    QCOMPARE(f.workflow->integrationTimeInSeconds(), 2.0);
    QCOMPARE(f.workflow->desiredOrientation(), Kelvor96Workflow::Whatever);
    QVERIFY(std::isnan(f.workflow->temperature()));
    QCOMPARE(f.workflow->readoutDurationEstimate(), milliseconds(0));
    QCOMPARE(f.workflow->minimumKineticInterval(), 0);
    QVERIFY(f.workflow->visibility());
    QVERIFY(f.workflow->visibility()->logarithmicColorScale());
}

void TestKelvor96Workflow::presets()
{
    Fixture f;
    QSignalSpy times(f.workflow.data(), &Kelvor96Workflow::integrationTimeChanged);
    QSignalSpy presets(f.workflow.data(), &Kelvor96Workflow::integrationTimePresetChanged);
    // Choosing Fast sets 100 ms and emits one change of time and one change of preset.
    f.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    QCOMPARE(f.workflow->integrationTime(), milliseconds(100));
    QCOMPARE(times.count(), 1);
    QCOMPARE(presets.count(), 1);
    // Choosing the current preset again emits nothing.
    f.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    QCOMPARE(presets.count(), 1);
    // Switching to Custom keeps the current 100 ms and emits only the preset change.
    f.workflow->setIntegrationTimePreset(Kelvor96Workflow::Custom);
    QCOMPARE(f.workflow->integrationTime(), milliseconds(100));
    QCOMPARE(times.count(), 1);
    QCOMPARE(presets.count(), 2);
    f.workflow->setIntegrationTimePreset(Kelvor96Workflow::HighSensitivity);
    QCOMPARE(f.workflow->integrationTime(), milliseconds(20000));
}

void TestKelvor96Workflow::integrationTimeRange_data()
{
    // Seconds are converted to whole milliseconds, truncated: 0.0015 s is 1 ms. The upper row
    // names a limit of 32 bits of microseconds. 4294.967 s is 4294967000 µs, within 4294967295, so
    // it is taken. 4294.968 s is 4294968000 µs, beyond it, so it is refused. Refused values leave
    // the default 2000.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("truncated to 1 ms") << 0.0015 << qint64(1);
    QTest::newRow("1.001 s keeps its millisecond") << 1.001 << qint64(1001);
    QTest::newRow("largest the reader takes") << 4294.967 << qint64(4294967);
    QTest::newRow("zero refused") << 0.0 << qint64(2000);
    QTest::newRow("below a millisecond refused") << 0.0009 << qint64(2000);
    QTest::newRow("negative refused") << -1.0 << qint64(2000);
    QTest::newRow("beyond 32 bits of microseconds refused") << 4294.968 << qint64(2000);
    QTest::newRow("not a number refused") << std::nan("") << qint64(2000);
}

void TestKelvor96Workflow::integrationTimeRange()
{
    QFETCH(double, seconds);
    QFETCH(qint64, expected);
    Fixture f;
    QSignalSpy times(f.workflow.data(), &Kelvor96Workflow::integrationTimeChanged);
    f.workflow->setIntegrationTimeInSeconds(seconds);
    QCOMPARE(f.workflow->integrationTime().count(), expected);
    // The change signal fires only for an accepted value; no row expects exactly 2000 when
    // accepted.
    QCOMPARE(times.count(), expected == 2000 ? 0 : 1);
    // Zero milliseconds is refused through the millisecond setter too, leaving whatever the
    // seconds setter produced.
    f.workflow->setIntegrationTime(milliseconds(0));
    QCOMPARE(f.workflow->integrationTime().count(), expected);
}

void TestKelvor96Workflow::storedContent_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<qint64>("readBack");
    // Custom rows must read back their exact milliseconds, up to the largest accepted value
    // 4294967.
    QTest::newRow("custom 1234 ms") << int(Kelvor96Workflow::Custom) << qint64(1234) << qint64(1234);
    QTest::newRow("custom 1001 ms") << int(Kelvor96Workflow::Custom) << qint64(1001) << qint64(1001);
    QTest::newRow("custom 4294967 ms") << int(Kelvor96Workflow::Custom) << qint64(4294967) << qint64(4294967);
    // For a non-custom preset, the stored time is overwritten with 7.5 before reading back. The
    // result must still be the preset's 100 ms.
    QTest::newRow("fast ignores the stored time")
        << int(Kelvor96Workflow::Fast) << qint64(100) << qint64(100);
}

void TestKelvor96Workflow::storedContent()
{
    QFETCH(int, preset);
    QFETCH(qint64, time);
    QFETCH(qint64, readBack);
    Fixture f;
    f.workflow->setIntegrationTimePreset(static_cast<Kelvor96Workflow::IntegrationTimePreset>(preset));
    if (preset == Kelvor96Workflow::Custom) {
        f.workflow->setIntegrationTime(milliseconds(time));
    }
    f.workflow->setDesiredOrientation(Kelvor96Workflow::Bottom);
    f.workflow->setKineticInterval(0);
    // Custom-time visibility survives the round trip. The logarithmic colour scale, though set
    // false here, is expected to read back true.
    f.workflow->visibility()->setCustomIntegrationTime(true);
    f.workflow->visibility()->setLogarithmicColorScale(false);
    QJsonObject content = f.workflow->serializeContent(Serializeable::AllContent).toObject();
    QCOMPARE(content.value("integration_preset").toInt(), preset);
    QCOMPARE(content.value("kineticInterval").toInt(), 0);
    if (preset != Kelvor96Workflow::Custom) {
        content.insert("integration_time", 7.5);
    }

    Fixture g;
    UnserializationHelper context;
    // Reads the content into a second, fresh Fixture, so nothing carries over from the first
    // workflow.
    g.workflow->unserializeContent(context, content, 1, Serializeable::AllContent);
    QCOMPARE(g.workflow->integrationTime().count(), readBack);
    QCOMPARE(int(g.workflow->integrationTimePreset()), preset);
    QCOMPARE(g.workflow->desiredOrientation(), Kelvor96Workflow::Bottom);
    QCOMPARE(g.workflow->kineticInterval(), 0);
    QVERIFY(g.workflow->visibility()->customIntegrationTime());
    QVERIFY(g.workflow->visibility()->logarithmicColorScale());
}

void TestKelvor96Workflow::durationEstimate_data()
{
    // Wells are indexed row * 12 + column, so 7 * 12 + 3 = 87 is H4. The expected estimates are
    // multiples of 3700 ms. A1 with H4 costs 3700 like a single group. A1 with A2 costs 7400, and
    // all 96 wells cost 59200 = 16 × 3700.
    QTest::addColumn<QList<int>>("wells");
    QTest::addColumn<qint64>("estimate");
    QTest::newRow("A1 and H4 share a group") << QList<int>{0, 7 * 12 + 3} << qint64(3700);
    QTest::newRow("A1 and A2") << QList<int>{0, 1} << qint64(7400);
    QList<int> all;
    for (int i = 0; i < 96; ++i) {
        all << i;
    }
    QTest::newRow("all wells") << all << qint64(59200);
}

void TestKelvor96Workflow::durationEstimate()
{
    QFETCH(QList<int>, wells);
    QFETCH(qint64, estimate);
    Fixture f;
    f.assignWells(wells);
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    f.workflow->beginReadout();
    // The estimate is known only once the readout has begun with a reader, so the test waits for
    // it and then aborts.
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->readoutDurationEstimate().count(), estimate,
                              qel::test::waitBound());
    f.workflow->abortReadout();
}

void TestKelvor96Workflow::firmwareWarnings_data()
{
    QTest::addColumn<QVariant>("version");
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("broken");
    // Version 42 counts as old and 43 does not. A value that is not a number counts as broken.
    QTest::newRow("42 is old") << QVariant(42) << true << false;
    QTest::newRow("43 is fine") << QVariant(43) << false << false;
    QTest::newRow("unreadable") << QVariant(QStringLiteral("x.y")) << false << true;
}

void TestKelvor96Workflow::firmwareWarnings()
{
    QFETCH(QVariant, version);
    QFETCH(bool, old);
    QFETCH(bool, broken);
    Fixture f;
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // Each flag starts as the opposite of the expected value, so the comparison shows that setting
    // the firmware descriptor changed it.
    OstrelContext::instance()->setShowOldFirmwareWarning(!old);
    OstrelContext::instance()->setShowBrokenFirmwareWarning(!broken);
    reader->setDescriptor(Device::DF_FirmwareInfo, version);
    QCOMPARE(OstrelContext::instance()->showOldFirmwareWarning(), old);
    // The broken warning is checked only when the version is not old.
    if (!old) {
        QCOMPARE(OstrelContext::instance()->showBrokenFirmwareWarning(), broken);
    }
    // Unbinding the reader clears both warnings.
    f.workspace->setCurrentDevice({});
    QVERIFY(!OstrelContext::instance()->showOldFirmwareWarning());
    QVERIFY(!OstrelContext::instance()->showBrokenFirmwareWarning());
}

void TestKelvor96Workflow::endpointReadout()
{
    Fixture f;
    QList<int> column1;
    // Column 1 is every twelfth index, 0, 12 … 84: eight wells.
    for (int row = 0; row < 8; ++row) {
        column1 << row * 12;
    }
    f.assignWells(column1);
    // The reader is made closed; reaching the plate prompt must open it.
    const auto reader = f.makeReader(QStringLiteral("SIM-0001"), false);
    f.workspace->setCurrentDevice(reader);
    runToPlatePrompt(f);
    QVERIFY(reader->isOpen());
    // The workflow's temperature follows the reader's ambient temperature descriptor as soon as it
    // changes.
    reader->setDescriptor(Device::DF_AmbientTemperature, 25.5);
    QCOMPARE(f.workflow->temperature(), 25.5);

    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done, qel::test::waitBound());
    // The reading's "please wait" does not outlast it.
    QTRY_VERIFY_WITH_TIMEOUT(!f.workflow->isReadoutInProgress(), qel::test::waitBound());
    QCOMPARE(f.workflow->currentInfoText(), QString());

    // The simulator records each execution with its configuration, so the test can check what the
    // workflow asked the reader for.
    const auto executions = f.control(reader)->executions();
    const auto measurement = std::find_if(executions.cbegin(), executions.cend(), [](const auto& e) {
        return e.feature == Device::DF_LuminescenceMeasurement;
    });
    QVERIFY(measurement != executions.cend());
    const auto config = measurement->configuration.template value<LuminescenceMeasurement_config>();
    QCOMPARE(config.integrationTime(), milliseconds(2000));
    // Eight wells selected, B1 (index 12) among them, with the default 2000 ms.
    QCOMPARE(config.selectedWells().count(true), 8);
    QVERIFY(config.selectedWells().at(12));

    const auto plate = f.workflow->plate();
    QCOMPARE(plate->measurements()->rowCount(), 1);
    const QList<double> values = plate->currentMeasurement()->values();
    QCOMPARE(values.size(), 96);
    // Only the eight selected wells have values; the other 96 − 8 = 88 are NaN.
    QCOMPARE(values.at(12), 1120.0);
    QVERIFY(std::isnan(values.at(1)));
    QCOMPARE(std::count_if(values.cbegin(), values.cend(), [](double v) { return std::isnan(v); }), 88);
    QCOMPARE(plate->currentMeasurement()->method(), Measurement::Luminescence);

    // Metadata records the preset, orientation, the temperature formatted to two decimals, the
    // serial and the finish time. Six keys exist in all.
    QCOMPARE(f.meta("integration-preset"), QStringLiteral("integration-preset-sensitive"));
    QCOMPARE(f.meta("readout-orientation"), QStringLiteral("readout-orientation-top"));
    QCOMPARE(f.meta("device-internal-temperature"), QStringLiteral("25.50°C"));
    QCOMPARE(f.meta("device-serial"), QStringLiteral("SIM-0001"));
    QVERIFY(!f.meta("measurement-finished").isEmpty());
    QCOMPARE(f.header->meta()->keys().size(), 6);
}

void TestKelvor96Workflow::noWellsSelected()
{
    Fixture f;
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // With no wells assigned, the readout fails before any execution: the error cannot be
    // recovered, and the simulator records nothing.
    f.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    QCOMPARE(f.workflow->errorTitle(), qtTrId("no-wells-selected"));
    QCOMPARE(f.workflow->errorDescription(), qtTrId("no-wells-selected-mitigation"));
    QVERIFY(!f.workflow->errorRecoverable());
    // The readout failed, for what the window shows.
    QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFailed);
    QVERIFY(!f.workflow->errorReason().isEmpty());
    QCOMPARE(f.workflow->readoutEndReason(), f.workflow->errorReason());
    // The readout's end reason matches the error's reason and is flagged as naming the cause.
    QVERIFY(f.workflow->readoutEndReasonNamesCause());
    Fixture::settle();
    QVERIFY(f.control(reader)->executions().isEmpty());
}

void TestKelvor96Workflow::flippedReader()
{
    Fixture f;
    f.assignWells({0});
    // Wanting the bottom side while the simulated reader starts on top gives a mismatch before any
    // readout.
    f.workflow->setDesiredOrientation(Kelvor96Workflow::Bottom);
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    QCOMPARE(f.workflow->actualOrientation(), Kelvor96Workflow::Top);
    QVERIFY(!f.workflow->isDesiredOrientationSatisfied());

    f.workflow->beginReadout();
    // Mismatched, the workflow stays Pending and shows the orientation info, waiting for the user.
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentInfoText(),
                              qtTrId("k96-step-info-device-orientation-mismatch"), qel::test::waitBound());
    QCOMPARE(f.workflow->currentState(), SingleDeviceWorkflow::Pending);

    // Lying on its side the check keeps waiting and says what to do; turned over it passes.
    reader->setDescriptor(Device::DF_Orientation,
                          QVariant::fromValue(Orientation_result(1, 1, 1, Orientation_result::Undetermined)));
    f.workflow->confirmAction();
    Fixture::settle();
    QCOMPARE(f.workflow->currentStep(), int(Kelvor96Workflow::CheckOrientationStep));
    QCOMPARE(f.workflow->actualOrientation(), Kelvor96Workflow::Airborne);
    QCOMPARE(f.workflow->currentInfoText(), qtTrId("k96-step-info-device-orientation-unsettled-upside-down"));
    QVERIFY(f.workflow->isReadoutInProgress());
    // Once the reader reports the bottom side, the check passes and the insert-plate prompt
    // follows. The metadata then records bottom.
    reader->setDescriptor(Device::DF_Orientation,
                          QVariant::fromValue(Orientation_result(0, 0, -9.81f, Orientation_result::Bottom)));
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                              qel::test::waitBound());
    f.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done, qel::test::waitBound());
    QCOMPARE(f.meta("readout-orientation"), QStringLiteral("readout-orientation-bottom"));
}

// A reader on its side is asked again; one that then refuses fails the check
// with its reason, as a refused first request does, instead of waiting on.
void TestKelvor96Workflow::refusedRecheckFailsTheCheck()
{
    Fixture f;
    f.assignWells({0});
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // Two outcomes are queued: the first check reads the reader on its side, and the recheck is
    // refused.
    Outcome onItsSide;
    onItsSide.descriptor = QVariant::fromValue(Orientation_result(1, 1, 1, Orientation_result::Undetermined));
    f.control(reader)->enqueueOutcome(Device::DF_Orientation, onItsSide);
    f.control(reader)->enqueueOutcome(
        Device::DF_Orientation,
        Outcome::failure(qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC, QStringLiteral("sensor fault")));
    f.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentInfoText(),
                              qtTrId("k96-step-info-device-orientation-unsettled-either-side"),
                              qel::test::waitBound());
    // The recheck is a named timer child. It runs while the reader lies on its side, and it is
    // fired at once here.
    auto* recheck = f.workflow->findChild<QTimer*>(QStringLiteral("orientationRecheckTimer"));
    QVERIFY(recheck);
    QVERIFY(recheck->isActive());
    recheck->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    // The refused recheck fails the check as an initialization failure carrying the reader's
    // reason. It clears the info text and stops the recheck timer.
    QCOMPARE(f.workflow->errorTitle(), qtTrId("device-initialization-failed"));
    QVERIFY2(f.workflow->errorDescription().contains(QStringLiteral("sensor fault")),
             qPrintable(f.workflow->errorDescription()));
    QCOMPARE(f.workflow->readoutEndReason(), QStringLiteral("sensor fault"));
    QCOMPARE(f.workflow->currentInfoText(), QString());
    QVERIFY(!recheck->isActive());
    f.workflow->abortReadout();
}

// A reader lying on its side is asked to be turned to the side the workspace reads with.
void TestKelvor96Workflow::readerOnItsSideIsToldTheSide_data()
{
    // The prompt names the wanted side: upright for Top, upside down for Bottom, either side for
    // Whatever.
    QTest::addColumn<int>("desired");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("upright") << int(Kelvor96Workflow::Top)
                             << QStringLiteral("k96-step-info-device-orientation-unsettled");
    QTest::newRow("upside down") << int(Kelvor96Workflow::Bottom)
                                 << QStringLiteral("k96-step-info-device-orientation-unsettled-upside-down");
    QTest::newRow("either side") << int(Kelvor96Workflow::Whatever)
                                 << QStringLiteral("k96-step-info-device-orientation-unsettled-either-side");
}

void TestKelvor96Workflow::readerOnItsSideIsToldTheSide()
{
    QFETCH(int, desired);
    QFETCH(QString, prompt);
    Fixture f;
    f.assignWells({0});
    f.workflow->setDesiredOrientation(Kelvor96Workflow::Orientation(desired));
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // Both the current descriptor and the queued check result say the reader is on its side, so
    // the check cannot pass on either.
    reader->setDescriptor(Device::DF_Orientation,
                          QVariant::fromValue(Orientation_result(1, 1, 1, Orientation_result::Undetermined)));
    Outcome onItsSide;
    onItsSide.descriptor = QVariant::fromValue(Orientation_result(1, 1, 1, Orientation_result::Undetermined));
    f.control(reader)->enqueueOutcome(Device::DF_Orientation, onItsSide);
    f.workflow->beginReadout();
    // qtTrId takes a C string id, hence the Latin-1 conversion of the row's text.
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentInfoText(), qtTrId(prompt.toLatin1().constData()),
                              qel::test::waitBound());
    QVERIFY(f.workflow->isReadoutInProgress());
    f.workflow->abortReadout();
    // Abort clears the prompt.
    QCOMPARE(f.workflow->currentInfoText(), QString());
}

void TestKelvor96Workflow::lyingStillReaderPassesTheCheck()
{
    // The reader reports no new orientation, only the end of the execution.
    Fixture f;
    f.assignWells({0});
    const auto reader = f.makeReader();
    f.workspace->setCurrentDevice(reader);
    // The spy records every descriptor change while the run reaches the plate prompt. None may
    // concern orientation, so the check must pass on the execution's end alone.
    QSignalSpy descriptors(reader.data(), &Device::descriptorChanged);
    runToPlatePrompt(f);
    for (const auto& args : descriptors) {
        QVERIFY(args.first().value<Device::DeviceFeature>() != Device::DF_Orientation);
    }
    f.workflow->abortReadout();
}

void TestKelvor96Workflow::shortKineticSeries()
{
    Fixture f;
    f.assignWells({0, 1, 2});
    // The clock starts at a fixed point. The series settings passed to runToPlatePrompt give two
    // readouts in all.
    auto now = steady_clock::time_point(hours(2));
    QSignalSpy seriesEnd(f.workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);
    // Two readouts: the second grid point lies on the minute's extra second.
    runToPlatePrompt(f, now, 61, 1);
    const auto start = now;
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                              qel::test::waitBound());
    QVERIFY(f.workflow->isKineticTriggerActive());

    // Moved past the second grid point and fired at once, the timer triggers the last readout.
    // That ends the series exactly once.
    now = start + milliseconds(61300);
    f.workflow->findChild<QTimer*>(QStringLiteral("kineticTimer"))->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(seriesEnd.count(), 1, qel::test::waitBound());
    QCOMPARE(plate->measurements()->rowCount(), 2);
    // The last of the two rows becomes the current measurement.
    QCOMPARE(plate->currentMeasurementIndex(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done, qel::test::waitBound());
    QVERIFY(f.workflow->log().contains(QStringLiteral("Finished readout #2")));
    // No readout is due after the last one of the series.
    const QString last = f.workflow->log().trimmed().split(QLatin1Char('\n')).last();
    QVERIFY2(last.contains(QStringLiteral("Finished readout #2")) &&
                 !last.contains(QStringLiteral("next readout is due")),
             qPrintable(last));
}

namespace {

// The time column of a kinetic series: seconds from the start, as the table and the file have it.
QList<qint64> timeColumn(const MeasurementModel& list)
{
    // The time-delta role's value times 60, rounded, gives whole seconds from the start; a delta
    // of 0.5 becomes 30.
    QList<qint64> seconds;
    for (int row = 0; row < list.rowCount(); ++row) {
        seconds << std::llround(list.data(list.index(row, 0), MeasurementModel::TimeDeltaRole).toDouble() *
                                60.0);
    }
    return seconds;
}

// The first field of each line of a CSV file's first section (the kinetic table), its header left out.
QStringList csvTimeColumn(const QSharedPointer<Workspace>& workspace, const QString& path)
{
    // Saves the workspace to the given path. On failure the column is the handler's error alone,
    // so a comparison fails and shows why.
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    if (!handler.save(workspace)) {
        return {handler.error()};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList column;
    // Index 0 is the header. Reading stops at the first empty line, which ends the first section.
    // Each line contributes the text before its first comma.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 1; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        column << QString::fromUtf8(lines.at(i).left(lines.at(i).indexOf(',')));
    }
    return column;
}

} // namespace

// Readouts triggered on the grid read their grid times, whenever within their readout the
// results are stored; the same times come back from the saved file.
void TestKelvor96Workflow::kineticTimesAreTheGridTimes()
{
    QTemporaryDir folder;
    Fixture f;
    f.assignWells({0, 1});
    // A start 357 ms past a whole second means the grid times must not depend on the clock being
    // on a second boundary.
    auto now = steady_clock::time_point(hours(3)) + milliseconds(357);
    QSignalSpy seriesEnd(f.workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);
    runToPlatePrompt(f, now, 30, 1);
    const auto start = now;
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                              qel::test::waitBound());

    // The timer fires 5 ms early, then 5 ms late.
    auto* timer = f.workflow->findChild<QTimer*>(QStringLiteral("kineticTimer"));
    // Fired 5 ms before the 30 s point, the readout still stores 30.
    now = start + seconds(30) - milliseconds(5);
    timer->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements()->rowCount(), 2, qel::test::waitBound());
    // Fired 5 ms after the 60 s point, the last readout stores 60 and the series ends.
    now = start + seconds(60) + milliseconds(5);
    timer->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(seriesEnd.count(), 1, qel::test::waitBound());
    QCOMPARE(plate->measurements()->rowCount(), 3);
    QCOMPARE(timeColumn(*plate->measurements()), (QList<qint64>{0, 30, 60}));
    // The CSV export must carry the same 0, 30, 60 as the table.
    const QStringList exported = csvTimeColumn(f.workspace, folder.filePath(QStringLiteral("run.csv")));
    QCOMPARE(exported, (QStringList{"0", "30", "60"}));

    // Saved and opened again: the same times, in the table and in the file.
    const QString assay = folder.filePath(QStringLiteral("run.qella"));
    // The assay is saved in the .qella format and loaded back. Both the table and a new CSV export
    // must match the original times.
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(assay)).save(f.workspace));
    const auto loaded = PersistenceHandler(QUrl::fromLocalFile(assay)).load();
    QVERIFY(loaded);
    const auto loadedPlate = loaded->plates()->first();
    QCOMPARE(timeColumn(*loadedPlate->measurements()), (QList<qint64>{0, 30, 60}));
    QCOMPARE(csvTimeColumn(loaded, folder.filePath(QStringLiteral("reloaded.csv"))), exported);
    // The measurements keep their times to the second through the file.
    for (int row = 0; row < 3; ++row) {
        // Each loaded measurement's timestamp equals the one it was saved from.
        QCOMPARE(loadedPlate->measurements()->measurements().at(row)->timestamp(),
                 plate->measurements()->measurements().at(row)->timestamp());
    }
}

void TestKelvor96Workflow::lateReadoutKeepsItsTime_data()
{
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<qint64>("expected");
    // 0 and 400 ms late read as the grid point, 30. 3000 ms late reads as 33, the time the readout
    // ran.
    QTest::newRow("on its grid point") << 0 << qint64(30);
    QTest::newRow("a moment late") << 400 << qint64(30);
    QTest::newRow("seconds late") << 3000 << qint64(33);
}

// A readout whose timer fired late (a stalled event loop) keeps the time it ran.
void TestKelvor96Workflow::lateReadoutKeepsItsTime()
{
    QFETCH(int, lateMs);
    QFETCH(qint64, expected);
    Fixture f;
    f.assignWells({0});
    auto now = steady_clock::time_point(hours(3));
    runToPlatePrompt(f, now, 30, 1);
    const auto start = now;
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                              qel::test::waitBound());
    // The clock is set late before the timer fires, so the readout runs at that late time.
    now = start + seconds(30) + milliseconds(lateMs);
    f.workflow->findChild<QTimer*>(QStringLiteral("kineticTimer"))->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements()->rowCount(), 2, qel::test::waitBound());
    QCOMPARE(timeColumn(*plate->measurements()), (QList<qint64>{0, expected}));
    f.workflow->abortReadout();
}

void TestKelvor96Workflow::resumedSeriesKeepsTheReadoutsTime_data()
{
    QTest::addColumn<int>("backAfter");
    QTest::addColumn<QList<qint64>>("expected");
    QTest::addColumn<bool>("seriesEnds");
    // Back 32 s in, within the series' duration: the third readout is stored at 32. Back at 91 s,
    // after the duration: no third readout, and the series ends.
    QTest::newRow("back within the duration") << 32 << QList<qint64>{0, 10, 32} << false;
    QTest::newRow("back after the duration") << 91 << QList<qint64>{0, 10} << true;
}

// A reader lost mid-series, its grid point passed meanwhile: the readout the returning
// reader resumes is stored under the time it ran, and none runs after the series' duration.
void TestKelvor96Workflow::resumedSeriesKeepsTheReadoutsTime()
{
    QFETCH(int, backAfter);
    QFETCH(QList<qint64>, expected);
    QFETCH(bool, seriesEnds);
    Fixture f;
    f.assignWells({0});
    auto now = steady_clock::time_point(hours(3));
    QSignalSpy seriesEnd(f.workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);
    runToPlatePrompt(f, now, 10, 1);
    const auto reader = f.workflow->device();
    const auto start = now;
    f.workflow->confirmAction();
    const auto plate = f.workflow->plate();
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements() ? plate->measurements()->rowCount() : 0, 1,
                              qel::test::waitBound());
    auto* timer = f.workflow->findChild<QTimer*>(QStringLiteral("kineticTimer"));
    // The second readout runs at 10 s.
    now = start + seconds(10);
    timer->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(plate->measurements()->rowCount(), 2, qel::test::waitBound());

    // The reader goes; the next grid point passes while it is away.
    f.control(reader)->simulateDisconnect();
    QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Error,
                              qel::test::waitBound());
    f.workspace->setCurrentDevice({});
    // The 20 s grid point passes with no reader, and the kinetic trigger stops instead of reading.
    now = start + seconds(20);
    timer->start(0);
    QTRY_VERIFY_WITH_TIMEOUT(!f.workflow->isKineticTriggerActive(), qel::test::waitBound());

    // The clock is moved to the return time before the reader is reopened and bound, so a resumed
    // readout takes that time.
    now = start + seconds(backAfter);
    reader->open();
    f.workspace->setCurrentDevice(reader);
    if (seriesEnds) {
        QTRY_COMPARE_WITH_TIMEOUT(f.workflow->currentState(), SingleDeviceWorkflow::Done,
                                  qel::test::waitBound());
        QCOMPARE(seriesEnd.count(), 1);
        Fixture::settle();
        // It did not finish as planned: the view says it was cut short, with what it kept.
        QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::SeriesCutShort);
        QCOMPARE(f.workflow->stoppedSeriesReadouts(), 2);
        QCOMPARE(f.workflow->plannedSeriesReadouts(), 0);
    } else {
        // Within the duration, the returning reader runs one readout at once. The series stays
        // unfinished, counting 3 readouts.
        QTRY_COMPARE_WITH_TIMEOUT(plate->measurements()->rowCount(), 3, qel::test::waitBound());
        QCOMPARE(seriesEnd.count(), 0);
        QCOMPARE(f.workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
        QCOMPARE(f.workflow->seriesReadouts(), 3);
    }
    QCOMPARE(timeColumn(*plate->measurements()), expected);
    f.workflow->abortReadout();
}

QTEST_MAIN(TestKelvor96Workflow)
#include "tst_kelvor96workflow.moc"
