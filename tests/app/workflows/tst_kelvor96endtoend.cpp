// The luminescence workflow end to end: the application's own workspace binds a
// reader the real driver plug-in found on the network, and the readouts run
// against the reader emulator. Discovery broadcasts, so this runs only inside
// the private network namespace of the test runner. A workspace replaced while the
// reader measures is in tst_kelvor96endtoend_replaced.cpp.

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/deviceerrorcode.h"
#include "evaluation/classification.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "ostrelcontext.h"
#include "serialization/factories.h"
#include "testtime.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/resultheader.h"
#include "workspace/workspace.h"
#include "workspacecontroller.h"

#include "tst_kelvor96endtoend.h"

#include "discoveryresponder.h"
#include "faultrule.h"
#include "luminescencehandlers.h"
#include "programfolder.h"
#include "readeremulator.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

using qel::devices::Device;
using qel::devices::SlotStatus;
using qel::emulator::FaultRule;
using qel::emulator::LuminescenceControl;
using qel::emulator::ReaderEmulator;
using qel::emulator::ReaderModel;
using namespace std::chrono;
using namespace kelvor96endtoend;
using emulatedkelvor96::Application;
using emulatedkelvor96::plateMap;
using emulatedkelvor96::Serial;

namespace {
constexpr quint16 LumTrigger = 0x0340;
constexpr quint16 StatusReport = 0x0300;
} // namespace

void TestKelvor96EndToEnd::initTestCase()
{
    if (qgetenv("QEL_PRIVATE_NETWORK") != "1") {
        QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
    }
    emulatedkelvor96::prepareProgram();
    // Only the real plug-in: the simulated reader beside this binary stays out.
    QVERIFY(m_folder.isValid());
    QVERIFY(emulatedkelvor96::loadZelvatPlugin(m_folder,
                                               qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN))));
    QVERIFY(m_rig.start());
    m_reader = m_rig.emulator.get();
    m_luminescence = m_rig.luminescence;
}

void TestKelvor96EndToEnd::init()
{
    m_reader->clearFaults();
    m_reader->setErrorCode(0);
    m_reader->setOrientation(ReaderModel::Orientation::Top);
    m_luminescence->bottomReadout = false;
    m_luminescence->pageDelayMs = 1;
    m_luminescence->triggers.clear();
    // The controller restores the workflow's last settings: every case starts afresh.
    QSettings().clear();
    m_app = std::make_unique<Application>();
    QVERIFY(m_app->workflow);
    QVERIFY(m_app->header);
}

void TestKelvor96EndToEnd::cleanup()
{
    if (m_app && m_app->workflow) {
        m_app->workflow->abortReadout();
    }
    m_app.reset();
    // The next case's reader must be the only host connection.
    if (m_reader) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_reader->hasClient(), Wait);
    }
}

void TestKelvor96EndToEnd::bindReader(Application& app)
{
    QTRY_VERIFY_WITH_TIMEOUT(app.workspace->currentDevice(), BindWait);
    const auto device = app.workspace->currentDevice();
    QCOMPARE(device->location(), QStringLiteral("127.0.0.1:%1").arg(m_reader->port()));
    QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_LuminescenceMeasurement), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_Orientation), Wait);
    // The emulated reader runs a current system version: no old-firmware warning.
    QTRY_VERIFY_WITH_TIMEOUT(device->descriptor(Device::DF_FirmwareInfo).isValid(), Wait);
    QVERIFY(!OstrelContext::instance()->showOldFirmwareWarning());
}

void TestKelvor96EndToEnd::runToPlatePrompt(Application& app)
{
    bindReader(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    app.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                              Wait);
    QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Pending);
}

void TestKelvor96EndToEnd::useAutomaticMode(Application& app, const QTemporaryDir& exports)
{
    app.workspace->plates()->first()->layout()->assign(0, new_shared<DataModel>(DataModel::Unknown), 0);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    app.workflow->setAutoMode(true);
    app.workflow->setAutoExportDirectory(QUrl::fromLocalFile(exports.path()));
    app.workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
}

