#include "fakedevice.h"
#include "testtime.h"
#include "testworkflow.h"

#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "devices/ledbareffect_config.h"
#include "ostrelcontext.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "serialization/factories.h"
#include "serialization/unserializationhelper.h"
#include "workflows/platewarningchecker.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"

#include <QJsonObject>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using qel::devices::Device;
using qel::devices::LedBarEffect_config;
using qel::devices::LedBarEffect_Effect;
using qel::devices::SlotStatus;
using State = SingleDeviceWorkflow::State;
using namespace std::chrono;

class TestReadoutMachine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void withoutReaderNothingStarts();
    void settingsAndContent();
    void manualEndpointReadout();
    void errorRetries_data();
    void errorRetries();
    void errorDescriptionFollowsTheReader();
    void secondBeginKeepsTheRunningReadout();
    void kineticSeriesKeepsItsGrid();
    void earlyTimerRunsNoGridPointTwice();
    void zeroIntervalStartsAtOnce();
    void seriesStopsAtWhatOneFileHolds_data();
    void seriesStopsAtWhatOneFileHolds();
    void resetStopsTheKineticTimer();
    void automaticEndpointLoop();
    void stopDuringPrepare();
    void newReaderResetsAndBeginsWhenActive();
    void reconnectResumesKineticSeries();
    void readerBackAfterAKineticSeries_data();
    void readerBackAfterAKineticSeries();
    void readerBackDuringAWaitingSeries();
    void seriesCountsItsReadouts_data();
    void seriesCountsItsReadouts();
    void ledIdleDisplay_data();
    void ledIdleDisplay();
    void ledGoesToLowPower();

private:
    // Runs the event loop until the machine settled.
    static void settle()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents();
    }
    void finishAndSettle(Device::DeviceFeature feature, bool ok = true, const QVariant& result = QVariant());
    // Begins a readout and takes it through initialize and the plate prompt into measure.
    void runToMeasure();
    LedBarEffect_config led() const
    {
        return m_device->configuration(Device::DF_LedBarEffect).value<LedBarEffect_config>();
    }
    QTimer* kineticTimer() const { return m_workflow->findChild<QTimer*>(QStringLiteral("kineticTimer")); }

    QSharedPointer<Workspace> m_workspace;
    QSharedPointer<TestWorkflow> m_workflow;
    QSharedPointer<ResultHeader> m_header;
    QSharedPointer<FakeDevice> m_device;
    steady_clock::time_point m_now;
};

void TestReadoutMachine::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    qRegisterMetaType<AbstractWorkspaceItem::ViewMode>();
}

void TestReadoutMachine::init()
{
    m_workspace = new_shared<Workspace>();
    m_header = appendWorkspaceItem<ResultHeader>(m_workspace);
    m_workflow = new_shared<TestWorkflow>();
    m_now = steady_clock::time_point(hours(1));
    m_workflow->setMonotonicClock([this] { return m_now; });
    m_workflow->initialize(m_workspace);
    m_device = QSharedPointer<FakeDevice>::create();
}

void TestReadoutMachine::cleanup()
{
    m_workflow.reset();
    m_header.reset();
    m_workspace.reset();
    m_device.reset();
    settle();
}

void TestReadoutMachine::finishAndSettle(Device::DeviceFeature feature, bool ok, const QVariant& result)
{
    m_device->finish(feature, ok, result);
    settle();
}

void TestReadoutMachine::runToMeasure()
{
    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    m_workflow->confirmAction();
    settle();
}

void TestReadoutMachine::withoutReaderNothingStarts()
{
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-not-present"));
    QCOMPARE(m_workflow->errorRecoverable(), false);
    m_workflow->beginReadout();
    settle();
    QVERIFY(!m_workflow->findChild<QStateMachine*>());
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workspace->plates()->rowCount(), 1);
    QCOMPARE(m_workflow->plate()->layout()->rows() * m_workflow->plate()->layout()->columns(), 96);
}

