// A robot handed a workspace saved with automatic mode on: the robot drives its readouts,
// automatic mode does not run under it and no command waits for a plate event; automatic
// mode that a person started in the window is refused at once, saying so; a lock released
// while a readout command runs ends that command, and the next holder is served.

#include "tst_remoteapi.h"

#include "data/measurement.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "devices/orientation_result.h"
#include "persistence/persistencehandler.h"
#include "workflows/kelvor96workflow.h"

#include <QDir>

#include <future>

using qel::devices::Device;
using qel::devices::Orientation_result;
using qel::devices::SlotStatus;
using qel::devices::simulator::Outcome;
using Result = RemoteApi::WorkflowResult;
using namespace std::chrono;
using namespace remoteapitest;

namespace {
QString inWindow(const char* apiCall)
{
    return QStringLiteral("API call '%1' rejected: invalid workspace: automatic mode started in the window "
                          "reads the plates put in by itself; a person must abort it there first.")
        .arg(QLatin1String(apiCall));
}
} // namespace

void TestRemoteApi::lockAndLoad(const QString& id, const QString& file)
{
    QCOMPARE(m_api->lock(id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(file), id), result);
    QCOMPARE(result.code, Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), Wait);
}

void TestRemoteApi::robotDrivesAutoModeWorkspace_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("formats");
    // Whether the plate is in when PerformReadout comes, in the first and the second round.
    QTest::addColumn<bool>("firstIn");
    QTest::addColumn<bool>("secondIn");
    const int csv = SingleDeviceWorkflow::AE_Csv;
    QTest::newRow("plate in, then none") << "folder" << csv << true << false;
    QTest::newRow("none, then plate in") << "folder" << csv << false << true;
    // Files automatic mode could not write change nothing for a readout it does not run.
    QTest::newRow("export folder gone") << "gone" << csv << true << true;
    QTest::newRow("no folder") << QString() << csv << false << false;
    QTest::newRow("PDF alone") << "folder" << int(SingleDeviceWorkflow::AE_Pdf) << true << false;
}

// The robot's PrepareForReadout asks for the plate as with automatic mode off, and its
// PerformReadout reads what is in the reader, twice in a row: a plate put in is not read
// by itself, nothing is exported, and the workspace keeps its setting.
void TestRemoteApi::robotDrivesAutoModeWorkspace()
{
    QFETCH(QString, folder);
    QFETCH(int, formats);
    QFETCH(bool, firstIn);
    QFETCH(bool, secondIn);
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QUrl url = folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(exports.filePath(folder));
    QVERIFY(folder.isEmpty() || QDir(exports.path()).mkdir(QStringLiteral("folder")));
    const QString file = m_dir.filePath(QStringLiteral("automatic.qella"));
    QVERIFY(saveAutomaticAssay(m_assay, file, url, formats));

    lockAndLoad(Id, file);
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    const auto device = m_controller->workspace()->currentDevice();
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    QVERIFY(workflow->autoMode());
    putPlate(device, false);

    for (const bool plateIn : {firstIn, secondIn}) {
        AWAIT(m_api->prepareForReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
        QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForReadout);
        // The window asks for the plate as the robot's readout reads it: on confirmation.
        QVERIFY(!workflow->promptAwaitsPlate());
        QVERIFY(!workflow->autoModeUnderWay());
        // Nor does the window speak of automatic mode while the robot's readout runs.
        QCOMPARE(workflow->autoModeStand(), SingleDeviceWorkflow::AM_Off);
        QCOMPARE(workflow->currentInfoText(), qtTrId("k96auto-step-info-insert-plate"));
        const int before = measurements(reader());
        putPlate(device, plateIn);
        AWAIT(m_api->performReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
        QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);
        QCOMPARE(measurements(reader()), before + 1);
        QCOMPARE(m_controller->workspace()->plates()->first()->currentMeasurement()->values().at(12), 1120.0);
        putPlate(device, false);
    }
    QVERIFY(workflow->autoMode());
    // Once the robot's readout ended, Start in the window offers automatic mode again.
    QVERIFY(workflow->autoModeStand() != SingleDeviceWorkflow::AM_Off);
    QCOMPARE(workflow->autoModePlates(), 0);
    QVERIFY(QDir(exports.filePath(QStringLiteral("folder"))).entryList(QDir::Files).isEmpty());
    AWAIT(m_api->exportResults(m_dir.filePath(QStringLiteral("kept")), RemoteApi::QelxAssay, Id), result);
    QCOMPARE(result.code, Result::Ok);
    PersistenceHandler reading(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("kept.qella"))));
    const auto stored = reading.load();
    QVERIFY2(stored, qPrintable(reading.error()));
    QVERIFY(stored->item<Kelvor96Workflow>()->autoMode());
}

void TestRemoteApi::autoModeInTheWindowIsTold_data()
{
    QTest::addColumn<QString>("command");
    // Whether automatic mode reads a plate when the command comes, else it awaits one.
    QTest::addColumn<bool>("reading");
    QTest::newRow("PrepareForReadout, a plate awaited") << "prepare" << false;
    QTest::newRow("PrepareForReadout, a plate read") << "prepare" << true;
    QTest::newRow("PerformReadout, started after the robot's prepare") << "perform" << false;
}