void TestKelvor96EndToEnd::verifyValues(const QList<double>& values, const QList<int>& wells)
{
    QCOMPARE(values.size(), 96);
    const QVector<float> expected = plateMap();
    for (int well = 0; well < 96; ++well) {
        if (wells.contains(well)) {
            QCOMPARE(values.at(well), double(expected.at(well)));
        } else {
            QVERIFY2(std::isnan(values.at(well)), qPrintable(QString::number(well)));
        }
    }
}

void TestKelvor96EndToEnd::endpointReadout()
{
    Application& app = *m_app;
    app.assignWells(firstColumn());
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    runToPlatePrompt(app);
    if (QTest::currentTestFailed()) {
        return;
    }

    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    QCOMPARE(m_luminescence->lastIntegrationUs, 100000u);

    const auto plate = app.workflow->plate();
    QCOMPARE(plate->measurements()->rowCount(), 1);
    verifyValues(plate->currentMeasurement()->values(), firstColumn());
    QCOMPARE(plate->currentMeasurement()->method(), Measurement::Luminescence);

    QCOMPARE(app.meta(QStringLiteral("integration-preset")), QStringLiteral("integration-preset-rapid"));
    QCOMPARE(app.meta(QStringLiteral("readout-orientation")), QStringLiteral("readout-orientation-top"));
    QCOMPARE(app.meta(QStringLiteral("device-internal-temperature")), QStringLiteral("23.50°C"));
    QCOMPARE(app.meta(QStringLiteral("device-serial")), Serial);
    QVERIFY(!app.meta(QStringLiteral("measurement-finished")).isEmpty());
}