void TestReadoutMachine::settingsAndContent()
{
    QSignalSpy dirty(m_workspace.data(), &Workspace::dirtyCalled);
    m_workflow->setKineticInterval(0);
    QCOMPARE(m_workflow->kineticInterval(), 1);
    QSignalSpy flags(m_workflow.data(), &SingleDeviceWorkflow::autoExportFlagsChanged);
    QVERIFY(m_workflow->isAutoExportFlagSet(SingleDeviceWorkflow::AE_None));
    m_workflow->setAutoExportFlag(SingleDeviceWorkflow::AE_Csv, true);
    m_workflow->setAutoExportFlag(SingleDeviceWorkflow::AE_Csv, true);
    QCOMPARE(flags.count(), 1);
    QVERIFY(!m_workflow->isAutoExportFlagSet(SingleDeviceWorkflow::AE_None));
    QVERIFY(dirty.count() >= 2);

    const QJsonObject content = m_workflow->serializeContent({}).toObject();
    QCOMPARE(content.value("kineticInterval").toInt(), 1);
    QCOMPARE(content.value("autoExportFlags").toInt(), 1);
    QCOMPARE(QUrl(content.value("autoExportDirectory").toString()), m_workflow->autoExportDirectory());

    UnserializationHelper context;
    m_workflow->unserializeContent(context, QJsonObject{{"kineticDuration", 4}, {"autoMode", true}}, 1, {});
    QCOMPARE(m_workflow->kineticInterval(), 1);
    QCOMPARE(m_workflow->kineticDuration(), 4);
    QVERIFY(m_workflow->autoMode());
    QCOMPARE(int(m_workflow->autoExportFlags()), 0);
    QVERIFY(m_workflow->autoExportDirectory().isLocalFile());
}

void TestReadoutMachine::manualEndpointReadout()
{
    m_workspace->setCurrentDevice(m_device);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);
    QSignalSpy states(m_workflow.data(), &SingleDeviceWorkflow::currentStateChanged);
    QSignalSpy views(m_workflow.data(), &AbstractWorkspaceItem::viewModeChangeRequested);

    m_workflow->beginReadout();
    settle();
    QCOMPARE(m_device->opens, 1);
    QCOMPARE(m_device->executions, QList<Device::DeviceFeature>{Device::DF_Orientation});

    finishAndSettle(Device::DF_Orientation);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);
    QVERIFY(m_workflow->actionRequired());
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));

    m_now += seconds(7);
    m_workflow->confirmAction();
    settle();
    QVERIFY(!m_workflow->actionRequired());
    QCOMPARE(m_device->executions.last(), Device::DF_LuminescenceMeasurement);
    QCOMPARE(led().effect(), LedBarEffect_Effect::Progress);
    QCOMPARE(m_workflow->currentMeasurementsDeviceSerial(), QStringLiteral("FAKE-1"));

    m_now += seconds(12);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->measurements, 1);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Done);
    QCOMPARE(views.count(), 1);
    QCOMPARE(views.first().first().value<int>(), int(AbstractWorkspaceItem::ResultView));
    QCOMPARE(led().effect(), LedBarEffect_Effect::Solid);
    QVERIFY(m_workflow->plateChecker()->isDelayRunning());

    QList<State> sequence;
    for (const auto& args : states) {
        sequence << args.first().value<State>();
    }
    QCOMPARE(sequence, (QList<State>{SingleDeviceWorkflow::InProgress, SingleDeviceWorkflow::Done,
                                     SingleDeviceWorkflow::InProgress, SingleDeviceWorkflow::Pending,
                                     SingleDeviceWorkflow::InProgress, SingleDeviceWorkflow::Done}));

    // Started when prepare was left, 12 s before the end.
    const QStringList keys = m_header->meta()->keys();
    QCOMPARE(keys, (QStringList{"measurement-started", "measurement-finished"}));
    const QDateTime started = QDateTime::fromString(m_header->meta()->value(keys.at(0)).toString());
    const QDateTime finished = QDateTime::fromString(m_header->meta()->value(keys.at(1)).toString());
    QCOMPARE(started.secsTo(finished), 12);
    QVERIFY(m_header->isFixed());

    qel::report::Report report;
    m_workflow->print(report, FontCollection::reportFonts());
    QCOMPARE(report.numberOfPages(), 1);
}

void TestReadoutMachine::errorRetries_data()
{
    QTest::addColumn<bool>("resetOnRetry");
    QTest::addColumn<Device::DeviceFeature>("retried");
    QTest::newRow("measure again") << false << Device::DF_LuminescenceMeasurement;
    QTest::newRow("from initialize") << true << Device::DF_Orientation;
}

