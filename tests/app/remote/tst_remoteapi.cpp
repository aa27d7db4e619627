// The remote API in-process: the lock and its time-out, the preconditions,
// the remote workflow state, a readout with the simulated reader and the
// exports, and the waits that end on a stop, a lost reader or their bound.

#include "tst_remoteapi.h"

#include "csvoptions.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "devices/orientation_result.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/factories.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using qel::devices::Device;
using qel::devices::Orientation_result;
using qel::devices::simulator::Outcome;
using Result = RemoteApi::WorkflowResult;
using namespace std::chrono;
using namespace remoteapitest;

void TestRemoteApi::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
    QVERIFY(qel::devices::simulator::loadSimulator());
    qRegisterMetaType<RemoteApi::WorkflowState>();

    // An assay with samples in the first column, as a robot would load it.
    QVERIFY(m_dir.isValid());
    WorkspaceController maker;
    const auto workspace = maker.workspace();
    QVERIFY(workspace && workspace->item<Kelvor96Workflow>());
    auto samples = new_shared<DataModel>(DataModel::Unknown);
    workspace->dataModels()->append(samples);
    for (int row = 0; row < SampleWells.size(); ++row) {
        workspace->plates()->first()->layout()->assign(SampleWells.at(row), samples, row);
    }
    m_assay = m_dir.filePath(QStringLiteral("column.qella"));
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(m_assay)).save(workspace));
}

void TestRemoteApi::init()
{
    qel::devices::simulator::findSimulator()->resetToDefaults();
    QSettings().clear();
    m_controller = std::make_unique<WorkspaceController>();
    m_api = std::make_unique<RemoteApi>(m_controller.get());
}

void TestRemoteApi::cleanup()
{
    if (const auto workflow = m_controller ? m_controller->workspace()->item<Kelvor96Workflow>() : nullptr) {
        workflow->abortReadout();
    }
    m_api.reset();
    m_controller.reset();
}

qel::devices::simulator::SimulatedDeviceControl* TestRemoteApi::reader() const
{
    return qel::devices::simulator::control(m_controller->workspace()->currentDevice().data());
}

void TestRemoteApi::prepare()
{
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), Wait);
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForReadout);
}

void TestRemoteApi::startHeldReadout(RemoteApi::ResultPromise& promise, const QString& failure)
{
    prepare();
    if (QTest::currentTestFailed()) {
        return;
    }
    Outcome held;
    held.hold = true;
    held.ok = failure.isEmpty();
    held.result = failure;
    reader()->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
    promise = m_api->performReadout(Id);
    QTRY_COMPARE_WITH_TIMEOUT(reader()->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
}

void TestRemoteApi::lockIsExclusive()
{
    QSignalSpy locked(m_api.get(), &RemoteApi::lockedChanged);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                                        "Server is locked for 30 seconds, until \\d\\d:\\d\\d:\\d\\d$")));
    QCOMPARE(m_api->lock(Id, seconds(30)), RemoteApi::LockResult::Ok);
    QCOMPARE(locked.count(), 1);
    QCOMPARE(locked.first().first().toBool(), true);
    QVERIFY(m_api->isLocked());
    // The same id again is refused too, and does not prolong the lock.
    QTest::ignoreMessage(QtWarningMsg, logLine("Locking request rejected: already locked."));
    QCOMPARE(m_api->lock(Id, seconds(30)), RemoteApi::LockResult::AlreadyLocked);
    QCOMPARE(m_api->unlock(QStringLiteral("Robot")), RemoteApi::UnlockResult::InvalidLockId);
    QVERIFY(m_api->isLocked());
    QCOMPARE(locked.count(), 1);
    QCOMPARE(m_api->unlock(Id), RemoteApi::UnlockResult::Ok);
    QCOMPARE(locked.count(), 2);
    QCOMPARE(locked.last().first().toBool(), false);
    QCOMPARE(m_api->unlock(Id), RemoteApi::UnlockResult::NotLocked);
    QVERIFY(!m_api->isLocked());
}