// Automatic mode a person started in the window reads the plates by itself: the robot's
// command is refused at once, saying so, and automatic mode goes on as it was; once the
// person aborted it, the robot's readout is prepared and read.
void TestRemoteApi::autoModeInTheWindowIsTold()
{
    QFETCH(QString, command);
    QFETCH(bool, reading);
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QString file = m_dir.filePath(QStringLiteral("automatic.qella"));
    QVERIFY(
        saveAutomaticAssay(m_assay, file, QUrl::fromLocalFile(exports.path()), SingleDeviceWorkflow::AE_Csv));

    lockAndLoad(Id, file);
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    const auto device = m_controller->workspace()->currentDevice();
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    putPlate(device, false);
    if (command == QLatin1String("perform")) {
        AWAIT(m_api->prepareForReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
        // The person takes the readout over in the window.
        workflow->abortReadout();
    }
    const RemoteApi::WorkflowState state = m_api->workflowState();
    workflow->beginReadout();
    QTRY_VERIFY_WITH_TIMEOUT(workflow->promptAwaitsPlate(), Wait);
    if (reading) {
        Outcome held;
        held.hold = true;
        reader()->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
        putPlate(device, true);
        QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
    }
    const int before = measurements(reader());

    const bool perform = command == QLatin1String("perform");
    const char* apiCall = perform ? "performReadout" : "prepareForReadout";
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("API call '%1' rejected").arg(apiCall)));
    AWAIT(perform ? m_api->performReadout(Id) : m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::InvalidWorkspace);
    QCOMPARE(result.message, inWindow(apiCall));
    QCOMPARE(m_api->workflowState(), state);
    QVERIFY(workflow->autoModeUnderWay());
    QCOMPARE(workflow->autoModeStand(), SingleDeviceWorkflow::AM_Running);
    QCOMPARE(measurements(reader()), before);
    if (reading) {
        // The plate goes on to be read and exported, and its removal awaited.
        QVERIFY(reader()->finish());
        QTRY_COMPARE_WITH_TIMEOUT(workflow->autoModePlates(), 1, Wait);
        putPlate(device, false);
    }

    workflow->abortReadout();
    putPlate(device, true);
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);
}

void TestRemoteApi::releasedLockEndsItsReadout_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("PrepareForReadout awaiting a person, automatic mode on") << "prepare" << true;
    QTest::newRow("PerformReadout reading, automatic mode on") << "perform" << true;
    QTest::newRow("PerformReadout reading") << "perform" << false;
}

// The holder lets the lock go while its readout command runs: the command ends at once with
// InvalidLockId, the readout it drove is aborted, and the next holder's load, prepare and
// readout are answered within their bounds.
void TestRemoteApi::releasedLockEndsItsReadout()
{
    QFETCH(QString, command);
    QFETCH(bool, automatic);
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QString file = automatic ? m_dir.filePath(QStringLiteral("automatic.qella")) : m_assay;
    if (automatic) {
        QVERIFY(saveAutomaticAssay(m_assay, file, QUrl::fromLocalFile(exports.path()),
                                   SingleDeviceWorkflow::AE_Csv));
    }
    m_api->setPersonWaitTimeout(milliseconds(4 * Wait));

    lockAndLoad(Id, file);
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    RemoteApi::ResultPromise running;
    const char* apiCall = nullptr;
    if (command == QLatin1String("prepare")) {
        workflow->setDesiredOrientation(Kelvor96Workflow::Bottom);
        running = m_api->prepareForReadout(Id);
        apiCall = "prepareForReadout";
        QTRY_VERIFY_WITH_TIMEOUT(workflow->currentStep() == Kelvor96Workflow::CheckOrientationStep &&
                                     workflow->actionRequired(),
                                 Wait);
    } else {
        AWAIT(m_api->prepareForReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
        Outcome held;
        held.hold = true;
        reader()->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
        running = m_api->performReadout(Id);
        apiCall = "performReadout";
        QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
    }
    const RemoteApi::WorkflowState state = m_api->workflowState();

    // Released from a server thread, as UnlockServer comes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("API call '%1' rejected").arg(apiCall)));
    QCOMPARE(std::async(std::launch::async, [this] { return m_api->unlock(Id); }).get(),
             RemoteApi::UnlockResult::Ok);
    AWAIT(running, result);
    QCOMPARE(result.code, Result::InvalidLockId);
    QCOMPARE(result.message,
             QStringLiteral(
                 "API call '%1' rejected: invalid lock ID: the lock was released while the readout ran.")
                 .arg(QLatin1String(apiCall)));
    QVERIFY(!workflow->isReadoutActive());
    QCOMPARE(reader()->runningFeature(), Device::DF_None);
    QCOMPARE(m_api->workflowState(), state);

    const QString next = QStringLiteral("next robot");
    lockAndLoad(next, file);
    if (QTest::currentTestFailed()) {
        return;
    }
    AWAIT(m_api->prepareForReadout(next), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->performReadout(next), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);
}
