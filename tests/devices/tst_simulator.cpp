/*
 * Drives the simulated reader plug-in end to end. initTestCase loads the drivers with init() and
 * finds the simulator's control object. Before each test, init creates a fresh Device for the
 * first listed reader through DeviceBroker and gets its SimulatedDeviceControl; cleanup destroys
 * the device and checks that the simulator no longer lists it. Tests script per-feature outcomes
 * with enqueueOutcome, start work with execute, and watch the Device's signals with QSignalSpy,
 * using bounded waits because results arrive from the event loop. Held outcomes keep an execution
 * running until finish(), a disconnect or a reset, which lets tests check queueing, refusals and
 * teardown.
 */
#include "logcapture.h"
#include "testtime.h"

#include "simulator/simulatorcontrol.h"

#include "devices/absorbancemeasurement_config.h"
#include "devices/deviceerrorcode.h"
#include "devices/devices.h"
#include "devices/luminescencemeasurement_config.h"
#include "devices/orientation_result.h"

#include <QtTest>

#include <memory>

using namespace qel::devices;
using namespace qel::devices::simulator;
using namespace std::chrono_literals;

// The simulated reader as the application meets it: loaded by init(), found
// through the broker, scripted through its control seam.
class TestSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readerIsListedAsLuminescenceReader();
    void openPublishesFeaturesAndDescriptors();
    void openCanBeMadeToFail();
    void createCanBeMadeToFail();
    void luminescenceMeasurement();
    void absorbanceMeasurement_data();
    void absorbanceMeasurement();
    void scriptedOutcomesInOrder();
    void actionConfirmedOrAborted_data();
    void actionConfirmedOrAborted();
    void heldExecutionAndQueue();
    void secondMeasurementWhileOneRuns();
    void disconnectEndsEverything();
    void resetEndsRunningExecution();
    void deviceMayBeDroppedOnResult();

private:
    // Found once and kept for the whole run; only its defaults are reset before each test.
    SimulatorControl* m_simulator = nullptr;
    // The device under test, owned here and destroyed in cleanup or, in
    // deviceMayBeDroppedOnResult, by the test itself.
    std::unique_ptr<Device> m_device;
    // The control seam of m_device; it is only used while m_device exists.
    SimulatedDeviceControl* m_control = nullptr;
};

void TestSimulator::initTestCase()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    LogCapture log;
    // Exactly one plug-in must load, and the summary must list the simulator as the only driver.
    qel::devices::init();
    QCOMPARE(log.count(QtInfoMsg, "Loaded device plugin"), 1);
    QCOMPARE(
        log.matching(QtInfoMsg, "Finished loading device plugins."),
        QStringList{"Finished loading device plugins. Available drivers:\n\tcom.zelvat.kelvor96.simulator"});
    QCOMPARE(log.count(QtInfoMsg, "Initializing device driver library v1.4.0 ("), 1);
    QCOMPARE(log.count(QtWarningMsg, "Failed to load device plugin"), 0);
    m_simulator = findSimulator();
    QVERIFY(m_simulator);
    // init() installed the catalogues.
    QCOMPARE(qtTrId("libqeldevices-ERROR_DEVICE_DISCONNECTED"),
             QStringLiteral("The device has been disconnected."));
}

void TestSimulator::init()
{
    // Resetting first keeps the scripts, readers and failure switches of the previous test from
    // reaching this one.
    m_simulator->resetToDefaults();
    // QList::value(0) gives a default DeviceInfo on an empty list instead of failing, so an empty
    // reader list shows up at the QVERIFY below.
    m_device.reset(DeviceBroker::createDevice(m_simulator->readers().value(0), false));
    QVERIFY(m_device);
    m_control = control(m_device.get());
    QVERIFY(m_control);
}

void TestSimulator::cleanup()
{
    m_device.reset();
    // A destroyed device must also disappear from the simulator's list.
    QVERIFY(m_simulator->devices().isEmpty());
}

void TestSimulator::readerIsListedAsLuminescenceReader()
{
    const QList<DeviceInfo> readers = DeviceBroker::availableDevices();
    QCOMPARE(readers.size(), 1);
    QCOMPARE(readers.first().interface(), DeviceInfo::Simulator);
    QVERIFY(readers.first().driver().startsWith(QLatin1String("com.zelvat.kelvor96")));
    // The device created in init is the one the simulator registered.
    QCOMPARE(m_simulator->devices(), QList<Device*>{m_device.get()});

    const DeviceInfo second(DeviceInfo::Simulator, DriverUri, "simulator:2", "Second", "SIM-0002");
    m_simulator->setReaders({second, m_simulator->readers().first()});
    // The second reader is passed first but expected last, so the broker does not keep the order
    // given to setReaders.
    QCOMPARE(DeviceBroker::availableDevices().last(), second);
}