void TestRemoteApi::indefiniteLock_data()
{
    QTest::addColumn<int>("timeout");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void TestRemoteApi::indefiniteLock()
{
    QFETCH(int, timeout);
    QTest::ignoreMessage(QtInfoMsg, logLine("Server is locked indefinitely."));
    QCOMPARE(m_api->lock(Id, milliseconds(timeout)), RemoteApi::LockResult::Ok);
    QCoreApplication::processEvents();
    QVERIFY(m_api->isLocked());
}

void TestRemoteApi::lockExpires()
{
    QSignalSpy locked(m_api.get(), &RemoteApi::lockedChanged);
    QTest::ignoreMessage(QtInfoMsg, logLine("Unlocking exclusive API access after timeout expired."));
    QCOMPARE(m_api->lock(Id, milliseconds(50)), RemoteApi::LockResult::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(!m_api->isLocked(), Wait);
    QCOMPARE(locked.count(), 2);

    Result result;
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::InvalidLockId);
    QCOMPARE(result.message, QStringLiteral("API call 'prepareForReadout' rejected: invalid lock ID."));
    // A new lock after the expiry is taken at once.
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
}

// Many clients at once, from server threads as SiLA calls come: holders whose
// lock never runs out, each unlocking twice at the same moment, beside a
// client whose lock runs out within a millisecond on the GUI thread's timer.
// Nobody may take a held lock, a lock may go only once, and it reads as held
// while it is.
void TestRemoteApi::lockStaysExclusiveUnderRace()
{
    // Tens of thousands of lock calls: their log lines would only bury a failure.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.api*=false"));
    constexpr int Holders = 4;
    constexpr int Grants = 10000;

    std::mutex failureMutex;
    QStringList failures;
    auto fail = [&](const QString& failure) {
        std::lock_guard<std::mutex> guard(failureMutex);
        if (failures.size() < 10) {
            failures << failure;
        }
    };
    std::atomic<int> holder{-1};
    std::atomic<int> done{0};
    std::atomic<int> grants{0};
    std::atomic<bool> stop{false};

    std::vector<std::thread> threads;
    // Also when a check below returns early.
    const auto joinAll = qScopeGuard([&] {
        stop = true;
        done = Holders;
        for (std::thread& thread : threads) {
            thread.join();
        }
        QLoggingCategory::setFilterRules(QString());
    });
    for (int h = 0; h < Holders; ++h) {
        threads.emplace_back([&, h] {
            const QString id = QStringLiteral("holder-%1").arg(h);
            while (grants.load() < Grants && !stop.load()) {
                if (m_api->lock(id, milliseconds(0)) != RemoteApi::LockResult::Ok) {
                    std::this_thread::yield();
                    continue;
                }
                ++grants;
                const int previous = holder.exchange(h);
                if (previous != -1) {
                    fail(QStringLiteral("%1 and holder-%2 hold the lock").arg(id).arg(previous));
                }
                if (!m_api->isLocked()) {
                    fail(QStringLiteral("not locked while %1 holds the lock").arg(id));
                }
                // Nobody else can take the lock before it is released below.
                holder.store(-1);
                auto second = std::async(std::launch::async, [&] { return m_api->unlock(id); });
                const RemoteApi::UnlockResult first = m_api->unlock(id);
                const int released = int(first == RemoteApi::UnlockResult::Ok) +
                                     int(second.get() == RemoteApi::UnlockResult::Ok);
                if (released != 1) {
                    fail(QStringLiteral("%1's lock released %2 times").arg(id).arg(released));
                }
            }
            ++done;
        });
    }
    // Between the holders' grants, a lock that runs out on its own, half of
    // the time released by its client just as it does.
    threads.emplace_back([&] {
        int seen = 0;
        bool release = false;
        while (done.load() < Holders) {
            if (grants.load() - seen < 4 ||
                m_api->lock(QStringLiteral("expiring"), milliseconds(1)) != RemoteApi::LockResult::Ok) {
                std::this_thread::yield();
                continue;
            }
            seen = grants.load();
            release = !release;
            if (release) {
                m_api->unlock(QStringLiteral("expiring"));
            }
        }
    });

    QTRY_VERIFY_WITH_TIMEOUT(done.load() == Holders, 8 * Wait);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    QVERIFY2(grants.load() >= Grants, qPrintable(QString::number(grants.load())));
}

void TestRemoteApi::refusedInIdle()
{
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    QSignalSpy states(m_api.get(), &RemoteApi::workflowStateChanged);
    Result result;
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::InvalidWorkflowTransition);
    QCOMPARE(result.message,
             QStringLiteral("API call 'prepareForReadout' rejected: invalid workflow transtion from Idle."));
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::InvalidWorkflowTransition);
    AWAIT(m_api->exportResults(m_dir.filePath(QStringLiteral("early")), RemoteApi::QelxAssay, Id), result);
    QCOMPARE(result.code, Result::InvalidWorkflowTransition);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("early.qella"))));
    QCOMPARE(m_api->quitApplication(QStringLiteral("other")).code, Result::InvalidLockId);
    QCOMPARE(states.count(), 0);
}

