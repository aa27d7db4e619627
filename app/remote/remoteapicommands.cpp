// The five commands of the remote API: checked under the gate on the caller's
// thread, their work run on the GUI thread, which also watches the workflow
// until the command ends.

#include "remoteapi.h"

#include "remoteapi_p.h"

#include "csvoptions.h"
#include "devices/deviceerrorcode.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/screen.h"
#include "workspacecontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

using Result = RemoteApi::WorkflowResult;

namespace {
// How often a running download is looked at; the controller bounds the download itself.
constexpr int LoadPollMs = 20;

QString completedExportPath(QString path, RemoteApi::ExportFileFormat format)
{
    QString suffix;
    switch (format) {
    case RemoteApi::Pdf:
        suffix = QStringLiteral(".pdf");
        break;
    case RemoteApi::CsvEn:
    case RemoteApi::CsvDe:
        suffix = QStringLiteral(".csv");
        break;
    case RemoteApi::QelxProtocol:
        suffix = PersistenceHandler::FILE_EXT_PROTOCOL;
        break;
    case RemoteApi::QelxAssay:
        suffix = PersistenceHandler::FILE_EXT_ASSAY;
        break;
    }
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) {
        path += suffix;
    }
    return path;
}

// A remote client names a place on this machine: only an absolute local path,
// and never one that climbs out of the folder it names.
bool isPlainAbsolutePath(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0))) {
        return false;
    }
    const QStringList parts =
        QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// Whether the target can be written, without touching an existing file's content.
bool canWrite(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (!info.isFile()) {
            return false;
        }
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    file.close();
    file.remove();
    return true;
}

bool waitsForPlate(const Kelvor96Workflow& workflow)
{
    return workflow.actionRequired() && workflow.currentStep() == Kelvor96Workflow::InsertPlateStep;
}

Result workflowError(const Kelvor96Workflow& workflow)
{
    // What the failed execution itself said names the cause, whatever followed; a
    // reader that went away is otherwise said so first: what its connection
    // reported about the loss is detail. A connection the driver ended itself,
    // after giving up on the reader, has the reason it gave.
    QString reason;
    const auto device = workflow.device();
    if (workflow.readoutEndReasonNamesCause()) {
        reason = workflow.readoutEndReason();
    } else if (device && device->errorCode() == qel::devices::ERROR_DEVICE_DISCONNECTED) {
        reason = QStringLiteral("the reader was disconnected");
    } else if (!workflow.readoutEndReason().isEmpty() || !workflow.errorReason().isEmpty()) {
        // Plain words: a client shows no styled text. Other errors (another reader)
        // have their text.
        reason = workflow.readoutEndReason().isEmpty() ? workflow.errorReason() : workflow.readoutEndReason();
    } else if (!device || !device->isOpen()) {
        reason = QStringLiteral("the reader was disconnected");
    } else if (device->errorCode() != 0) {
        reason = QStringLiteral("reader error 0x%1").arg(device->errorCode(), 4, 16, QLatin1Char('0'));
    } else {
        reason = QStringLiteral("the reader gave no reason");
    }
    return {Result::DeviceError, QStringLiteral("%1: %2").arg(workflow.errorTitle(), reason)};
}
} // namespace

