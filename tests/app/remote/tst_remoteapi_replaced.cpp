// The workspace replaced while a readout runs: a robot's load never replaces a person's
// readout in the window, and is refused at once saying so, as are the robot's readout
// commands; a load ends the readout its holder prepared; a workspace opened or made in the
// window ends the robot's readout, whose command says so. Whichever ends a readout ends the
// reader's measurement with it, and the next readout measures anew. A person's readout in the
// window after the robot's replaces the robot's results: they are not fetched or exported.

#include "tst_remoteapi.h"

#include "devices/orientation_result.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"

#include <QFile>
#include <QSignalSpy>

using qel::devices::Device;
using qel::devices::Orientation_result;
using qel::devices::simulator::Outcome;
using Result = RemoteApi::WorkflowResult;
using namespace std::chrono;
using namespace remoteapitest;

namespace {
const QString ReplacedLine = QStringLiteral("Readout aborted: the workspace was replaced.");

bool waitsForPlate(const Kelvor96Workflow& workflow)
{
    return workflow.actionRequired() && workflow.currentStep() == Kelvor96Workflow::InsertPlateStep;
}

void holdNextMeasurement(qel::devices::simulator::SimulatedDeviceControl* reader)
{
    Outcome held;
    held.hold = true;
    reader->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
}
} // namespace

void TestRemoteApi::loadRefusedWhileAPersonReads_data()
{
    QTest::addColumn<bool>("automatic");
    // Whether the reader measures when the load comes, else the readout awaits the plate.
    QTest::addColumn<bool>("reading");
    // The person began the readout after aborting the one the robot prepared.
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("manual readout, reading") << false << true << false;
    QTest::newRow("manual readout, awaiting the plate") << false << false << false;
    QTest::newRow("automatic mode, reading") << true << true << false;
    QTest::newRow("automatic mode, awaiting a plate") << true << false << false;
    QTest::newRow("the robot's readout taken over in the window") << false << true << true;
}

// A person's readout in the window is theirs to finish or abort: the robot's load is refused
// at once with InvalidWorkspace, in words that say so, and the readout and the reader's
// measurement go on untouched; once the person's readout is over, the same load is served.
void TestRemoteApi::loadRefusedWhileAPersonReads()
{
    QFETCH(bool, automatic);
    QFETCH(bool, reading);
    QFETCH(bool, takenOver);
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QString file = automatic ? m_dir.filePath(QStringLiteral("automatic.qella")) : m_assay;
    if (automatic) {
        QVERIFY(saveAutomaticAssay(m_assay, file, QUrl::fromLocalFile(exports.path()),
                                   SingleDeviceWorkflow::AE_Csv));
    }
    lockAndLoad(Id, file);
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    const auto workspace = m_controller->workspace();
    const auto device = workspace->currentDevice();
    const auto workflow = workspace->item<Kelvor96Workflow>();
    putPlate(device, !automatic);
    if (takenOver) {
        AWAIT(m_api->prepareForReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
        workflow->abortReadout();
    }
    workflow->beginReadout();
    QTRY_VERIFY_WITH_TIMEOUT(waitsForPlate(*workflow), Wait);
    if (reading) {
        holdNextMeasurement(reader());
        if (automatic) {
            putPlate(device, true);
        } else {
            workflow->confirmAction();
        }
        QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
    }
    const RemoteApi::WorkflowState state = m_api->workflowState();
    const int before = measurements(reader());

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("API call 'loadWorkspace' rejected")));
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::InvalidWorkspace);
    QCOMPARE(result.message,
             QStringLiteral("API call 'loadWorkspace' rejected: invalid workspace: a readout runs in the "
                            "application's window; a person must finish or abort it there first."));
    QCOMPARE(m_controller->workspace(), workspace);
    QCOMPARE(m_api->workflowState(), state);
    QVERIFY(workflow->isReadoutActive());
    QCOMPARE(measurements(reader()), before);
    if (reading) {
        // The person's plate is read to its end, with the measurement it began.
        QCOMPARE(reader()->runningFeature(), Device::DF_LuminescenceMeasurement);
        QVERIFY(reader()->finish());
        if (automatic) {
            QTRY_COMPARE_WITH_TIMEOUT(workflow->autoModePlates(), 1, Wait);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!workflow->isReadoutActive(), Wait);
            QCOMPARE(workflow->currentState(), SingleDeviceWorkflow::Done);
        }
    }
    // Over in the window: the robot's load is served.
    workflow->abortReadout();
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QVERIFY(m_controller->workspace() != workspace);
}