void TestRemoteApi::readerStillInitializing()
{
    // Bound, but still reading its capabilities: no readout is started that
    // could only fail, and the caller hears that no reader is ready.
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), Wait);
    reader()->setOfferedFeatures({Device::DF_AmbientTemperature});
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::NoDevice);
    QVERIFY(reader()->executions().isEmpty());
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    QVERIFY(workflow->currentState() != SingleDeviceWorkflow::Error);

    // Once it offers the measurement, the same call prepares the readout.
    reader()->setOfferedFeatures({Device::DF_AmbientTemperature, Device::DF_LuminescenceMeasurement,
                                  Device::DF_Orientation, Device::DF_LedBarEffect});
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForReadout);
}

void TestRemoteApi::personStepIsNotAwaited_data()
{
    // Where the reader lies when PrepareForReadout comes; the workspace reads from below.
    QTest::addColumn<int>("side");
    // Turned over while PrepareForReadout waits.
    QTest::addColumn<bool>("turned");
    // The answer when it is not; none for success.
    QTest::addColumn<QString>("message");

    QTest::newRow("turned over while waiting") << int(Orientation_result::Top) << true << QString();
    QTest::newRow("left upright")
        << int(Orientation_result::Top) << false
        << "device error: the reader stands upright and the workspace reads the plate with the reader "
           "upside down: a person must turn it over; PrepareForReadout then goes on";
    QTest::newRow("lying on its side")
        << int(Orientation_result::Undetermined) << false
        << "device error: the reader is lying on its side: a person must turn it upside down; "
           "PrepareForReadout then goes on";
}

// A step only a person can take at the reader never holds a robot: PrepareForReadout takes
// the step itself once the reader lies the wanted way, or ends within its bound saying what
// a person must do; the next PrepareForReadout goes on from there, and the plate is read.
void TestRemoteApi::personStepIsNotAwaited()
{
    QFETCH(int, side);
    QFETCH(bool, turned);
    QFETCH(QString, message);

    m_api->setPersonWaitTimeout(milliseconds(turned ? 4 * Wait : 200));
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), Wait);
    const auto device = m_controller->workspace()->currentDevice();
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    workflow->setDesiredOrientation(Kelvor96Workflow::Bottom);
    const auto lie = [&device](Orientation_result::Side topSide) {
        device->setDescriptor(Device::DF_Orientation,
                              QVariant::fromValue(Orientation_result(0.0f, 0.0f, 9.81f, topSide)));
    };
    lie(Orientation_result::Side(side));

    auto prepared = m_api->prepareForReadout(Id);
    if (turned) {
        QTRY_VERIFY_WITH_TIMEOUT(workflow->currentStep() == Kelvor96Workflow::CheckOrientationStep &&
                                     workflow->actionRequired(),
                                 Wait);
        lie(Orientation_result::Bottom);
    }
    AWAIT(prepared, result);
    if (!message.isEmpty()) {
        QCOMPARE(result.code, Result::DeviceError);
        QCOMPARE(result.message, message);
        QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
        // The readout waits where it was, for the window's user as well.
        QCOMPARE(workflow->currentStep(), Kelvor96Workflow::CheckOrientationStep);
        QVERIFY(workflow->isReadoutActive());
        lie(Orientation_result::Bottom);
        AWAIT(m_api->prepareForReadout(Id), result);
    }
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForReadout);
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_controller->workspace()->plates()->first()->currentMeasurement()->values().at(12), 1120.0);
}