void TestReadoutMachine::errorRetries()
{
    QFETCH(bool, resetOnRetry);
    QFETCH(Device::DeviceFeature, retried);
    m_workflow->setResetOnRetry(resetOnRetry);
    m_workspace->setCurrentDevice(m_device);
    runToMeasure();

    finishAndSettle(Device::DF_LuminescenceMeasurement, false);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-readout-failed"));
    QVERIFY(m_workflow->errorRecoverable());
    QCOMPARE(led().effect(), LedBarEffect_Effect::Solid);
    QCOMPARE(led().color().red, quint8(255));
    QCOMPARE(led().color().green, quint8(0));

    const int before = m_device->executions.size();
    m_workflow->confirmAction();
    settle();
    QCOMPARE(m_device->executions.size(), before + 1);
    QCOMPARE(m_device->executions.last(), retried);
    QVERIFY(m_workflow->errorTitle().isEmpty());
    QVERIFY(m_workflow->currentState() != SingleDeviceWorkflow::Error);
}

void TestReadoutMachine::errorDescriptionFollowsTheReader()
{
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    m_device->setError(0x8004, QString());
    settle();
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorTitle(), qtTrId("device-initialization-failed"));
    QCOMPARE(m_workflow->errorDescription(),
             QStringLiteral("<i>Additional Information</i><br>libqeldevices-ERROR_DEVICE_TIMEOUT"));

    // A reader's own error while the machine waits updates the text and lets the user retry.
    m_device->setError(0x8001, QStringLiteral("reader-says-no"));
    settle();
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Error);
    QCOMPARE(m_workflow->errorDescription(),
             QStringLiteral("<i>Additional Information</i><br>reader-says-no"));
    QVERIFY(m_workflow->errorRecoverable());
}

void TestReadoutMachine::secondBeginKeepsTheRunningReadout()
{
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    auto* machine = m_workflow->findChild<QStateMachine*>();
    QVERIFY(machine);
    m_workflow->beginReadout();
    settle();
    QCOMPARE(m_workflow->findChildren<QStateMachine*>(), QList<QStateMachine*>{machine});
    QCOMPARE(m_device->executions.size(), 1);
}

void TestReadoutMachine::kineticSeriesKeepsItsGrid()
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

void TestReadoutMachine::earlyTimerRunsNoGridPointTwice()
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

void TestReadoutMachine::zeroIntervalStartsAtOnce()
{
    m_workflow->minimumInterval = 0;
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(0);
    m_workflow->setKineticDuration(0);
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
    m_now = start + milliseconds(1500);
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(finishedSeries.count(), 1);
    QCOMPARE(m_workflow->measurements, 2);
}

void TestReadoutMachine::seriesStopsAtWhatOneFileHolds_data()
{
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("readouts");
    // A readout adds a measurement to each list; the file holds a fixed number in all.
    QTest::newRow("half of a file per readout") << MeasurementModel::MaximumMeasurements / 2 << 2;
    QTest::newRow("a third of a file per readout") << MeasurementModel::MaximumMeasurements / 3 << 3;
    QTest::newRow("a whole file per readout") << MeasurementModel::MaximumMeasurements << 1;
}

void TestReadoutMachine::seriesStopsAtWhatOneFileHolds()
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

void TestReadoutMachine::resetStopsTheKineticTimer()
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