RemoteApi::ResultPromise
RemoteApiPrivate::accept(const QString& apiCall, std::shared_ptr<void> hold,
                         const QVector<WorkflowPrecondition>& preconditions,
                         std::function<void(std::shared_ptr<RemoteApiCompletion>)> work, Holding holding)
{
    auto promise = RemoteApi::ResultPromise::create();
    const bool accepted = hold != nullptr;
    // Every command's first precondition is the lock: a caller without it hears that first.
    auto failure = checkWorkflowPreconditions(apiCall, accepted ? preconditions : preconditions.mid(0, 1));
    if (!failure && !accepted) {
        failure = rejection(apiCall, Result::InvalidWorkflowTransition,
                            QStringLiteral("a workspace is still being downloaded"));
    }
    // Held until the work is posted: abandoning the commands cannot come in between.
    std::lock_guard<std::mutex> guard(closingMutex);
    if (!failure && closed) {
        qCInfo(LogCApi).noquote() << QStringLiteral("API call '%1' refused: shutting down.").arg(apiCall);
        failure = Result{Result::DeviceError, QStringLiteral("The program is shutting down.")};
    }
    if (!failure && holding == Holding::Application) {
        // A held lock does not expire while its command works.
        beginCommand();
    }
    // A refused command ends as the accepted ones do, holding nothing but the gate.
    auto completion = std::make_shared<RemoteApiCompletion>(
        shared_from_this(), promise, std::move(hold), !failure && holding == Holding::Application,
        holding == Holding::Peer ? Result::NetworkError : Result::DeviceError);
    if (failure) {
        completion->finish(*failure);
        return promise;
    }
    if (holding == Holding::Peer) {
        gate.turnAway();
    }
    QMetaObject::invokeMethod(
        q, [work, completion] { work(completion); }, Qt::QueuedConnection);
    return promise;
}

std::pair<QSharedPointer<Kelvor96Workflow>, QSharedPointer<qel::devices::Device>>
RemoteApiPrivate::readoutTargets() const
{
    const auto workspace = controller ? controller->workspace() : QSharedPointer<Workspace>();
    if (!workspace) {
        return {};
    }
    return {workspace->item<Kelvor96Workflow>(), workspace->currentDevice()};
}

RemoteApi::ResultPromise RemoteApi::loadWorkspace(const QUrl& url, const QString& lockId)
{
    auto hold = d->gate.acquire();
    // A download waits on its server: it must not hold the lock or the other commands meanwhile.
    const bool download = url.scheme().startsWith(QLatin1String("http"));
    return d->accept(
        QStringLiteral("loadWorkspace"), std::move(hold), {d->lockPrecondition(lockId)},
        [d = d, url](auto completion) { d->loadWorkspaceOnGuiThread(url, std::move(completion)); },
        download ? RemoteApiPrivate::Holding::Peer : RemoteApiPrivate::Holding::Application);
}

RemoteApi::ResultPromise RemoteApi::prepareForReadout(const QString& lockId)
{
    auto hold = d->gate.acquire();
    const auto [workflow, device] = d->readoutTargets();
    return d->accept(QStringLiteral("prepareForReadout"), std::move(hold),
                     {d->lockPrecondition(lockId),
                      d->workflowStatePrecondition({WorkspaceLoaded, ReadyForExport, ReadyForReadout}),
                      RemoteApiPrivate::notNullPrecondition(workflow, Result::InvalidWorkspace),
                      RemoteApiPrivate::notNullPrecondition(device, Result::NoDevice)},
                     [d = d, workflow = workflow](auto completion) {
                         d->prepareForReadoutOnGuiThread(workflow, std::move(completion));
                     });
}

RemoteApi::ResultPromise RemoteApi::performReadout(const QString& lockId)
{
    auto hold = d->gate.acquire();
    const auto [workflow, device] = d->readoutTargets();
    return d->accept(QStringLiteral("performReadout"), std::move(hold),
                     {d->lockPrecondition(lockId),
                      d->workflowStatePrecondition({ReadyForReadout}),
                      RemoteApiPrivate::notNullPrecondition(workflow, Result::InvalidWorkspace),
                      RemoteApiPrivate::notNullPrecondition(device, Result::NoDevice),
                      {[d = d, workflow = workflow] { return d->canPerform(*workflow); },
                       Result::InvalidWorkspace, workflow ? d->notReadyToPerform(*workflow) : QString()}},
                     [d = d, workflow = workflow](auto completion) {
                         d->performReadoutOnGuiThread(workflow, std::move(completion));
                     });
}