void TestSimulator::openPublishesFeaturesAndDescriptors()
{
    QSignalSpy opened(m_device.get(), &Device::openChanged);
    QSignalSpy features(m_device.get(), &Device::featuresChanged);
    QVERIFY(m_device->open());
    QCOMPARE(opened.count(), 1);
    // featuresChanged is emitted once per feature: 12 emissions for the 12 features offered by
    // default.
    QCOMPARE(features.count(), 12);
    QCOMPARE(m_device->availableFeatures().size(), 12);
    QCOMPARE(m_device->serial(), QStringLiteral("SIM-0001"));
    // Opening publishes the simulator's default descriptors for these features.
    QCOMPARE(m_device->descriptor(Device::DF_AbsorbanceMeasurement).value<QList<int>>(),
             defaultWavelengths());
    QCOMPARE(m_device->descriptor(Device::DF_PlateDetection).value<SlotStatus>(), SlotStatus::Empty);
    QCOMPARE(m_device->descriptor(Device::DF_Orientation).value<Orientation_result>().topSide(),
             Orientation_result::Top);
    QVERIFY(m_device->descriptor(Device::DF_Calibration).toBool());

    // A test's descriptor survives a reconnect; the offered features can be narrowed.
    m_device->setDescriptor(Device::DF_PlateDetection, QVariant::fromValue(SlotStatus::Occupied));
    m_device->close();
    QVERIFY(!m_device->isOpen());
    // Closing clears the available features.
    QVERIFY(m_device->availableFeatures().isEmpty());
    // The narrowed set takes effect at the next open.
    m_control->setOfferedFeatures({Device::DF_LuminescenceMeasurement});
    QVERIFY(m_device->open());
    QCOMPARE(m_device->availableFeatures(), QList<int>{Device::DF_LuminescenceMeasurement});
    QCOMPARE(m_device->descriptor(Device::DF_PlateDetection).value<SlotStatus>(), SlotStatus::Occupied);
}

void TestSimulator::openCanBeMadeToFail()
{
    // While the switch is on, open returns false, emits no openChanged and sets
    // ERROR_DEVICE_CANT_OPEN; turning it off lets the same device open.
    m_control->setOpenFails(true);
    QSignalSpy opened(m_device.get(), &Device::openChanged);
    QVERIFY(!m_device->open());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(m_device->errorCode(), int(ERROR_DEVICE_CANT_OPEN));
    m_control->setOpenFails(false);
    QVERIFY(m_device->open());
}

void TestSimulator::createCanBeMadeToFail()
{
    m_simulator->setCreateFails(true);
    // The broker returns null, so nothing is created and the flag is cleared by the next init.
    QVERIFY(!DeviceBroker::createDevice(m_simulator->readers().first(), false));
}

void TestSimulator::luminescenceMeasurement()
{
    QVERIFY(m_device->open());
    LuminescenceMeasurement_config configuration;
    QVector<bool> wells(96, true);
    // Well 0 is deselected, so its value is 0 while the selected last well gets 1950.
    wells[0] = false;
    configuration.setSelectedWells(wells);
    configuration.setIntegrationTime(1000ms);
    m_device->setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(configuration));

    QSignalSpy executed(m_device.get(), &Device::executed);
    QSignalSpy busy(m_device.get(), &Device::busyChanged);
    m_device->execute(Device::DF_LuminescenceMeasurement);
    QCOMPARE(executed.count(), 0); // results come from the event loop
    QVERIFY(executed.wait(qel::test::waitBound()));
    QCOMPARE(executed.count(), 1);
    // Arguments of executed, as used throughout: 0 is the feature, 1 is the success flag, 2 is the
    // result value.
    QCOMPARE(executed.at(0).at(1).toBool(), true);
    const QList<float> values = executed.at(0).at(2).value<QList<float>>();
    QCOMPARE(values, defaultLuminescenceResult(wells));
    QCOMPARE(values.at(0), 0.0f);
    QCOMPARE(values.at(95), 1950.0f);
    // busyChanged fires twice: once when the measurement starts and once when it ends.
    QCOMPARE(busy.count(), 2);
    QVERIFY(!m_device->isBusy());

    // Each started execution is recorded with the configuration that was set at that time.
    QCOMPARE(m_control->executions().size(), 1);
    QCOMPARE(m_control->executions().first().feature, Device::DF_LuminescenceMeasurement);
    QCOMPARE(m_control->executions().first().configuration.value<LuminescenceMeasurement_config>(),
             configuration);
}