void TestRemoteApi::readoutRefusedWhileAPersonReads_data()
{
    QTest::addColumn<QString>("command");
    // Whether the reader measures the person's plate when the command comes, else the
    // person's readout awaits the plate.
    QTest::addColumn<bool>("reading");
    // The person takes the robot's readout over while its command waits: Abort in the window,
    // then Start; else the person's readout runs when the command comes.
    QTest::addColumn<bool>("whileWaiting");
    QTest::newRow("PrepareForReadout, the plate awaited") << "prepare" << false << false;
    QTest::newRow("PrepareForReadout, the plate read") << "prepare" << true << false;
    QTest::newRow("PerformReadout, the plate awaited") << "perform" << false << false;
    QTest::newRow("PerformReadout, the plate read") << "perform" << true << false;
    QTest::newRow("PrepareForReadout waiting for a person at the reader") << "prepare" << false << true;
    QTest::newRow("PerformReadout reading") << "perform" << false << true;
}

// A person's readout in the window is theirs: the robot's PrepareForReadout and PerformReadout
// are refused with InvalidWorkspace, in words that say so, at once or as soon as the person
// begins it while the command waits; the command never prepares, confirms or reads the
// person's readout, which goes on to its end with the measurement the person began. Once it
// is over, the robot's own readout is prepared and read.
void TestRemoteApi::readoutRefusedWhileAPersonReads()
{
    QFETCH(QString, command);
    QFETCH(bool, reading);
    QFETCH(bool, whileWaiting);
    m_api->setPersonWaitTimeout(milliseconds(4 * Wait));
    lockAndLoad(Id, m_assay);
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    const auto device = m_controller->workspace()->currentDevice();
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    const auto lie = [&device](Orientation_result::Side topSide) {
        device->setDescriptor(Device::DF_Orientation,
                              QVariant::fromValue(Orientation_result(0.0f, 0.0f, 9.81f, topSide)));
    };
    const bool perform = command == QLatin1String("perform");
    const char* apiCall = perform ? "performReadout" : "prepareForReadout";
    if (perform) {
        AWAIT(m_api->prepareForReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
    }
    const RemoteApi::WorkflowState state = m_api->workflowState();
    RemoteApi::ResultPromise running;
    int before = 0;
    if (whileWaiting) {
        if (perform) {
            holdNextMeasurement(reader());
            running = m_api->performReadout(Id);
            QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
        } else {
            workflow->setDesiredOrientation(Kelvor96Workflow::Bottom);
            running = m_api->prepareForReadout(Id);
            QTRY_VERIFY_WITH_TIMEOUT(workflow->currentStep() == Kelvor96Workflow::CheckOrientationStep &&
                                         workflow->actionRequired(),
                                     Wait);
        }
        before = measurements(reader());
        workflow->abortReadout();
        // Turned over for the person's own readout: nothing waits for a person any more.
        lie(Orientation_result::Bottom);
        workflow->beginReadout();
    } else {
        if (perform) {
            workflow->abortReadout();
        }
        workflow->beginReadout();
        QTRY_VERIFY_WITH_TIMEOUT(waitsForPlate(*workflow), Wait);
        if (reading) {
            holdNextMeasurement(reader());
            workflow->confirmAction();
            QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
        }
        before = measurements(reader());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("API call '%1' rejected").arg(apiCall)));
        running = perform ? m_api->performReadout(Id) : m_api->prepareForReadout(Id);
    }

    AWAIT(running, result);
    QCOMPARE(result.code, Result::InvalidWorkspace);
    const QString reason = QStringLiteral("invalid workspace: a readout runs in the application's window; "
                                          "a person must finish or abort it there first");
    QCOMPARE(result.message,
             whileWaiting
                 ? reason
                 : QStringLiteral("API call '%1' rejected: %2.").arg(QLatin1String(apiCall), reason));
    QCOMPARE(m_api->workflowState(), state);
    QVERIFY(workflow->isReadoutActive());
    QCOMPARE(measurements(reader()), before);
    if (!reading) {
        // The person confirms the reader's side and puts the plate in.
        QTRY_VERIFY_WITH_TIMEOUT(waitsForPlate(*workflow) ||
                                     (workflow->currentStep() == Kelvor96Workflow::CheckOrientationStep &&
                                      workflow->actionRequired()),
                                 Wait);
        if (!waitsForPlate(*workflow)) {
            workflow->confirmAction();
            QTRY_VERIFY_WITH_TIMEOUT(waitsForPlate(*workflow), Wait);
        }
        QCOMPARE(measurements(reader()), before);
        holdNextMeasurement(reader());
        workflow->confirmAction();
        QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
    }
    // The person's plate is read to its end, with the measurement the person began.
    QVERIFY(reader()->finish());
    QTRY_VERIFY_WITH_TIMEOUT(!workflow->isReadoutActive(), Wait);
    QCOMPARE(workflow->currentState(), SingleDeviceWorkflow::Done);
    QCOMPARE(m_api->workflowState(), state);

    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);
}