void TestReadoutMachine::automaticEndpointLoop()
{
    QTemporaryDir folder;
    m_workspace->setName(QStringLiteral("Assay 1"));
    m_workflow->setAutoMode(true);
    m_workflow->setAutoExportDirectory(QUrl::fromLocalFile(folder.path()));
    m_workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv | SingleDeviceWorkflow::AE_Pdf);
    m_workspace->setCurrentDevice(m_device);
    QSignalSpy exports(m_workspace.data(), &Workspace::requestExportFile);
    QSignalSpy views(m_workflow.data(), &AbstractWorkspaceItem::viewModeChangeRequested);

    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::InProgress);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    QCOMPARE(m_workflow->monitoring.last(), true);

    // Confirming does not start the readout in automatic mode; a plate does.
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    settle();
    QCOMPARE(m_device->executions.last(), Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->monitoring.last(), false);
    finishAndSettle(Device::DF_LuminescenceMeasurement);

    QCOMPARE(exports.count(), 1);
    const QString file = exports.first().first().toUrl().toLocalFile();
    QVERIFY2(QRegularExpression(QStringLiteral("^Assay 1 \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.csv$"))
                 .match(QFileInfo(file).fileName())
                 .hasMatch(),
             qPrintable(file));
    QCOMPARE(QFileInfo(file).absolutePath(), QDir(folder.path()).absolutePath());
    QCOMPARE(exports.first().at(1).toString(), QStringLiteral("."));
    QVERIFY(views.isEmpty());
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-empty"));

    // The plate out, the next one in.
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Empty));
    settle();
    QCOMPARE(m_workflow->currentInfoText(), QStringLiteral("test-await-plate"));
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    settle();
    finishAndSettle(Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_workflow->measurements, 2);
    QCOMPARE(exports.count(), 2);
    QVERIFY(views.isEmpty());
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);

    // Stopped, automatic mode says so and how many plates it read: it did not
    // end as a readout does.
    m_workflow->stop();
    settle();
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::AutoModeStopped);
    QCOMPARE(m_workflow->autoModePlates(), 2);

    // Started again, it counts afresh.
    m_workflow->beginReadout();
    settle();
    QCOMPARE(m_workflow->readoutEnd(), SingleDeviceWorkflow::ReadoutFinished);
    QCOMPARE(m_workflow->autoModePlates(), 0);
    m_workflow->abortReadout();
}

void TestReadoutMachine::stopDuringPrepare()
{
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    finishAndSettle(Device::DF_Orientation);
    QSignalSpy stopped(m_workflow.data(), &SingleDeviceWorkflow::stopped);
    QSignalSpy views(m_workflow.data(), &AbstractWorkspaceItem::viewModeChangeRequested);
    m_workflow->stop();
    settle();
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(views.count(), 1);
    QCOMPARE(m_device->resets, 1);
    QVERIFY(!m_workflow->actionRequired());
    QVERIFY(!m_workflow->isReadoutInProgress());
}

void TestReadoutMachine::newReaderResetsAndBeginsWhenActive()
{
    m_workspace->setCurrentDevice(m_device);
    m_workflow->beginReadout();
    settle();
    QVERIFY(m_workflow->isReadoutInProgress());

    auto other = QSharedPointer<FakeDevice>::create(QStringLiteral("FAKE-2"));
    m_workspace->setCurrentDevice(other);
    settle();
    QVERIFY(!m_workflow->isReadoutInProgress());
    QCOMPARE(m_workflow->currentState(), SingleDeviceWorkflow::Pending);

    // Features of an inactive item start nothing; of the shown one, a readout.
    other->open();
    settle();
    QVERIFY(!m_workflow->isReadoutInProgress());
    other->close();
    other->removeAllFeatures();
    m_workflow->setActive(true);
    other->open();
    settle();
    QVERIFY(m_workflow->isReadoutInProgress());
    QCOMPARE(other->executions, QList<Device::DeviceFeature>{Device::DF_Orientation});
    m_workflow->abortReadout();
}

void TestReadoutMachine::reconnectResumesKineticSeries()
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

void TestReadoutMachine::readerBackAfterAKineticSeries_data()
{
    QTest::addColumn<bool>("keepsSeriesOnReconnect");
    QTest::addColumn<bool>("aborted");
    QTest::addColumn<bool>("otherReader");
    QTest::newRow("series that waits for its reader, finished") << true << false << false;
    QTest::newRow("series that waits for its reader, aborted") << true << true << false;
    QTest::newRow("series that waits for its reader, another reader") << true << false << true;
    QTest::newRow("series reset by a new reader, finished") << false << false << false;
}

// After a kinetic series, however it ended, a reader that goes and comes back
// (the same one, another, or one bound again around a diagnostic run) leaves no
// "No Device Connected" behind, and the shown item begins a readout with it as
// after an endpoint readout.
void TestReadoutMachine::readerBackAfterAKineticSeries()
{
    QFETCH(bool, keepsSeriesOnReconnect);
    QFETCH(bool, aborted);
    QFETCH(bool, otherReader);
    m_workflow->setResetKineticOnReconnect(!keepsSeriesOnReconnect);
    m_workspace->setWorkflowType(Workspace::Kinetic);
    m_workflow->setKineticInterval(30);
    m_workflow->setKineticDuration(0);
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

    // Its features back, the reader is taken up as any other.
    const int orientations = reader->executions.count(Device::DF_Orientation);
    reader->removeAllFeatures();
    reader->open();
    settle();
    QVERIFY(m_workflow->isReadoutInProgress());
    QCOMPARE(reader->executions.count(Device::DF_Orientation), orientations + 1);
    m_workflow->abortReadout();
}