void TestSimulator::absorbanceMeasurement_data()
{
    QTest::addColumn<QList<int>>("wavelengths");
    QTest::addColumn<bool>("ok");
    QTest::newRow("signal and reference") << QList<int>{450, 620} << true;
    // -1 as the second wavelength means no reference. 500 is not offered, so that row fails with
    // ERROR_DEVICE_INVALID_CONFIGURATION.
    QTest::newRow("no reference") << QList<int>{492, -1} << true;
    QTest::newRow("wavelength not offered") << QList<int>{500, -1} << false;
}

void TestSimulator::absorbanceMeasurement()
{
    QFETCH(QList<int>, wavelengths);
    QFETCH(bool, ok);
    QVERIFY(m_device->open());
    AbsorbanceMeasurement_config configuration;
    configuration.setWavelengths(wavelengths);
    m_device->setConfiguration(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(configuration));

    QSignalSpy executed(m_device.get(), &Device::executed);
    m_device->execute(Device::DF_AbsorbanceMeasurement);
    QVERIFY(executed.wait(qel::test::waitBound()));
    QCOMPARE(executed.at(0).at(1).toBool(), ok);
    if (ok) {
        // The expected result depends only on the first wavelength.
        QCOMPARE(executed.at(0).at(2).value<QList<float>>(), defaultAbsorbanceResult(wavelengths.first()));
        QCOMPARE(m_device->errorCode(), 0);
    } else {
        QCOMPARE(m_device->errorCode(), int(ERROR_DEVICE_INVALID_CONFIGURATION));
    }
}

void TestSimulator::scriptedOutcomesInOrder()
{
    QVERIFY(m_device->open());
    // Outcomes for a feature are used in the order they were queued: first a success carrying a
    // descriptor, then a failure with an error code and an additional-info id.
    Outcome occupied = Outcome::success();
    occupied.descriptor = QVariant::fromValue(SlotStatus::Occupied);
    m_control->enqueueOutcome(Device::DF_PlateDetection, occupied);
    m_control->enqueueOutcome(Device::DF_PlateDetection, Outcome::failure(ERROR_DEVICE_TIMEOUT, "no-answer"));

    QSignalSpy executed(m_device.get(), &Device::executed);
    QSignalSpy descriptors(m_device.get(), &Device::descriptorChanged);
    m_device->execute(Device::DF_PlateDetection);
    QVERIFY(executed.wait(qel::test::waitBound()));
    QCOMPARE(executed.at(0).at(2).value<SlotStatus>(), SlotStatus::Occupied);
    // A success that carries a descriptor emits descriptorChanged once.
    QCOMPARE(descriptors.count(), 1);

    m_device->execute(Device::DF_PlateDetection);
    QVERIFY(executed.wait(qel::test::waitBound()));
    QCOMPARE(executed.at(1).at(1).toBool(), false);
    QCOMPARE(m_device->errorCode(), int(ERROR_DEVICE_TIMEOUT));
    QCOMPARE(m_device->errorAdditionalInfoTrId(), QStringLiteral("no-answer"));

    // Script used up: the default again, the descriptor unchanged.
    m_device->execute(Device::DF_PlateDetection);
    QVERIFY(executed.wait(qel::test::waitBound()));
    QCOMPARE(executed.at(2).at(1).toBool(), true);
    // After the script runs out, the default outcome reports the current descriptor, still
    // Occupied.
    QCOMPARE(executed.at(2).at(2).value<SlotStatus>(), SlotStatus::Occupied);
}

void TestSimulator::actionConfirmedOrAborted_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("aborted") << false;
}