RemoteApi::ResultPromise RemoteApi::exportResults(const QString& path, ExportFileFormat format,
                                                  const QString& lockId)
{
    auto hold = d->gate.acquire();
    const QString completed = completedExportPath(path, format);
    const auto notWriteable = [](const QString& detail) {
        return RemoteApiPrivate::makeWorkflowError(Result::FileNotWriteable, detail).message;
    };
    return d->accept(
        QStringLiteral("exportResults"), std::move(hold),
        {d->lockPrecondition(lockId),
         d->workflowStatePrecondition({ReadyForExport}),
         {[format] { return format != Pdf; }, Result::ExportError,
          QStringLiteral("PDF export currently not available.")},
         {[path] { return isPlainAbsolutePath(path); }, Result::FileNotWriteable,
          notWriteable(QStringLiteral("not an absolute local path without '..'"))},
         {[completed] { return canWrite(completed); }, Result::FileNotWriteable, notWriteable(completed)}},
        [d = d, completed, format](auto completion) {
            d->exportResultsOnGuiThread(completed, format, std::move(completion));
        });
}

RemoteApi::WorkflowResult RemoteApi::quitApplication(const QString& lockId)
{
    // Also while a download runs (the gate turns callers away): the program ends, and the
    // download with it.
    auto hold = d->gate.acquire();
    if (auto failure =
            d->checkWorkflowPreconditions(QStringLiteral("quitApplication"), {d->lockPrecondition(lockId)})) {
        return *failure;
    }
    QMetaObject::invokeMethod(
        this, [hold] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    return {};
}

// ---------------------------------------------------------------------------
// GUI-thread parts

void RemoteApiPrivate::loadWorkspaceOnGuiThread(const QUrl& url,
                                                std::shared_ptr<RemoteApiCompletion> completion)
{
    if (!controller) {
        completion->finish(makeWorkflowError(Result::FileNotReadable));
        return;
    }
    const auto detail = QSharedPointer<QString>::create();
    auto future = std::make_shared<std::future<WorkspaceController::LoadResult>>(
        controller->load(url, detail)->get_future());
    auto* watch = new RemoteApiWatch(q, std::move(completion));
    // A local file is loaded at once; a download finishes later on this thread.
    auto done = [future, watch, detail]() {
        if (future->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        Result result{Result::FileNotReadable, QString()};
        try {
            switch (future->get()) {
            case WorkspaceController::Ok:
                result.code = Result::Ok;
                break;
            case WorkspaceController::Invalid:
                result.code = Result::InvalidFileContents;
                break;
            case WorkspaceController::FileNotReadable:
                result.code = Result::FileNotReadable;
                break;
            case WorkspaceController::NetworkError:
                result.code = Result::NetworkError;
                break;
            case WorkspaceController::Incomplete:
                result.code = Result::IncompleteFileContents;
                break;
            }
        } catch (const std::future_error&) {
        }
        // A robot has no window to read: every answer but success says what it means, with
        // what the load said (why it failed, or what it left out) where it said anything.
        if (result.code != Result::Ok) {
            result = makeWorkflowError(result.code, *detail);
        }
        // A failed load keeps the workspace that was open, and so the state. An incomplete
        // one stays open for the window, where its user sees what was left out; a robot
        // cannot answer that question, so nothing is run on it until a file loads whole.
        std::optional<RemoteApi::WorkflowState> state;
        if (result.code == Result::Ok) {
            state = RemoteApi::WorkspaceLoaded;
        } else if (result.code == Result::IncompleteFileContents) {
            state = RemoteApi::Idle;
        }
        watch->finish(result, state);
    };
    done();
    if (!watch->completion->isFinished()) {
        auto* poll = new QTimer(watch);
        poll->setInterval(LoadPollMs);
        QObject::connect(poll, &QTimer::timeout, watch, done);
        poll->start();
    }
}

namespace {
// The longest the readout begun can take: a kinetic series' span, and for each
// readout the reader's integrations with the patience the driver has for a slow
// reader (hundreds of integration times per attempt, and some attempts) before it
// gives up and the readout fails with its reason. So the bound only ends a wait
// on a readout that nothing moves any more.
qint64 readoutBoundMs(const Kelvor96Workflow& workflow, qint64 configuredMs)
{
    using namespace std::chrono;
    milliseconds bound =
        minutes(10) + 3000 * workflow.integrationTime() +
        milliseconds(static_cast<qint64>(workflow.readoutDurationEstimateInSeconds() * 1000));
    if (workflow.workflowType() == Workspace::Kinetic) {
        bound += minutes(workflow.kineticDuration()) + seconds(workflow.kineticInterval());
    }
    return configuredMs > 0 ? std::min<qint64>(configuredMs, bound.count()) : bound.count();
}

// A readout that ended without what the command waited for: DeviceError, saying how.
Result readoutEnded(const QString& how)
{
    return RemoteApiPrivate::makeWorkflowError(Result::DeviceError, how);
}

// Ends a command whose readout ended without what it waited for (aborted in the
// window), unless it was stopped: a stop aborts the readout first and says so
// right after.
void endUnlessStopped(RemoteApiWatch& watch, const QSharedPointer<Kelvor96Workflow>& workflow,
                      const QString& how)
{
    RemoteApiWatch* const pending = &watch;
    QMetaObject::invokeMethod(
        pending,
        [pending, workflow, how] {
            if (!pending->completion->isFinished() && !workflow->isReadoutActive()) {
                pending->finish(readoutEnded(how));
            }
        },
        Qt::QueuedConnection);
}

// Follows the workflow on the GUI thread until the test ends the command, the
// reader goes away or the wait runs out.
void watchWorkflow(RemoteApiPrivate* d, const QSharedPointer<Kelvor96Workflow>& workflow,
                   std::shared_ptr<RemoteApiCompletion> completion, qint64 timeoutMs,
                   std::function<void(RemoteApiWatch& watch, bool stopped)> test)
{
    auto* watch = new RemoteApiWatch(d->q, std::move(completion));
    auto stopped = std::make_shared<bool>(false);
    auto evaluate = [watch, stopped, test]() {
        if (!watch->completion->isFinished()) {
            test(*watch, *stopped);
        }
    };
    Kelvor96Workflow* raw = workflow.data();
    QObject::connect(raw, &SingleDeviceWorkflow::currentStepChanged, watch, evaluate);
    QObject::connect(raw, &SingleDeviceWorkflow::actionRequiredChanged, watch, evaluate);
    QObject::connect(raw, &SingleDeviceWorkflow::currentStateChanged, watch, evaluate);
    QObject::connect(raw, &SingleDeviceWorkflow::stopped, watch, [stopped, evaluate] {
        *stopped = true;
        evaluate();
    });
    const auto workspace = d->controller ? d->controller->workspace() : QSharedPointer<Workspace>();
    if (const auto device = workspace ? workspace->currentDevice() : nullptr) {
        // The connection ends before the workflow hears why (a driver that gave up on
        // the reader closes it on the way): the workflow's error, once it has taken
        // it, names the reason.
        QPointer<Kelvor96Workflow> followed = raw;
        QObject::connect(
            device.data(), &qel::devices::Device::openChanged, watch, [d, watch, followed](bool open) {
                if (open) {
                    return;
                }
                QMetaObject::invokeMethod(
                    watch,
                    [d, watch, followed] {
                        if (watch->completion->isFinished()) {
                            return;
                        }
                        if (followed && followed->currentState() == SingleDeviceWorkflow::Error) {
                            watch->finish(d->tellFailure(*followed));
                        } else {
                            watch->finish(readoutEnded(QStringLiteral("the reader was disconnected")));
                        }
                    },
                    Qt::QueuedConnection);
            });
    }
    if (timeoutMs > 0) {
        // The readout is over for the client: so it is in the window.
        QPointer<Kelvor96Workflow> followed = raw;
        QTimer::singleShot(std::chrono::milliseconds(timeoutMs), watch, [watch, followed] {
            qCWarning(LogCApi) << "The readout did not come to an end within its bound; it is aborted.";
            watch->finish(readoutEnded(QStringLiteral("timed out waiting for the reader")));
            if (followed) {
                followed->abortReadout();
            }
        });
    }
    // A workflow that is already where the command wants it sends no signal.
    QMetaObject::invokeMethod(watch, evaluate, Qt::QueuedConnection);
}
} // namespace

bool RemoteApiPrivate::canPerform(const Kelvor96Workflow& workflow) const
{
    if (waitsForPlate(workflow)) {
        return true;
    }
    std::lock_guard<std::mutex> guard(toldMutex);
    return workflow.currentState() == SingleDeviceWorkflow::Error && toldFailure != &workflow;
}

QString RemoteApiPrivate::notReadyToPerform(const Kelvor96Workflow& workflow) const
{
    bool told = false;
    {
        std::lock_guard<std::mutex> guard(toldMutex);
        told = toldFailure == &workflow && workflow.currentState() == SingleDeviceWorkflow::Error;
    }
    return makeWorkflowError(
               Result::InvalidWorkspace,
               told ? QStringLiteral("the last readout failed; PrepareForReadout must come first")
                    : QStringLiteral("the reader is not waiting for the plate; "
                                     "PrepareForReadout must come first"))
        .message;
}

Result RemoteApiPrivate::tellFailure(Kelvor96Workflow& workflow)
{
    {
        std::lock_guard<std::mutex> guard(toldMutex);
        toldFailure = &workflow;
    }
    // Told for as long as the workflow shows that failure: a retry in the window, an abort or
    // a new readout ends it, and a later failure is told again.
    for (const auto& connection : qAsConst(toldFailureEnds)) {
        QObject::disconnect(connection);
    }
    const auto forget = [self = std::weak_ptr<RemoteApiPrivate>(shared_from_this()), told = &workflow] {
        if (const auto d = self.lock()) {
            std::lock_guard<std::mutex> guard(d->toldMutex);
            if (d->toldFailure == told) {
                d->toldFailure = nullptr;
            }
        }
    };
    toldFailureEnds = {QObject::connect(&workflow, &SingleDeviceWorkflow::currentStateChanged, q,
                                        [forget](SingleDeviceWorkflow::State state) {
                                            if (state != SingleDeviceWorkflow::Error) {
                                                forget();
                                            }
                                        }),
                       QObject::connect(&workflow, &QObject::destroyed, q, forget)};
    return workflowError(workflow);
}

void RemoteApiPrivate::prepareForReadoutOnGuiThread(QSharedPointer<Kelvor96Workflow> workflow,
                                                    std::shared_ptr<RemoteApiCompletion> completion)
{
    // A reader bound a moment ago still reads its capabilities; a readout
    // started before it offers the measurement could only fail. The caller
    // hears that no reader is ready, as before one is bound, and asks again.
    const auto workspace = controller ? controller->workspace() : QSharedPointer<Workspace>();
    const auto device = workspace ? workspace->currentDevice() : QSharedPointer<qel::devices::Device>();
    if (!device || !device->availableFeatures().contains(workflow->measurementFeature())) {
        qCInfo(LogCApi) << "The reader does not offer the readout yet.";
        completion->finish(makeWorkflowError(Result::NoDevice));
        return;
    }
    // Begun before the watch: the failed readout it replaces says Error until it is
    // aborted, and that error is not this command's.
    qCInfo(LogCApi) << "Preparing device for readout.";
    workflow->beginReadout();
    watchWorkflow(this, workflow, std::move(completion), preparationTimeoutMs.load(),
                  [this, workflow](RemoteApiWatch& watch, bool stopped) {
                      if (workflow->currentState() == SingleDeviceWorkflow::Error) {
                          watch.finish(tellFailure(*workflow));
                      } else if (stopped) {
                          watch.finish(readoutEnded(QStringLiteral("the readout was stopped")));
                      } else if (waitsForPlate(*workflow) &&
                                 workflow->currentState() == SingleDeviceWorkflow::Pending) {
                          watch.finish({}, RemoteApi::ReadyForReadout);
                      } else if (!workflow->isReadoutActive()) {
                          // Aborted in the window: nothing prepares it any more.
                          endUnlessStopped(watch, workflow, QStringLiteral("the readout was aborted"));
                      } else {
                          return;
                      }
                      qCInfo(LogCApi) << "Finished preparing device for readout.";
                  });
    if (controller && controller->screen()) {
        emit controller->screen()->viewModeChangeRequested(AbstractWorkspaceItem::MeasurementView);
    }
}

void RemoteApiPrivate::performReadoutOnGuiThread(QSharedPointer<Kelvor96Workflow> workflow,
                                                 std::shared_ptr<RemoteApiCompletion> completion)
{
    // What the workflow shows now decides, not what it showed when the command was
    // checked: a failure that came after the readout was prepared (a request of its
    // check answered late) ended that readout. Confirming it would retry what
    // failed, not measure; the failure is told once, and PrepareForReadout comes next.
    if (!canPerform(*workflow)) {
        completion->finish(rejection(QStringLiteral("performReadout"), Result::InvalidWorkspace,
                                     notReadyToPerform(*workflow)));
        return;
    }
    if (workflow->currentState() == SingleDeviceWorkflow::Error) {
        qCInfo(LogCApi) << "The readout failed after it was prepared.";
        completion->finish(tellFailure(*workflow));
        return;
    }
    QPointer<WorkspaceController> owner = controller;
    watchWorkflow(
        this, workflow, std::move(completion), readoutBoundMs(*workflow, readoutTimeoutMs.load()),
        [this, workflow, owner](RemoteApiWatch& watch, bool stopped) {
            if (workflow->currentState() == SingleDeviceWorkflow::Error) {
                watch.finish(tellFailure(*workflow));
            } else if (stopped || (workflow->currentStep() == Kelvor96Workflow::ReadPlateStep &&
                                   workflow->currentState() == SingleDeviceWorkflow::Done)) {
                if (owner && owner->workspace()) {
                    owner->workspace()->settleData();
                }
                // What was measured before a stop can be exported, but the readout did not succeed.
                watch.finish(stopped
                                 ? readoutEnded(QStringLiteral("the readout was stopped before it finished"))
                                 : Result{},
                             RemoteApi::ReadyForExport);
            } else if (!workflow->isReadoutActive()) {
                // Aborted in the window: nothing reads the plate any more.
                endUnlessStopped(watch, workflow,
                                 QStringLiteral("the readout was aborted before it finished"));
            } else if (waitsForPlate(*workflow) &&
                       workflow->currentState() == SingleDeviceWorkflow::Pending) {
                // Back at the plate prompt without a result: nothing measures unless asked again.
                watch.finish(readoutEnded(QStringLiteral("the readout went back to waiting for the plate")));
            } else {
                return;
            }
            qCInfo(LogCApi) << "Finished readout.";
        });
    qCInfo(LogCApi) << "Starting readout.";
    workflow->confirmAction();
}

void RemoteApiPrivate::exportResultsOnGuiThread(const QString& path, RemoteApi::ExportFileFormat format,
                                                std::shared_ptr<RemoteApiCompletion> completion)
{
    if (!controller) {
        completion->finish(makeWorkflowError(Result::ExportError));
        return;
    }
    // The CSV exporter reads the application's options: the call's dialect stands
    // in for the user's choice for the time of the write, and never reaches the
    // settings store.
    CsvOptions* options = OstrelContext::instance()->csvOptions();
    const bool csv = format == RemoteApi::CsvEn || format == RemoteApi::CsvDe;
    if (csv) {
        options->setExportOverride(format == RemoteApi::CsvEn ? CsvOptions::Dialect::english()
                                                              : CsvOptions::Dialect::german());
    }
    const bool saved = controller->save(QUrl::fromLocalFile(path)).first;
    options->setExportOverride(std::nullopt);
    completion->finish(saved ? Result{} : makeWorkflowError(Result::ExportError));
}