// A running series keeps waiting for its reader; one that went while the series
// waited for its next readout (no error state taken) shows the readout again
// once the reader is back.
void TestReadoutMachine::readerBackDuringAWaitingSeries()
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

void TestReadoutMachine::seriesCountsItsReadouts_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("planned");
    QTest::newRow("the defaults") << 30 << 15 << 31;
    QTest::newRow("a grid point on the deadline's extra second") << 1 << 0 << 2;
    QTest::newRow("no second grid point") << 2 << 0 << 1;
    QTest::newRow("interval not dividing the duration") << 7 << 1 << 9;
    QTest::newRow("no interval: what one file holds") << 0 << 1 << MeasurementModel::MaximumMeasurements;
    QTest::newRow("a week at 1 s: what one file holds")
        << 1 << 7 * 24 * 60 << MeasurementModel::MaximumMeasurements;
}

// While a series runs the view shows how many of its planned readouts are done.
void TestReadoutMachine::seriesCountsItsReadouts()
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

void TestReadoutMachine::ledIdleDisplay_data()
{
    QTest::addColumn<bool>("withPlateDetection");
    QTest::addColumn<int>("slot");
    QTest::addColumn<LedBarEffect_Effect>("effect");
    QTest::addColumn<int>("green");
    QTest::newRow("occupied: amber breathing") << true << 1 << LedBarEffect_Effect::Breathing << 0xC0;
    QTest::newRow("empty: white solid") << true << 0 << LedBarEffect_Effect::Solid << 0xFF;
    QTest::newRow("unknown: white cylon") << true << 2 << LedBarEffect_Effect::Cylon << 0xFF;
    QTest::newRow("no slot sensor: white cylon") << false << 1 << LedBarEffect_Effect::Cylon << 0xFF;
}

void TestReadoutMachine::ledIdleDisplay()
{
    QFETCH(bool, withPlateDetection);
    QFETCH(int, slot);
    QFETCH(LedBarEffect_Effect, effect);
    QFETCH(int, green);
    if (!withPlateDetection) {
        m_device->offered.removeAll(Device::DF_PlateDetection);
    }
    m_device->open();
    m_workspace->setCurrentDevice(m_device);
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(static_cast<SlotStatus>(slot)));
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(static_cast<SlotStatus>(slot)));
    // Whatever the last change was, the idle display follows the slot.
    emit m_workflow->slotStatusChanged();
    QCOMPARE(led().effect(), effect);
    QCOMPARE(int(led().color().green), green);
    QCOMPARE(int(led().color().red), 0xFF);
    QCOMPARE(int(led().modes()), 12);
}

void TestReadoutMachine::ledGoesToLowPower()
{
    auto* idle = m_workflow->findChild<QTimer*>(QStringLiteral("ledIdleTimer"));
    QVERIFY(idle);
    // Without a reader nothing is written and nothing waits.
    QVERIFY(!idle->isActive());
    QCOMPARE(idle->interval(), 300000);

    m_device->open();
    m_workspace->setCurrentDevice(m_device);
    QVERIFY(idle->isActive());
    QVERIFY(!led().modes().testFlag(LedBarEffect_config::LowPower));
    idle->start(0);
    QTRY_VERIFY_WITH_TIMEOUT(led().modes().testFlag(LedBarEffect_config::LowPower), qel::test::waitBound());
    QCOMPARE(led().effect(), LedBarEffect_Effect::Solid);
    QVERIFY(!idle->isActive());

    // A readout writes the LED at once and keeps it out of low power.
    runToMeasure();
    QCOMPARE(led().effect(), LedBarEffect_Effect::Progress);
    QVERIFY(!led().modes().testFlag(LedBarEffect_config::LowPower));
    QVERIFY(!idle->isActive());
}

QTEST_MAIN(TestReadoutMachine)
#include "tst_readoutmachine.moc"