void TestKelvor96EndToEnd::kineticSeries()
{
    // Every 30 s for a minute: readouts at 0 s, 30 s and 60 s. The clock is
    // moved on and the grid timer fired instead of waiting.
    Application& app = *m_app;
    const QList<int> wells{0, 13, 95};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    app.workflow->setWorkflowType(Workspace::Kinetic);
    app.workflow->setKineticInterval(30);
    app.workflow->setKineticDuration(1);
    QSignalSpy seriesEnd(app.workflow.data(), &SingleDeviceWorkflow::kineticMeasurementFinished);
    runToPlatePrompt(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto start = app.now;
    app.workflow->confirmAction();

    QTRY_COMPARE_WITH_TIMEOUT(app.readouts(), 1, Wait);
    QVERIFY(app.workflow->isKineticTriggerActive());
    app.now = start + seconds(31);
    app.kineticTimer()->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(app.readouts(), 2, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(app.workflow->isKineticTriggerActive(), Wait);
    QCOMPARE(seriesEnd.count(), 0);
    app.now = start + seconds(60);
    app.kineticTimer()->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(seriesEnd.count(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);

    QCOMPARE(app.readouts(), 3);
    const auto plate = app.workflow->plate();
    QCOMPARE(plate->currentMeasurementIndex(), 2);
    for (const auto& measurement : plate->measurements()->measurements()) {
        verifyValues(measurement->values(), wells);
    }
    QVERIFY(app.workflow->log().contains(QStringLiteral("Finished readout #3")));
    QCOMPARE(app.meta(QStringLiteral("device-serial")), Serial);
}

void TestKelvor96EndToEnd::flippedPlate()
{
    // The protocol asks for a bottom readout; the reader lies on its top until turned over.
    Application& app = *m_app;
    const QList<int> wells{0, 1};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    app.workflow->setDesiredOrientation(Kelvor96Workflow::Bottom);
    bindReader(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    app.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96-step-info-device-orientation-mismatch"), Wait);
    QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Pending);
    QCOMPARE(m_luminescence->triggers.size(), 0);

    m_reader->setOrientation(ReaderModel::Orientation::Bottom);
    m_luminescence->bottomReadout = true;
    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"),
                              Wait);
    QCOMPARE(app.workflow->actualOrientation(), Kelvor96Workflow::Bottom);
    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);

    QCOMPARE(app.readouts(), 1);
    verifyValues(app.workflow->plate()->currentMeasurement()->values(), wells);
    QCOMPARE(app.meta(QStringLiteral("readout-orientation")), QStringLiteral("readout-orientation-bottom"));
}

void TestKelvor96EndToEnd::nackedMeasurement()
{
    // The reader refuses the first measurement; the retry measures.
    Application& app = *m_app;
    const QList<int> wells{5, 6};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    runToPlatePrompt(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    FaultRule nack = FaultRule::forReport(FaultRule::Kind::Nack, LumTrigger);
    nack.times = 1;
    nack.ackCode = qel::emulator::ackcode::Failed;
    nack.text = "lamp cold";
    m_reader->addFault(nack);

    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Error, Wait);
    QCOMPARE(app.workflow->errorTitle(), qtTrId("device-readout-failed"));
    QTRY_VERIFY_WITH_TIMEOUT(app.workflow->errorRecoverable(), Wait);
    QCOMPARE(app.readouts(), 0);

    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    QVERIFY(m_luminescence->triggers.size() >= 2);
    QCOMPARE(app.readouts(), 1);
    verifyValues(app.workflow->plate()->currentMeasurement()->values(), wells);
}

void TestKelvor96EndToEnd::readerError()
{
    // The reader reports an error of its own while it measures (seen through
    // its status); once the error is gone the readout is retried.
    Application& app = *m_app;
    const QList<int> wells{40};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Custom);
    app.workflow->setIntegrationTime(milliseconds(3000));
    runToPlatePrompt(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    Device* device = app.workspace->currentDevice().data();
    QSignalSpy executed(device, &Device::executed);
    QList<int> errors;
    QObject watcher;
    connect(device, &Device::errorChanged, &watcher, [&errors, device] { errors << device->errorCode(); });
    ReaderEmulator* reader = m_reader;
    connect(reader, &ReaderEmulator::frameReceived, &watcher, [reader](quint16 id) {
        if (id == LumTrigger) {
            reader->setErrorCode(0x21);
        }
    });

    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Error, Wait);
    reader->disconnect(&watcher);
    QCOMPARE(app.workflow->errorTitle(), qtTrId("device-readout-failed"));
    QVERIFY(errors.contains(qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC));

    // The interrupted measurement runs out before the error is cleared.
    const auto measured = [&executed] {
        return std::any_of(executed.cbegin(), executed.cend(), [](const QList<QVariant>& args) {
            return args.at(0).value<Device::DeviceFeature>() == Device::DF_LuminescenceMeasurement;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(measured(), Wait);
    QCOMPARE(app.readouts(), 0);

    // The LED-bar writes of the error display clear the device's error; a reader
    // still in error raises it again with its next status, and the readout shows
    // the reader's own text.
    const QString readerText =
        QStringLiteral("<i>%1</i><br>%2")
            .arg(qtTrId("device-error-additional-information"), qtTrId("device-error-reader-code").arg(0x21));
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->errorDescription(), readerText, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(device->errorCode(), int(qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC), Wait);
    // Past the red flash (its end writes the LED bar once more) and a few status
    // replies later the reader's error still stands.
    QSignalSpy statusReplies(m_reader, &ReaderEmulator::frameSent);
    QTRY_VERIFY_WITH_TIMEOUT(
        std::count_if(statusReplies.cbegin(), statusReplies.cend(),
                      [](const QList<QVariant>& args) { return args.at(0).toUInt() == StatusReport; }) >= 3,
        Wait);
    QTRY_COMPARE_WITH_TIMEOUT(device->errorCode(), int(qel::devices::ERROR_DEVICE_VENDOR_SPECIFIC), Wait);
    QCOMPARE(app.workflow->errorDescription(), readerText);
    QCOMPARE(app.workflow->currentState(), SingleDeviceWorkflow::Error);

    // The retry waits until the reader's error is really gone.
    m_reader->setErrorCode(0);
    QTRY_COMPARE_WITH_TIMEOUT(device->errorCode(), 0, Wait);

    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
    QCOMPARE(m_luminescence->lastIntegrationUs, 3000000u);
    QCOMPARE(app.readouts(), 1);
    verifyValues(app.workflow->plate()->currentMeasurement()->values(), wells);
    QCOMPARE(app.meta(QStringLiteral("integration-time")), QStringLiteral("3s"));
}

void TestKelvor96EndToEnd::unplugMidKinetic()
{
    // The connection drops when the second readout of the series is asked for:
    // the readout fails, the first one is kept, the workspace binds the same
    // reader again and the series goes on.
    Application& app = *m_app;
    const QList<int> wells{7, 8};
    app.assignWells(wells);
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    app.workflow->setWorkflowType(Workspace::Kinetic);
    app.workflow->setKineticInterval(30);
    app.workflow->setKineticDuration(1);
    runToPlatePrompt(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QPointer<Device> first = app.workspace->currentDevice().data();
    const auto start = app.now;
    app.workflow->confirmAction();
    QTRY_COMPARE_WITH_TIMEOUT(app.readouts(), 1, Wait);
    QVERIFY(app.workflow->isKineticTriggerActive());

    FaultRule unplug = FaultRule::forReport(FaultRule::Kind::Disconnect, LumTrigger);
    unplug.times = 1;
    m_reader->addFault(unplug);
    QSignalSpy lost(m_reader, &ReaderEmulator::clientDisconnected);
    app.now = start + seconds(31);
    app.kineticTimer()->start(0);
    QVERIFY(lost.wait(Wait));
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Error, Wait);
    QCOMPARE(app.readouts(), 1);
    verifyValues(app.workflow->plate()->currentMeasurement()->values(), wells);

    QTRY_VERIFY_WITH_TIMEOUT(app.workspace->currentDevice() && app.workspace->currentDevice().data() != first,
                             BindWait);
    QCOMPARE(app.workspace->currentDevice()->serial(), Serial);
    QTRY_VERIFY_WITH_TIMEOUT(m_reader->hasClient(), Wait);

    // The series goes on with the device object bound after the reconnect: the
    // failed readout is taken again, then the last one of the grid.
    QTRY_COMPARE_WITH_TIMEOUT(app.readouts(), 2, BindWait);
    verifyValues(app.workflow->plate()->currentMeasurement()->values(), wells);
    app.now = start + seconds(61);
    app.kineticTimer()->start(0);
    QTRY_COMPARE_WITH_TIMEOUT(app.readouts(), 3, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentState(), SingleDeviceWorkflow::Done, Wait);
}

void TestKelvor96EndToEnd::automaticModeHoldsOverPlates()
{
    // A qualitative assay read in automatic mode: each plate is read when it goes
    // in, its results are classified and exported, and the next plate follows
    // once the slot was empty. Classifying the results is no change of the set-up
    // and must not end the loop.
    Application& app = *m_app;
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const auto evaluation = app.workspace->item<Evaluation>();
    QVERIFY(evaluation);
    evaluation->setTemplate(Workspace::QualitativeTemplate);
    const auto classification = evaluation->classification();
    classification->inputFormula()->setText(QStringLiteral("RLU"));
    emit classification->inputFormula()->accepted();
    classification->setData(classification->index(1), QStringLiteral("CUT"), Classification::BoundTextRole);
    const auto layout = app.workspace->plates()->first()->layout();
    const auto cutOff = evaluation->createControl(DataRoles::CutOffControlLabelRole);
    QVERIFY(cutOff);
    layout->assign(40, cutOff, 0);
    layout->assign(41, cutOff, 0);
    const auto samples = evaluation->samplesModel();
    for (int row = 0; row < 3; ++row) {
        if (samples->rowCount() <= row) {
            samples->appendOneRow();
        }
        layout->assign(row * 12, samples, row);
    }
    app.workflow->setIntegrationTimePreset(Kelvor96Workflow::Fast);
    app.workflow->setAutoMode(true);
    app.workflow->setAutoExportDirectory(QUrl::fromLocalFile(exports.path()));
    app.workflow->setAutoExportFlags(SingleDeviceWorkflow::AE_Csv);
    bindReader(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    int setupChanges = 0;
    connect(app.workspace.data(), &Workspace::dirtyCalled, this, [&](AbstractWorkspaceItem::ViewMode mode) {
        setupChanges += mode == AbstractWorkspaceItem::SetupView ? 1 : 0;
    });
    app.workflow->beginReadout();
    for (int plate = 1; plate <= 3; ++plate) {
        QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                                  qtTrId("k96auto-step-info-insert-plate-auto-measure"), Wait);
        m_reader->setPlateSlot(ReaderModel::Slot::Occupied);
        QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                                  qtTrId("k96auto-step-info-insert-plate-remove-plate"), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(QDir(exports.path()).entryList(QDir::Files).size(), plate, Wait);
        // The classification of the plate's results follows on the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(!classification->isStale(), Wait);
        QVERIFY2(app.workflow->isReadoutActive(), qPrintable(QStringLiteral("after plate %1").arg(plate)));
        QVERIFY(!app.workflow->plate()
                     ->currentMeasurementModel()
                     ->data(app.workflow->plate()->currentMeasurementModel()->index(0),
                            DataRoles::ClassificationTextRole)
                     .toString()
                     .isEmpty());
        m_reader->setPlateSlot(ReaderModel::Slot::Empty);
    }
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-auto-measure"), Wait);
    QVERIFY(app.workflow->isReadoutActive());
    QCOMPARE(setupChanges, 0);
    disconnect(app.workspace.data(), &Workspace::dirtyCalled, this, nullptr);
}

void TestKelvor96EndToEnd::automaticModeReadsThePlateAlreadyIn()
{
    // The plate lies in the slot before Start: the reader tells no change of the
    // slot, and the plate is read (once) all the same.
    Application& app = *m_app;
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    useAutomaticMode(app, exports);
    m_reader->setPlateSlot(ReaderModel::Slot::Occupied);
    bindReader(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->slotStatus(), SlotStatus::Occupied, Wait);
    app.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-remove-plate"), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(QDir(exports.path()).entryList(QDir::Files).size(), 1, Wait);
    QCOMPARE(app.readouts(), 1);

    // Taken out, the next plate is asked for and read.
    m_reader->setPlateSlot(ReaderModel::Slot::Empty);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-auto-measure"), Wait);
    m_reader->setPlateSlot(ReaderModel::Slot::Occupied);
    QTRY_COMPARE_WITH_TIMEOUT(QDir(exports.path()).entryList(QDir::Files).size(), 2, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-remove-plate"), Wait);
    app.workflow->abortReadout();
    QCOMPARE(app.workflow->autoModePlates(), 2);
}

void TestKelvor96EndToEnd::automaticModeKeepsThePlateReadAcrossItsReadersLoss()
{
    // The plate read waits in the slot for its removal when the reader's connection goes.
    // The workspace binds the reader again (another device object), the plate still in:
    // its removal is asked for, it is neither read nor exported again, and the next plate
    // is read once the slot was empty.
    Application& app = *m_app;
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    useAutomaticMode(app, exports);
    bindReader(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QPointer<Device> first = app.workspace->currentDevice().data();
    const auto files = [&exports] { return QDir(exports.path()).entryList(QDir::Files).size(); };
    app.workflow->beginReadout();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-auto-measure"), Wait);
    m_reader->setPlateSlot(ReaderModel::Slot::Occupied);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-remove-plate"), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(files(), 1, Wait);
    const int triggers = m_luminescence->triggers.size();

    m_reader->disconnectClient();
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->autoModeStand(), SingleDeviceWorkflow::AM_WaitsForReader, Wait);
    QCOMPARE(app.workflow->autoModeWait(), SingleDeviceWorkflow::AW_Removal);
    QTRY_VERIFY_WITH_TIMEOUT(app.workspace->currentDevice() && app.workspace->currentDevice().data() != first,
                             BindWait);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->autoModeStand(), SingleDeviceWorkflow::AM_Running, BindWait);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-remove-plate"), BindWait);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->slotStatus(), SlotStatus::Occupied, Wait);
    QCOMPARE(app.workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate-remove-plate"));
    QCOMPARE(m_luminescence->triggers.size(), triggers);
    QCOMPARE(files(), 1);
    QCOMPARE(app.workflow->autoModePlates(), 1);

    m_reader->setPlateSlot(ReaderModel::Slot::Empty);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-auto-measure"), Wait);
    m_reader->setPlateSlot(ReaderModel::Slot::Occupied);
    QTRY_COMPARE_WITH_TIMEOUT(files(), 2, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(app.workflow->currentInfoText(),
                              qtTrId("k96auto-step-info-insert-plate-remove-plate"), Wait);
    QCOMPARE(m_luminescence->triggers.size(), triggers + 1);
    app.workflow->abortReadout();
    QCOMPARE(app.workflow->autoModePlates(), 2);
}

QTEST_MAIN(TestKelvor96EndToEnd)