void TestSimulator::actionConfirmedOrAborted()
{
    QFETCH(bool, confirm);
    QVERIFY(m_device->open());
    Outcome outcome = Outcome::success();
    // An outcome with an action makes the execution emit actionRequired with an id and this
    // action, then wait for an answer.
    outcome.action = QStringLiteral("simulator-action-insert-plate");
    m_control->enqueueOutcome(Device::DF_Calibration, outcome);

    QSignalSpy actions(m_device.get(), &Device::actionRequired);
    QSignalSpy executed(m_device.get(), &Device::executed);
    m_device->execute(Device::DF_Calibration);
    QVERIFY(actions.wait(qel::test::waitBound()));
    const int id = actions.at(0).at(0).toInt();
    QCOMPARE(actions.at(0).at(1).toString(), outcome.action);
    QCOMPARE(m_control->pendingActionId(), id);
    // finish() only releases held executions, so it returns false while the execution waits for
    // the user.
    QVERIFY(!m_control->finish()); // waiting for the user, not held

    // Answers with an id that is not the pending one change nothing.
    m_device->confirmAction(id + 1000); // not ours: ignored
    m_device->abortAction(id + 1000);
    if (confirm) {
        m_device->confirmAction(id);
        QVERIFY(executed.wait(qel::test::waitBound()));
    } else {
        // Aborting ends the execution before abortAction returns, so no wait is needed; confirming
        // delivers the result through the event loop.
        m_device->abortAction(id);
    }
    QCOMPARE(executed.count(), 1);
    QCOMPARE(executed.at(0).at(1).toBool(), confirm);
    // DF_None means nothing is running any more.
    QCOMPARE(m_control->runningFeature(), Device::DF_None);
}

void TestSimulator::heldExecutionAndQueue()
{
    QVERIFY(m_device->open());
    Outcome held;
    held.hold = true;
    // Both transient values are emitted when the held execution is finished, before its result.
    held.transientValues = {QVariant::fromValue(QList<int>{1, 2}), QVariant::fromValue(QList<int>{2, 2})};
    m_control->enqueueOutcome(Device::DF_Diagnostics, held);

    QSignalSpy executed(m_device.get(), &Device::executed);
    QSignalSpy transient(m_device.get(), &Device::transientValue);
    m_device->execute(Device::DF_Diagnostics);
    // The second request queues behind the held one, so only diagnostics runs.
    m_device->execute(Device::DF_AmbientTemperature);
    // Executions start from the event loop, so the running feature is polled until it appears.
    QTRY_COMPARE_WITH_TIMEOUT(m_control->runningFeature(), Device::DF_Diagnostics, qel::test::waitBound());
    QVERIFY(m_device->isBusy());
    QCOMPARE(executed.count(), 0);

    // finish() returns true for a held execution and delivers its transient values and its result
    // before returning. The queued temperature reading then runs from the event loop and reports
    // 25.0.
    QVERIFY(m_control->finish());
    QCOMPARE(transient.count(), 2);
    QCOMPARE(executed.count(), 1);
    QCOMPARE(executed.at(0).at(0).value<Device::DeviceFeature>(), Device::DF_Diagnostics);
    QVERIFY(executed.wait(qel::test::waitBound()));
    QCOMPARE(executed.at(1).at(0).value<Device::DeviceFeature>(), Device::DF_AmbientTemperature);
    QCOMPARE(executed.at(1).at(2).toDouble(), 25.0);
}

// The application asks again, with other wells, while a measurement runs: the
// running one's values are never the second request's.
void TestSimulator::secondMeasurementWhileOneRuns()
{
    QVERIFY(m_device->open());
    Outcome held;
    held.hold = true;
    m_control->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
    LuminescenceMeasurement_config first;
    first.setIntegrationTime(1000ms);
    QVector<bool> firstWells(96, false);
    firstWells[0] = true;
    first.setSelectedWells(firstWells);
    m_device->setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(first));
    QSignalSpy executed(m_device.get(), &Device::executed);
    m_device->execute(Device::DF_LuminescenceMeasurement);
    QTRY_COMPARE_WITH_TIMEOUT(m_control->runningFeature(), Device::DF_LuminescenceMeasurement,
                              qel::test::waitBound());

    LuminescenceMeasurement_config second = first;
    second.setSelectedWells(QVector<bool>(96, true));
    m_device->setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(second));
    // The second request is refused at once: executed fires synchronously with false and
    // ERROR_DEVICE_NOT_READY, with the additional-info id explaining why.
    m_device->execute(Device::DF_LuminescenceMeasurement);
    QCOMPARE(executed.count(), 1);
    QCOMPARE(executed.at(0).at(1).toBool(), false);
    QCOMPARE(m_device->errorCode(), int(ERROR_DEVICE_NOT_READY));
    QCOMPARE(
        qtTrId(m_device->errorAdditionalInfoTrId().toLatin1().constData()),
        QStringLiteral("The device is still busy with the same task, started earlier; its result does not "
                       "belong to this request. Wait until the device has finished or abort that task, "
                       "then try again."));

    // The running measurement ends with the values of its own wells, once.
    QVERIFY(m_control->finish());
    QCOMPARE(executed.count(), 2);
    QCOMPARE(executed.at(1).at(1).toBool(), true);
    QCOMPARE(executed.at(1).at(2).value<QList<float>>(), defaultLuminescenceResult(firstWells));
    // Only one execution is recorded, so the refused request never started, and the result uses
    // the wells captured when the first one started.
    QCOMPARE(m_control->executions().size(), 1);
}