// While PrepareForReadout waits for a person, the holder's other commands are refused at
// once and QuitApplication is answered at once, without the GUI thread's help.
void TestRemoteApi::commandsAnsweredWhileAPersonIsAwaited()
{
    m_api->setPersonWaitTimeout(milliseconds(4 * Wait));
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), Wait);
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    workflow->setDesiredOrientation(Kelvor96Workflow::Bottom);
    auto prepared = m_api->prepareForReadout(Id);
    QTRY_VERIFY_WITH_TIMEOUT(workflow->currentStep() == Kelvor96Workflow::CheckOrientationStep &&
                                 workflow->actionRequired(),
                             Wait);

    expectTurnedAway(QStringLiteral("PrepareForReadout waits for a person at the reader"));

    // The program's end is posted to the GUI thread; caught here before it ends the test.
    struct Catcher : QObject
    {
        int calls = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            calls += event->type() == QEvent::MetaCall ? 1 : 0;
            return event->type() == QEvent::MetaCall;
        }
    } catcher;
    m_api->installEventFilter(&catcher);
    auto quit = std::async(std::launch::async, [this] { return m_api->quitApplication(Id); });
    QVERIFY(quit.wait_for(milliseconds(Wait)) == std::future_status::ready);
    QCOMPARE(quit.get().code, Result::Ok);
    QCoreApplication::sendPostedEvents(m_api.get(), QEvent::MetaCall);
    m_api->removeEventFilter(&catcher);
    QCOMPARE(catcher.calls, 1);

    // Not refused for good: turned, the reader is prepared.
    m_controller->workspace()->currentDevice()->setDescriptor(
        Device::DF_Orientation,
        QVariant::fromValue(Orientation_result(0.0f, 0.0f, 9.81f, Orientation_result::Bottom)));
    AWAIT(prepared, result);
    QCOMPARE(result.code, Result::Ok);
}

void TestRemoteApi::expectTurnedAway(const QString& reason)
{
    const QString path = m_dir.filePath(QStringLiteral("during"));
    const std::vector<std::pair<QString, std::function<RemoteApi::ResultPromise()>>> commands{
        {QStringLiteral("loadWorkspace"),
         [&] { return m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id); }},
        {QStringLiteral("prepareForReadout"), [&] { return m_api->prepareForReadout(Id); }},
        {QStringLiteral("performReadout"), [&] { return m_api->performReadout(Id); }},
        {QStringLiteral("exportResults"), [&] { return m_api->exportResults(path, RemoteApi::CsvEn, Id); }},
        {QStringLiteral("getResults"), [&] { return m_api->getResults(path, RemoteApi::CsvEn, Id); }}};
    // Called as a server thread calls them: each is answered without the GUI thread.
    for (const auto& [name, command] : commands) {
        auto answer = std::async(std::launch::async, [&command] { return command()->get_future().get(); });
        QVERIFY2(answer.wait_for(milliseconds(Wait)) == std::future_status::ready, qPrintable(name));
        const Result result = answer.get();
        QCOMPARE(result.code, Result::InvalidWorkflowTransition);
        QCOMPARE(result.message, QStringLiteral("API call '%1' rejected: %2.").arg(name, reason));
    }
    QVERIFY(!QFile::exists(path + QStringLiteral(".csv")));
}

