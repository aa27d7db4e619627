// The five commands of the remote API: under the gate, the caller's thread checks
// the lock alone; the other checks and the work run on the GUI thread; the readout commands' work there is in
// remoteapireadout.cpp.

#include "remoteapi.h"

#include "remoteapi_p.h"

#include "csvoptions.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "workflows/kelvor96workflow.h"
#include "workspacecontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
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

} // namespace

RemoteApi::ResultPromise
RemoteApiPrivate::accept(const QString& apiCall, std::shared_ptr<void> hold, const QString& refusal,
                         const QString& lockId,
                         std::function<void(std::shared_ptr<RemoteApiCompletion>)> work, Code droppedCode)
{
    auto promise = RemoteApi::ResultPromise::create();
    // Every command's first precondition is the lock: a caller without it hears that first.
    // The lock is the one check made here; it reads nothing of the GUI thread.
    auto failure = checkWorkflowPreconditions(apiCall, {lockPrecondition(lockId)});
    if (!failure && !hold) {
        failure = rejection(apiCall, Result::InvalidWorkflowTransition, refusal);
    }
    // Held until the work is posted: abandoning the commands cannot come in between.
    std::lock_guard<std::mutex> guard(closingMutex);
    if (!failure && closed) {
        qCInfo(LogCApi).noquote() << QStringLiteral("API call '%1' refused: shutting down.").arg(apiCall);
        failure = Result{Result::DeviceError, QStringLiteral("The program is shutting down.")};
    }
    // A refused command ends as the accepted ones do, holding nothing but the gate.
    auto completion = std::make_shared<RemoteApiCompletion>(shared_from_this(), promise, std::move(hold),
                                                            !failure, droppedCode);
    if (failure) {
        completion->finish(*failure);
        return promise;
    }
    // The rest of the checks and the work run there: the workspace, its reader and its
    // workflow are read, copied and let go on the thread they live on, never here.
    QMetaObject::invokeMethod(
        q, [work, completion] { work(completion); }, Qt::QueuedConnection);
    return promise;
}

bool RemoteApiPrivate::passes(const QString& apiCall, const QVector<WorkflowPrecondition>& preconditions,
                              RemoteApiCompletion& completion) const
{
    Q_ASSERT(QThread::currentThread() == q->thread());
    if (const auto failure = checkWorkflowPreconditions(apiCall, preconditions)) {
        completion.finish(*failure);
        return false;
    }
    return true;
}

std::pair<QSharedPointer<Kelvor96Workflow>, QSharedPointer<qel::devices::Device>>
RemoteApiPrivate::readoutTargets() const
{
    Q_ASSERT(QThread::currentThread() == q->thread());
    const auto workspace = controller ? controller->workspace() : QSharedPointer<Workspace>();
    if (!workspace) {
        return {};
    }
    // A reader whose connection went is no longer connected, although the workspace lets it
    // go only at its next look: the caller hears so from the moment it went.
    auto device = workspace->currentDevice();
    if (device && !device->isOpen()) {
        device.reset();
    }
    return {workspace->item<Kelvor96Workflow>(), device};
}

RemoteApi::ResultPromise RemoteApi::loadWorkspace(const QUrl& url, const QString& lockId)
{
    QString refusal;
    auto hold = d->gate.acquire(&refusal);
    return d->accept(
        QStringLiteral("loadWorkspace"), std::move(hold), refusal, lockId,
        [d = d, url, lockId](auto completion) {
            d->loadWorkspaceOnGuiThread(url, lockId, std::move(completion));
        },
        Result::NetworkError);
}

RemoteApi::ResultPromise RemoteApi::prepareForReadout(const QString& lockId)
{
    QString refusal;
    auto hold = d->gate.acquire(&refusal);
    return d->accept(
        QStringLiteral("prepareForReadout"), std::move(hold), refusal, lockId,
        [d = d, lockId](auto completion) { d->prepareForReadoutOnGuiThread(lockId, std::move(completion)); });
}

RemoteApi::ResultPromise RemoteApi::performReadout(const QString& lockId)
{
    QString refusal;
    auto hold = d->gate.acquire(&refusal);
    return d->accept(
        QStringLiteral("performReadout"), std::move(hold), refusal, lockId,
        [d = d, lockId](auto completion) { d->performReadoutOnGuiThread(lockId, std::move(completion)); });
}

RemoteApi::ResultPromise RemoteApi::exportResults(const QString& path, ExportFileFormat format,
                                                  const QString& lockId)
{
    return d->exportResults(QStringLiteral("exportResults"), path, format, lockId);
}

RemoteApi::ResultPromise RemoteApi::getResults(const QString& path, ExportFileFormat format,
                                               const QString& lockId)
{
    return d->exportResults(QStringLiteral("getResults"), path, format, lockId);
}