void TestSimulator::disconnectEndsEverything()
{
    QVERIFY(m_device->open());
    Outcome held;
    held.hold = true;
    m_control->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
    QSignalSpy executed(m_device.get(), &Device::executed);
    QSignalSpy opened(m_device.get(), &Device::openChanged);
    QSignalSpy errors(m_device.get(), &Device::errorChanged);
    m_device->execute(Device::DF_LuminescenceMeasurement);
    // Plate detection queues behind the held measurement.
    m_device->execute(Device::DF_PlateDetection);
    QTRY_COMPARE_WITH_TIMEOUT(m_control->runningFeature(), Device::DF_LuminescenceMeasurement,
                              qel::test::waitBound());

    // The disconnect fails both the running and the queued execution before returning, and emits
    // one openChanged for the close and one errorChanged.
    m_control->simulateDisconnect();
    QCOMPARE(executed.count(), 2);
    QCOMPARE(executed.at(0).at(1).toBool(), false);
    QCOMPARE(executed.at(1).at(1).toBool(), false);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_device->errorCode(), int(ERROR_DEVICE_DISCONNECTED));
    QVERIFY(m_device->availableFeatures().isEmpty());
    QVERIFY(!m_device->isBusy());
    QCOMPARE(qtTrId(m_device->errorAdditionalInfoTrId().toLatin1().constData()),
             QStringLiteral("The simulated reader was unplugged."));
}

void TestSimulator::resetEndsRunningExecution()
{
    QVERIFY(m_device->open());
    Outcome held;
    held.hold = true;
    m_control->enqueueOutcome(Device::DF_FirmwareUpdate, held);
    // An error set beforehand shows that the reset clears it back to 0.
    m_device->setError(ERROR_DEVICE_VENDOR_SPECIFIC, QString());
    QSignalSpy executed(m_device.get(), &Device::executed);
    m_device->execute(Device::DF_FirmwareUpdate);
    QTRY_COMPARE_WITH_TIMEOUT(m_control->runningFeature(), Device::DF_FirmwareUpdate, qel::test::waitBound());
    // A reset fails the running execution once, clears the error and leaves the device open;
    // afterwards nothing is held, so finish() returns false.
    m_device->reset();
    QCOMPARE(executed.count(), 1);
    QCOMPARE(executed.at(0).at(1).toBool(), false);
    QCOMPARE(m_device->errorCode(), 0);
    QVERIFY(m_device->isOpen());
    QVERIFY(!m_control->finish());
}

// The application drops a lost reader from its result handler; the simulator must not touch it afterwards.
void TestSimulator::deviceMayBeDroppedOnResult()
{
    QVERIFY(m_device->open());
    Outcome held;
    held.hold = true;
    m_control->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
    int results = 0;
    // The handler destroys the device during its first result. A count of one shows the queued
    // plate detection is not reported after the device is gone.
    connect(m_device.get(), &Device::executed, this, [&] {
        ++results;
        m_device.reset();
    });
    m_device->execute(Device::DF_LuminescenceMeasurement);
    m_device->execute(Device::DF_PlateDetection);
    QTRY_COMPARE_WITH_TIMEOUT(m_control->runningFeature(), Device::DF_LuminescenceMeasurement,
                              qel::test::waitBound());
    m_control->simulateDisconnect();
    QCOMPARE(results, 1);
    // m_device is already null, so the reset in cleanup does nothing and the simulator's list must
    // be empty.
    QVERIFY(!m_device);
}

QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