void TestRemoteApi::readoutAndExports()
{
    prepare();
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);

    // The assay file holds the reader's values in the sample wells.
    AWAIT(m_api->exportResults(m_dir.filePath(QStringLiteral("result")), RemoteApi::QelxAssay, Id), result);
    QCOMPARE(result.code, Result::Ok);
    PersistenceHandler reading(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("result.qella"))));
    const auto stored = reading.load();
    QVERIFY2(stored, qPrintable(reading.error()));
    const auto measurement = stored->plates()->first()->currentMeasurement();
    QVERIFY(measurement);
    const QList<double> values = measurement->values();
    QCOMPARE(values.size(), 96);
    for (int well : SampleWells) {
        QCOMPARE(values.at(well), 1000.0 + 10.0 * well);
    }

    // CSV goes through the persistence handler with the format's dialect for
    // the write; the application's own options are untouched, and the settings
    // store holds no key the user never set.
    CsvOptions* options = OstrelContext::instance()->csvOptions();
    options->setCustomCsv(false);
    options->setDelimiter(QStringLiteral("\t"));
    const QStringList keys{QStringLiteral("customCsv"), QStringLiteral("csvDecimalPoint"),
                           QStringLiteral("csvDelimiter")};
    for (const QString& key : keys) {
        QSettings().remove(key);
    }
    const QString csv = m_dir.filePath(QStringLiteral("values.csv"));
    for (RemoteApi::ExportFileFormat format : {RemoteApi::CsvEn, RemoteApi::CsvDe}) {
        QFile::remove(csv);
        AWAIT(m_api->exportResults(m_dir.filePath(QStringLiteral("values")), format, Id), result);
        QCOMPARE(result.code, Result::Ok);
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        // The format's delimiter, not the application's.
        QVERIFY2(text.contains(format == RemoteApi::CsvEn ? ',' : ';') && !text.contains('\t'),
                 text.constData());
        for (int well : SampleWells) {
            QVERIFY2(text.contains(QByteArray::number(1000 + 10 * well)), text.constData());
        }
        QCOMPARE(options->customCsv(), false);
        QCOMPARE(options->delimiter(), QStringLiteral("\t"));
        for (const QString& key : keys) {
            QVERIFY2(!QSettings().contains(key), qPrintable(key));
        }
    }
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);
}

void TestRemoteApi::readoutFailureIsTold_data()
{
    // The feature the reader refuses once, with its reason.
    QTest::addColumn<int>("feature");
    QTest::addColumn<QString>("reason");
    // The error title the window shows.
    QTest::addColumn<QString>("title");

    // The orientation check passes on the reader's new orientation before its
    // own request is refused: the refusal lands after PrepareForReadout answered.
    QTest::newRow("orientation refused after the plate prompt")
        << int(Device::DF_Orientation) << QStringLiteral("sensor fault")
        << qtTrId("device-initialization-failed");
    QTest::newRow("trigger refused, with words that look like markup")
        << int(Device::DF_LuminescenceMeasurement) << QStringLiteral("lid <open> & <b>hot</b>")
        << qtTrId("device-readout-failed");
}

// A readout that fails, also after the command that prepared it answered, ends
// the next PerformReadout at once with DeviceError, the window's title and the
// reader's reason in plain words; once told, a repeat is refused at once;
// PrepareForReadout then begins a readout that measures.
void TestRemoteApi::readoutFailureIsTold()
{
    QFETCH(int, feature);
    QFETCH(QString, reason);
    QFETCH(QString, title);

    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), Wait);
    const auto workflow = m_controller->workspace()->item<Kelvor96Workflow>();
    Outcome refused;
    refused.ok = false;
    refused.result = reason;
    if (feature == Device::DF_Orientation) {
        refused.descriptor = QVariant::fromValue(
            qel::devices::Orientation_result(0.0f, 0.0f, 9.7f, qel::devices::Orientation_result::Top));
    }
    reader()->enqueueOutcome(Device::DeviceFeature(feature), refused);

    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForReadout);
    if (feature == Device::DF_Orientation) {
        QTRY_COMPARE_WITH_TIMEOUT(workflow->currentState(), SingleDeviceWorkflow::Error, Wait);
        // The window asks for nothing beside the failure.
        QVERIFY(!workflow->actionRequired());
    }
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::DeviceError);
    QCOMPARE(result.message, title + QStringLiteral(": ") + reason);
    QCOMPARE(workflow->errorTitle(), title);
    QCOMPARE(workflow->currentState(), SingleDeviceWorkflow::Error);

    // Told once: a repeat without PrepareForReadout asks the reader nothing and says what
    // comes first, from a state that lets it come.
    const int executions = reader()->executions().size();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("API call 'performReadout' rejected")));
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::InvalidWorkspace);
    QCOMPARE(result.message, QStringLiteral("API call 'performReadout' rejected: invalid workspace: the last "
                                            "readout failed; PrepareForReadout must come first."));
    QCOMPARE(reader()->executions().size(), executions);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForReadout);

    for (int again = 0; again < 2; ++again) {
        AWAIT(m_api->prepareForReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
        AWAIT(m_api->performReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
        QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForExport);
    }
    QCOMPARE(m_controller->workspace()->plates()->first()->currentMeasurement()->values().at(12), 1120.0);
}