RemoteApi::ResultPromise RemoteApiPrivate::exportResults(const QString& apiCall, const QString& path,
                                                         RemoteApi::ExportFileFormat format,
                                                         const QString& lockId)
{
    QString refusal;
    auto hold = gate.acquire(&refusal);
    return accept(
        apiCall, std::move(hold), refusal, lockId,
        [d = shared_from_this(), apiCall, path, format](auto completion) {
            const QString completed = completedExportPath(path, format);
            const auto notWriteable = [](const QString& detail) {
                return makeWorkflowError(Result::FileNotWriteable, detail).message;
            };
            if (d->passes(apiCall,
                          {d->resultsStandPrecondition(),
                           d->workflowStatePrecondition({RemoteApi::ReadyForExport}),
                           {[format] { return format != RemoteApi::Pdf; }, Result::ExportError,
                            QStringLiteral("PDF export currently not available.")},
                           {[path] { return isPlainAbsolutePath(path); }, Result::FileNotWriteable,
                            notWriteable(QStringLiteral("not an absolute local path without '..'"))},
                           {[completed] { return canWrite(completed); }, Result::FileNotWriteable,
                            notWriteable(completed)}},
                          *completion)) {
                d->exportResultsOnGuiThread(completed, format, std::move(completion));
            }
        });
}

RemoteApi::WorkflowResult RemoteApi::quitApplication(const QString& lockId)
{
    // Never waits for the gate: whatever command runs, the program ends, and the command with
    // it (its caller hears that it was dropped).
    if (auto failure =
            d->checkWorkflowPreconditions(QStringLiteral("quitApplication"), {d->lockPrecondition(lockId)})) {
        return *failure;
    }
    QMetaObject::invokeMethod(
        this, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    return {};
}

// ---------------------------------------------------------------------------
// GUI-thread parts

void RemoteApiPrivate::loadWorkspaceOnGuiThread(const QUrl& url, const QString& lockId,
                                                std::shared_ptr<RemoteApiCompletion> completion)
{
    if (!controller) {
        completion->finish(makeWorkflowError(Result::FileNotReadable));
        return;
    }
    // A person's readout in the window is theirs to finish or abort: a robot's workspace never
    // replaces it, and never reads the measurement it began. Looked at again when the file is
    // at hand (a download takes time).
    if (!passes(QStringLiteral("loadWorkspace"), {noPersonsReadoutPrecondition()}, *completion)) {
        return;
    }
    const auto detail = QSharedPointer<QString>::create();
    // The lock does not run out while the command works, but its holder may release it: a
    // file that arrives after that is not opened under the next holder's lock.
    const std::weak_ptr<RemoteApiPrivate> self = shared_from_this();
    const auto personsRun = std::make_shared<bool>(false);
    const auto mayApply = [self, lockId, personsRun] {
        const auto d = self.lock();
        if (!d || !d->isLockValid(lockId)) {
            return false;
        }
        *personsRun = d->personsReadoutRuns();
        return !*personsRun;
    };
    auto future = std::make_shared<std::future<WorkspaceController::LoadResult>>(
        controller->load(url, detail, mayApply)->get_future());
    auto* watch = new RemoteApiWatch(q, std::move(completion));
    // A local file is loaded at once; a download finishes later on this thread.
    auto done = [future, watch, detail, personsRun]() {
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
            case WorkspaceController::WriteFailed:
                result.code = Result::WriteFailed;
                break;
            case WorkspaceController::Withdrawn:
                if (*personsRun) {
                    watch->finish(rejection(QStringLiteral("loadWorkspace"), Result::InvalidWorkspace,
                                            personsReadoutReason()));
                    return;
                }
                watch->finish(rejection(
                    QStringLiteral("loadWorkspace"), Result::InvalidLockId,
                    makeWorkflowError(Result::InvalidLockId, QStringLiteral("the lock was released while the "
                                                                            "workspace was downloaded"))
                        .message));
                return;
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
        // A download waits on a server the program does not control: the other commands
        // are refused at once instead of waiting for it.
        gate.turnAway(QStringLiteral("a workspace is still being downloaded"));
        // Its holder lets the lock go: the download ends at once, so the next holder is
        // not kept waiting for a file that would be thrown away.
        QObject::connect(q, &RemoteApi::lockedChanged, watch, [controller = controller](bool locked) {
            if (!locked && controller) {
                controller->withdrawUnwantedDownloads();
            }
        });
        auto* poll = new QTimer(watch);
        poll->setInterval(LoadPollMs);
        QObject::connect(poll, &QTimer::timeout, watch, done);
        poll->start();
    }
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
    const auto [saved, failure] = controller->save(QUrl::fromLocalFile(path));
    options->setExportOverride(std::nullopt);
    // The window's message names the file and says why on a line of its own; a robot reads one.
    completion->finish(
        saved ? Result{}
              : makeWorkflowError(Result::ExportError,
                                  QString(failure).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}