// The holder prepared a readout and loads another workspace instead of reading: the load ends
// that readout as Abort does, and the next readout is the new workspace's own.
void TestRemoteApi::loadEndsTheReadoutItsHolderPrepared()
{
    lockAndLoad(Id, m_assay);
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    const auto prepared = m_controller->workspace()->item<Kelvor96Workflow>();
    QVERIFY(prepared->isReadoutActive());

    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QVERIFY(!prepared->isReadoutActive());
    QCOMPARE(prepared->readoutEnd(), SingleDeviceWorkflow::ReadoutAborted);
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    QVERIFY(workflow != prepared);
    QVERIFY(workflow->log().contains(ReplacedLine));

    const int before = measurements(reader());
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(measurements(reader()), before + 1);
}

void TestRemoteApi::windowReplacesTheRobotsReadout_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("New") << "new";
    QTest::newRow("Open, the file chosen") << "open";
    QTest::newRow("Open, the file dropped") << "drop";
}

// The robot's PerformReadout reads when a person opens or makes another workspace in the
// window: the window asks first, as closing does; once the person agreed, the readout and the
// reader's measurement end, the command ends with DeviceError saying why (never with success
// or with values), the new workspace's readout log says what became of the readout, and the
// robot's next readout measures anew.
void TestRemoteApi::windowReplacesTheRobotsReadout()
{
    QFETCH(QString, how);
    RemoteApi::ResultPromise running;
    startHeldReadout(running);
    if (QTest::currentTestFailed()) {
        return;
    }
    const auto workspace = m_controller->workspace();
    QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
    const QUrl url = QUrl::fromLocalFile(m_assay);
    if (how == QLatin1String("new")) {
        m_controller->triggerNew();
    } else if (how == QLatin1String("open")) {
        m_controller->tryToLoad(url);
    } else {
        m_controller->confirmDataLossThenLoad(url);
    }
    QCOMPARE(questions.count(), 1);
    QCOMPARE(questions.first().size(), 2);
    QCOMPARE(questions.first().at(1).toBool(), true);
    // Until the person answers, nothing ends.
    QCOMPARE(m_controller->workspace(), workspace);
    QCOMPARE(reader()->runningFeature(), Device::DF_LuminescenceMeasurement);

    m_controller->confirmDataLoss();
    QVERIFY(m_controller->workspace() != workspace);
    QCOMPARE(reader()->runningFeature(), Device::DF_None);
    // Nothing of the measurement is held any more for anyone to receive.
    QVERIFY(!reader()->finish());
    Result result;
    AWAIT(running, result);
    QCOMPARE(result.code, Result::DeviceError);
    QCOMPARE(result.message,
             QStringLiteral("device error: the readout was aborted: its workspace was replaced"));
    // The workspace the robot loaded is gone: nothing runs on the window's until it loads again.
    QCOMPARE(m_api->workflowState(), RemoteApi::Idle);
    QVERIFY(m_controller->workspace()->item<Kelvor96Workflow>()->log().contains(ReplacedLine));

    const int before = measurements(reader());
    AWAIT(m_api->loadWorkspace(url, Id), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(measurements(reader()), before + 1);
}

void TestRemoteApi::resultsReplacedInTheWindow_data()
{
    // What a person does in the window after the robot's readout: nothing, a plate read to its
    // end, or a plate the reader still measures when the robot asks for its results.
    QTest::addColumn<QString>("window");
    QTest::newRow("nothing in the window") << "none";
    QTest::newRow("a plate read to its end") << "read";
    QTest::newRow("a plate still read") << "reading";
    // The workspace itself replaced in the window: its results went with it.
    QTest::newRow("another workspace opened") << "open";
    QTest::newRow("a new workspace") << "new";
}

// The results of the robot's readout are the robot's until a person begins a readout in the
// window: from then on GetResults and ExportResults are refused with words that say so, no
// file is written, and the robot prepares and performs again, once the person's readout is
// over, to fetch values of its own. A readout the robot begins again itself keeps its results
// its own.
void TestRemoteApi::resultsReplacedInTheWindow()
{
    QFETCH(QString, window);
    QTemporaryDir files;
    QVERIFY(files.isValid());
    lockAndLoad(Id, m_assay);
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();

    // The person's plate reads 4321 in every well; the robot's reads 1000 + 10 * well.
    const QByteArray personsValue = QByteArrayLiteral("4321");
    QList<float> persons;
    for (int well = 0; well < 96; ++well) {
        persons << personsValue.toFloat();
    }
    const auto target = [&files](const char* name) { return files.filePath(QLatin1String(name)); };
    const auto isRobots = [](const QString& path) {
        QFile file(path + QStringLiteral(".csv"));
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        const QByteArray text = file.readAll();
        for (int well : SampleWells) {
            if (!text.contains(QByteArray::number(1000 + 10 * well))) {
                return false;
            }
        }
        return !text.contains(QByteArrayLiteral("4321"));
    };
    if (window == QLatin1String("none")) {
        AWAIT(m_api->getResults(target("own"), RemoteApi::CsvEn, Id), result);
        QCOMPARE(result.code, Result::Ok);
        QVERIFY(isRobots(target("own")));
    } else if (window == QLatin1String("open") || window == QLatin1String("new")) {
        const auto workspace = m_controller->workspace();
        QSignalSpy questions(m_controller.get(), &WorkspaceController::requestConfirmDataLoss);
        if (window == QLatin1String("new")) {
            m_controller->triggerNew();
        } else {
            m_controller->confirmDataLossThenLoad(QUrl::fromLocalFile(m_assay));
        }
        // The person gives up what the window asks about, if it asks.
        if (!questions.isEmpty()) {
            m_controller->confirmDataLoss();
        }
        QVERIFY(m_controller->workspace() != workspace);
        const QString reason = QStringLiteral(
            "invalid workflow transition: the workspace was replaced in the application's window, and "
            "the results of the robot's readout with it; LoadWorkspace must come again");
        for (const char* apiCall : {"getResults", "exportResults"}) {
            const QString message =
                QStringLiteral("API call '%1' rejected: %2.").arg(QLatin1String(apiCall), reason);
            QTest::ignoreMessage(QtWarningMsg, logLine(qPrintable(message)));
            AWAIT(qstrcmp(apiCall, "getResults") == 0
                      ? m_api->getResults(target("replaced"), RemoteApi::CsvEn, Id)
                      : m_api->exportResults(target("replaced"), RemoteApi::CsvEn, Id),
                  result);
            QCOMPARE(result.code, Result::InvalidWorkflowTransition);
            QCOMPARE(result.message, message);
            QVERIFY(!QFile::exists(target("replaced.csv")));
        }
        // Nothing runs on the window's workspace until the robot loads its own again.
        QCOMPARE(m_api->workflowState(), RemoteApi::Idle);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("prepareForReadout.*rejected")));
        AWAIT(m_api->prepareForReadout(Id), result);
        QCOMPARE(result.code, Result::InvalidWorkflowTransition);
        AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
        QCOMPARE(result.code, Result::Ok);
        QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
    } else {
        Outcome personsPlate = Outcome::success(QVariant::fromValue(persons));
        personsPlate.hold = window == QLatin1String("reading");
        reader()->enqueueOutcome(Device::DF_LuminescenceMeasurement, personsPlate);
        workflow->beginReadout();
        QTRY_VERIFY_WITH_TIMEOUT(waitsForPlate(*workflow), Wait);
        workflow->confirmAction();
        if (personsPlate.hold) {
            QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!workflow->isReadoutActive(), Wait);
            QCOMPARE(workflow->currentState(), SingleDeviceWorkflow::Done);
        }
        const QString reason = QStringLiteral(
            "invalid workflow transition: a readout begun in the application's window replaced "
            "the results of the robot's readout; PrepareForReadout and PerformReadout must "
            "come again");
        for (const char* apiCall : {"getResults", "exportResults"}) {
            const QString message =
                QStringLiteral("API call '%1' rejected: %2.").arg(QLatin1String(apiCall), reason);
            QTest::ignoreMessage(QtWarningMsg, logLine(qPrintable(message)));
            AWAIT(qstrcmp(apiCall, "getResults") == 0
                      ? m_api->getResults(target("replaced"), RemoteApi::CsvEn, Id)
                      : m_api->exportResults(target("replaced"), RemoteApi::CsvEn, Id),
                  result);
            QCOMPARE(result.code, Result::InvalidWorkflowTransition);
            QCOMPARE(result.message, message);
            QVERIFY(!QFile::exists(target("replaced.csv")));
        }
        QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
        if (personsPlate.hold) {
            // The person's plate is read to its end.
            QVERIFY(reader()->finish());
            QTRY_VERIFY_WITH_TIMEOUT(!workflow->isReadoutActive(), Wait);
            QCOMPARE(workflow->currentState(), SingleDeviceWorkflow::Done);
        }
    }

    // The robot's own readout again: its values are fetched and exported. The readout it
    // begins, also right after its last one, never counts as a person's.
    QSignalSpy states(m_api.get(), &RemoteApi::workflowStateChanged);
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(0).at(0).value<RemoteApi::WorkflowState>(), RemoteApi::ReadyForReadout);
    QCOMPARE(states.at(1).at(0).value<RemoteApi::WorkflowState>(), RemoteApi::ReadyForExport);
    AWAIT(m_api->getResults(target("again"), RemoteApi::CsvEn, Id), result);
    QCOMPARE(result.code, Result::Ok);
    QVERIFY(isRobots(target("again")));
    AWAIT(m_api->exportResults(target("exported"), RemoteApi::CsvEn, Id), result);
    QCOMPARE(result.code, Result::Ok);
    QVERIFY(isRobots(target("exported")));
}