void TestRemoteApi::exportTargets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("pdf") << "report" << int(RemoteApi::Pdf) << int(Result::ExportError)
                         << "API call 'exportResults' rejected: PDF export currently not available.";
    QTest::newRow("missing folder")
        << "missing/result" << int(RemoteApi::QelxAssay) << int(Result::FileNotWriteable)
        << "API call 'exportResults' rejected: file is not writeable: %1/missing/result.qella.";
    QTest::newRow("relative")
        << "" << int(RemoteApi::QelxAssay) << int(Result::FileNotWriteable)
        << "API call 'exportResults' rejected: file is not writeable: not an absolute local "
           "path without '..'.";
    QTest::newRow("climbing")
        << "sub/../result" << int(RemoteApi::QelxAssay) << int(Result::FileNotWriteable)
        << "API call 'exportResults' rejected: file is not writeable: not an absolute local "
           "path without '..'.";
    QTest::newRow("existing file kept") << "keep.CSV" << int(RemoteApi::CsvEn) << -1 << "";
}

void TestRemoteApi::exportTargets()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    QFETCH(int, code);
    QFETCH(QString, message);

    prepare();
    if (QTest::currentTestFailed()) {
        return;
    }
    Result result;
    AWAIT(m_api->performReadout(Id), result);
    QCOMPARE(result.code, Result::Ok);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile kept(dir.filePath(QStringLiteral("keep.CSV")));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("earlier content\n");
    kept.close();

    const QString target = path.isEmpty() ? QStringLiteral("result") : dir.filePath(path);
    if (code >= 0) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("API call 'exportResults' rejected")));
    }
    AWAIT(m_api->exportResults(target, RemoteApi::ExportFileFormat(format), Id), result);
    if (code >= 0) {
        QCOMPARE(int(result.code), code);
        QCOMPARE(result.message, QString(message).replace(QLatin1String("%1"), dir.path()));
    } else {
        // No second suffix for one written in capitals, and the file is
        // written by the exporter or left as it was, never emptied first.
        QVERIFY(!QFile::exists(target + QStringLiteral(".csv")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray content = kept.readAll();
        QVERIFY(result.code == Result::Ok ? content != "earlier content\n" : content == "earlier content\n");
    }
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("report.pdf"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

void TestRemoteApi::readoutWaitEnds_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("state");

    QTest::newRow("stopped") << "stop"
                             << "device error: the readout was stopped before it finished"
                             << int(RemoteApi::ReadyForExport);
    // Whichever notices first, the workflow's error or the watch, names the reason.
    QTest::newRow("reader lost") << "disconnect"
                                 << ": the reader was disconnected" << int(RemoteApi::ReadyForReadout);
    // A reader that fails the readout with its reason and then goes: the reason
    // names the cause, the loss that follows does not replace it.
    QTest::newRow("reader fails, then is lost")
        << "fail then disconnect"
        << ": 3 of 5 result pages came" << int(RemoteApi::ReadyForReadout);
    QTest::newRow("abandoned at shutdown")
        << "abandon"
        << "The command was dropped before it finished." << int(RemoteApi::ReadyForReadout);
    QTest::newRow("bound") << "timeout"
                           << "device error: timed out waiting for the reader"
                           << int(RemoteApi::ReadyForReadout);
}

void TestRemoteApi::readoutWaitEnds()
{
    QFETCH(QString, ending);
    QFETCH(QString, message);
    QFETCH(int, state);

    m_api->setReadoutTimeout(milliseconds(ending == QLatin1String("timeout") ? 200 : Wait));
    RemoteApi::ResultPromise promise;
    const bool fails = ending == QLatin1String("fail then disconnect");
    startHeldReadout(promise, fails ? QStringLiteral("3 of 5 result pages came") : QString());
    if (QTest::currentTestFailed()) {
        return;
    }
    if (fails) {
        // Both before the workflow hears of either, as a connection that closes
        // right after the failed request.
        QVERIFY(reader()->finish());
        reader()->simulateDisconnect();
    } else if (ending == QLatin1String("stop")) {
        m_controller->workspace()->item<Kelvor96Workflow>()->stop();
    } else if (ending == QLatin1String("disconnect")) {
        reader()->simulateDisconnect();
    } else if (ending == QLatin1String("abandon")) {
        m_api->abandonCommands();
    }
    Result result;
    AWAIT(promise, result);
    QCOMPARE(result.code, Result::DeviceError);
    if (message.startsWith(QLatin1Char(':'))) {
        QVERIFY2(result.message.endsWith(message), qPrintable(result.message));
    } else {
        QCOMPARE(result.message, message);
    }
    QCOMPARE(int(m_api->workflowState()), state);
    // The gate is open again: the lock can be released at once.
    QCOMPARE(m_api->unlock(Id), RemoteApi::UnlockResult::Ok);
    if (ending == QLatin1String("timeout") || ending == QLatin1String("abandon")) {
        reader()->finish();
    }
}

// Once the commands are abandoned for shutting down, a command that passed
// the gate after that is refused at once: nothing is left posted to a loop
// that no longer runs (its work would hold the workflow past the application).
void TestRemoteApi::commandsAfterShutdownAreRefused()
{
    prepare();
    if (QTest::currentTestFailed()) {
        return;
    }
    const int executions = reader()->executions().size();
    m_api->abandonCommands();
    auto future = m_api->performReadout(Id)->get_future();
    QVERIFY(future.wait_for(seconds(0)) == std::future_status::ready);
    const Result result = future.get();
    QCOMPARE(result.code, Result::DeviceError);
    QCOMPARE(result.message, QStringLiteral("The program is shutting down."));
    QCoreApplication::sendPostedEvents(m_api.get());
    QCOMPARE(reader()->executions().size(), executions);
    QCOMPARE(m_api->workflowState(), RemoteApi::ReadyForReadout);
    // The gate is open: the lock is answered at once.
    QCOMPARE(m_api->unlock(Id), RemoteApi::UnlockResult::Ok);
}

void TestRemoteApi::lockCallsAnswerWhileACommandRuns()
{
    RemoteApi::ResultPromise promise;
    startHeldReadout(promise);
    if (QTest::currentTestFailed()) {
        return;
    }

    // From server threads, as SiLA clients' LockServer and UnlockServer come:
    // answered while the readout still runs.
    auto locking =
        std::async(std::launch::async, [this] { return m_api->lock(QStringLiteral("Robot"), seconds(30)); });
    QTRY_VERIFY_WITH_TIMEOUT(locking.wait_for(seconds(0)) == std::future_status::ready, Wait);
    QCOMPARE(locking.get(), RemoteApi::LockResult::AlreadyLocked);
    // Answered without the GUI thread: the readout's end on its lock's release comes there.
    auto unlocking = std::async(std::launch::async, [this] { return m_api->unlock(Id); });
    QVERIFY(unlocking.wait_for(milliseconds(Wait)) == std::future_status::ready);
    QCOMPARE(unlocking.get(), RemoteApi::UnlockResult::Ok);
    QVERIFY(!m_api->isLocked());
    QCOMPARE(reader()->runningFeature(), Device::DF_LuminescenceMeasurement);

    // The released holder's readout ends (releasedLockEndsItsReadout).
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("API call 'performReadout' rejected")));
    Result result;
    AWAIT(promise, result);
    QCOMPARE(result.code, Result::InvalidLockId);
    QVERIFY(!m_api->isLocked());
}

QTEST_MAIN(TestRemoteApi)
