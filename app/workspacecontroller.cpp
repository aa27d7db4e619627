/*
 * Owns the current workspace through its life: it is made new with a fixed set of items, loaded
 * from a local file or a download, then saved, exported and replaced. Every replacement goes
 * through setWorkspace, which ends the old workspace's readouts, carries its reader over and
 * rebinds the export writer. Triggers that would give up unsaved work or a running readout store
 * their action in pendingAction and emit requestConfirmDataLoss; confirmDataLoss runs that action
 * and abortDataLoss drops it. The open dialog records what was agreed to, in openAgreed,
 * agreedSettings and agreedReading, so tryToLoad asks again only if something changed after that.
 * load hands back a promise that holds its LoadResult.
 */
#include "workspacecontroller.h"

#include "csvoptions.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "devices/ledbareffect_config.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"
#include "serialization/factories.h"
#include "translation.h"
#include "workflows/kelvor96workflow.h"
#include "workflows/platecollection.h"
#include "workflows/protocolheader.h"
#include "workflows/resultheader.h"
#include "workspace/connectionbundle.h"
#include "workspace/screen.h"
#include "workspacecontroller_p.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QPointer>
#include <QQmlEngine>
#include <QScopeGuard>

const QRegularExpression
    WorkspaceControllerPrivate::DISPOSITION_FILENAME_RX(QStringLiteral("filename=(?:\"(.*)\"|(\\S+))"));

WorkspaceController::WorkspaceController()
    : ScreenController(nullptr)
    , d(new WorkspaceControllerPrivate(this))
{
    auto* context = OstrelContext::instance();
    // With the sila option, remote control starts before any workspace exists.
    if (context->cli()->isSet(QStringLiteral("sila"))) {
        d->startRemoteControl();
    }
    const QStringList positional = context->cli()->positionalArguments();
    const QString argument = positional.isEmpty() ? QString() : positional.first();
    // Only file, http and https count as URLs; any other argument, such as a plain path with no
    // scheme, is taken as a local path.
    QUrl url(argument, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("file") && scheme != QLatin1String("http") &&
        scheme != QLatin1String("https")) {
        url = QUrl::fromLocalFile(argument);
    }
    // With no argument or an invalid URL, the program starts with a fresh workspace. The reader is
    // polled in every branch, but only after a workspace exists.
    if (argument.isEmpty() || !url.isValid()) {
        createNewWorkspace();
        d->pollDevice();
        return;
    }
    qCInfo(LogCApp).noquote() << "Loading file from command line argument:"
                              << WorkspaceControllerPrivate::loggableUrl(url);
    // If the UI has finished loading, the file loads at once.
    if (context->uiState() != OstrelContext::Loading) {
        load(url);
        d->pollDevice();
        return;
    }
    qCInfo(LogCApp).noquote() << "\tWaiting for UI to finish loading...";
    // The lambda holds the bundle shared, so the bundle lives as long as the connection. After the
    // first load on Ready the bundle is cleared, and the isEmpty check then stops any later state
    // change from loading again.
    auto bundle = QSharedPointer<ConnectionBundle>::create();
    bundle->add(connect(
        context, &OstrelContext::uiStateChanged, this,
        [this, bundle, url](OstrelContext::UiState state) {
            if (state != OstrelContext::Ready || bundle->isEmpty()) {
                return;
            }
            qCInfo(LogCApp).noquote() << "UI is ready, loading file from command line argument:"
                                      << WorkspaceControllerPrivate::loggableUrl(url);
            load(url);
            d->pollDevice();
            bundle->clear();
        },
        // The load runs on the loop turn after the state changes.
        Qt::QueuedConnection));
}

WorkspaceController::~WorkspaceController()
{
    // Readouts are ended and the settings stored first. The device is then disconnected from this
    // controller before its LED bar is set to solid white with low power and cross-fade.
    if (d->workspace) {
        // The window closed or the program quits: its readout ends before the reader is let go.
        if (d->workspace->abortReadouts()) {
            qCInfo(LogCApp) << "Readout aborted: the program is closing.";
        }
        d->storeApplicationSettings();
        if (const auto device = d->workspace->currentDevice()) {
            device->disconnect(this);
            using qel::devices::LedBarEffect_config;
            const LedBarEffect_config config(
                qel::devices::LedBarEffect_Effect::Solid, LedBarEffect_config::Color{255, 255, 255},
                LedBarEffect_config::LowPower | LedBarEffect_config::CrossFade, 0);
            device->setConfiguration(qel::devices::Device::DF_LedBarEffect, QVariant::fromValue(config));
        }
    }
    if (auto* qmlEngine = engine()) {
        qmlEngine->removeImageProvider(QStringLiteral("workspace"));
    }
    // d goes last because every step above uses it.
    delete d;
}

QSharedPointer<Workspace> WorkspaceController::workspace() const
{
    return d->workspace;
}

Workspace* WorkspaceController::workspace_raw() const
{
    return d->workspace.data();
}

QString WorkspaceController::currentFilename() const
{
    // Gives only the name part of the path, which is empty while no file is bound.
    return QFileInfo(d->filename).fileName();
}

void WorkspaceController::setDownloadTimeout(std::chrono::milliseconds timeout)
{
    d->downloadTimeout = timeout;
}

void WorkspaceController::setDownloadLimits(std::chrono::milliseconds duration, qint64 maximumBytes)
{
    d->downloadDuration = duration;
    d->downloadMaximumBytes = maximumBytes;
}

void WorkspaceController::setDiagnosticsTimeout(std::chrono::milliseconds timeout)
{
    d->diagnosticsTimeout = timeout;
}

void WorkspaceController::setReaderTrials(int maximum, std::chrono::milliseconds startupBound,
                                          std::chrono::milliseconds failuresRemembered)
{
    // There is at least one trial: 0 or a negative count becomes 1.
    d->maximumTrials = std::max(1, maximum);
    d->trialStartupBound = startupBound;
    d->judge.setRemembered(failuresRemembered.count());
}

void WorkspaceController::setReaderPollInterval(std::chrono::milliseconds interval)
{
    // The interval is floored at 1 ms so polling never runs at zero, and the judge gets the same
    // value.
    d->pollInterval = std::max(std::chrono::milliseconds(1), interval);
    d->judge.setPollInterval(d->pollInterval.count());
}

void WorkspaceController::setReaderSearchClock(std::function<std::chrono::milliseconds()> clock)
{
    d->searchClock = std::move(clock);
}

void WorkspaceController::createNewWorkspace()
{
    // The old workspace's settings are stored before it is replaced, so loadApplicationSettings
    // below starts the new one from them.
    if (d->workspace) {
        d->storeApplicationSettings();
    }
    const auto workspace = new_shared<Workspace>();
    // The items are made in this fixed order. An item the registry cannot create is logged and
    // left out, since appendWorkspaceItem then returns null.
    appendWorkspaceItem<ProtocolHeader>(workspace);
    appendWorkspaceItem<ResultHeader>(workspace);
    appendWorkspaceItem<Kelvor96Workflow>(workspace);
    appendWorkspaceItem<Evaluation>(workspace);
    appendWorkspaceItem<PlateCollection>(workspace);
    appendWorkspaceItem<PlateValidation>(workspace);
    // The new workspace must be current before loadApplicationSettings runs, and setDirty(false)
    // after that takes the loaded settings as the stored state.
    setWorkspace(workspace);
    setFilename(QString());
    d->loadApplicationSettings();
    // Made as the user's display options say: nothing of it is unsaved work yet.
    workspace->setDirty(false);
}

void WorkspaceController::setWorkspace(QSharedPointer<Workspace> workspace)
{
    // Setting the same workspace again changes nothing, so its readouts are not aborted.
    if (workspace == d->workspace) {
        return;
    }
    if (d->workspace) {
        // What the readouts of the workspace given up began ends with them, before the
        // reader is handed on: nothing of it reaches the next readout, and it is said where
        // that readout is looked at.
        if (d->workspace->abortReadouts()) {
            // The note says "replaced" when a new workspace follows, and "closed" for null.
            const QString said = QStringLiteral("Readout aborted: the workspace was %1.")
                                     .arg(workspace ? QStringLiteral("replaced") : QStringLiteral("closed"));
            const auto next = workspace ? workspace->readoutWorkflows() : QList<SingleDeviceWorkflow*>();
            if (next.isEmpty()) {
                qCInfo(LogCApp).noquote() << said;
            } else {
                // The note goes to the new workspace's first reader workflow, where the user looks
                // next. With none, it only reaches the log.
                next.first()->noteEarlierReadoutAborted(said);
            }
        }
        if (workspace) {
            // The reader moves to the replacement before the old workspace is let go.
            workspace->setCurrentDevice(d->workspace->currentDevice());
        }
        d->workspace->disconnect(this);
        // A workspace given up writes no file through the one that replaces it.
        d->workspace->setExportWriter({});
        d->workspace.reset();
        // Listeners see null between the two workspaces, so they drop the old one before the new
        // one arrives.
        emit workspaceChanged(nullptr);
    }
    d->workspace = workspace;
    // A new workspace voids any agreement given in the open dialog.
    d->openAgreed = false;
    if (workspace) {
        // The workspace hears the writer's answer itself, whoever else listens.
        workspace->setExportWriter([self = QPointer<WorkspaceController>(this),
                                    asking = workspace.data()](const QUrl& url, const QString& decimal) {
            // The export is refused, as an I/O write failure, once the controller is gone
            // (QPointer turns null) or once the asking workspace is no longer the current one.
            if (!self || self->d->workspace.data() != asking) {
                return qel::persistence::errorText(qel::persistence::ErrorIoWrite);
            }
            return self->exportFile(url, decimal);
        });
        // Any change of the dirty state voids an agreement given in the open dialog.
        connect(workspace.data(), &Workspace::dirtyChanged, this, [this] { d->openAgreed = false; });
    }
    emit workspaceChanged(workspace.data());
}

void WorkspaceController::setFilename(const QString& filename)
{
    d->filename = filename;
    emit currentFilenameChanged(filename);
}

static bool isDirty(const QSharedPointer<Workspace>& workspace)
{
    return workspace && workspace->isDirty();
}

static bool isReading(const QSharedPointer<Workspace>& workspace)
{
    return workspace && workspace->isReadoutRunning();
}

// Replacing the workspace gives up its unsaved work and stops its readout, whose result
// would be lost even for a saved workspace: either is asked about first.
static bool replacingAsks(const QSharedPointer<Workspace>& workspace)
{
    return isDirty(workspace) || isReading(workspace);
}

void WorkspaceController::triggerNew()
{
    if (replacingAsks(d->workspace)) {
        // The new workspace is made only once the user confirms; the view request below is sent
        // either way.
        emitRequestConfirmDataLoss([this] { createNewWorkspace(); });
    } else {
        createNewWorkspace();
    }
    if (auto* s = screen()) {
        emit s->viewModeChangeRequested(AbstractWorkspaceItem::SetupView);
    }
}

void WorkspaceController::triggerLoad()
{
    // The flag is cleared first, so an agreement survives only through the confirm path.
    d->openAgreed = false;
    if (replacingAsks(d->workspace)) {
        emitRequestConfirmDataLoss([this] {
            d->openAgreed = true;
            // Records the state agreed to at the moment of confirming: the settings and whether a
            // readout ran. tryToLoad compares against these later.
            d->agreedSettings = d->workspace ? d->workspace->settingsState() : QJsonValue();
            d->agreedReading = isReading(d->workspace);
            emit requestOpenProjectPath();
        });
    } else {
        emit requestOpenProjectPath();
    }
}

void WorkspaceController::confirmDataLossThenLoad(const QUrl& url)
{
    if (replacingAsks(d->workspace)) {
        emitRequestConfirmDataLoss([this, url] { load(url); });
    } else {
        load(url);
    }
}

void WorkspaceController::emitRequestConfirmDataLoss(std::optional<std::function<void()>> action)
{
    // Only one action waits at a time, and a newer request replaces it. The signal tells the
    // dialog which of the two losses applies.
    d->pendingAction = std::move(action);
    emit requestConfirmDataLoss(isDirty(d->workspace), isReading(d->workspace));
}

void WorkspaceController::confirmDataLoss()
{
    // Taken before it runs: one answer runs the action once, and an action that
    // asks again may set a new one.
    auto action = std::exchange(d->pendingAction, std::nullopt);
    // A nullopt or an empty function runs nothing.
    if (action && *action) {
        (*action)();
    }
}

void WorkspaceController::abortDataLoss()
{
    d->pendingAction.reset();
}

QSharedPointer<std::promise<WorkspaceController::LoadResult>>
WorkspaceController::load(const QUrl& url, QSharedPointer<QString> detail, std::function<bool()> mayApply)
{
    // A download sets the promise later, from startDownload; every other path sets it before
    // returning.
    auto promise = QSharedPointer<std::promise<LoadResult>>::create();
    if (url.scheme().startsWith(QLatin1String("http"))) {
        d->startDownload(url, promise, std::move(detail), std::move(mayApply));
        return promise;
    }
    // mayApply is asked just before applying; false withdraws the load and changes nothing.
    if (mayApply && !mayApply()) {
        promise->set_value(Withdrawn);
    } else if (url.isLocalFile()) {
        promise->set_value(loadLocalFile(url.toLocalFile(), detail.data()));
    } else {
        // An ftp URL, for example, gets the unsupported-scheme text with "ftp" filled in.
        const QString reason =
            qel::persistence::errorText(qel::persistence::ErrorUnsupportedUrlScheme).arg(url.scheme());
        emitLoadFailedMessage(WorkspaceControllerPrivate::shownName(url), reason);
        if (detail) {
            *detail = reason;
        }
        promise->set_value(FileNotReadable);
    }
    // A failed load at startup still leaves a fresh workspace, so one exists after every
    // non-download load.
    if (!d->workspace) {
        createNewWorkspace();
    }
    return promise;
}

WorkspaceController::LoadResult WorkspaceController::loadLocalFile(const QString& path, QString* detail)
{
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    const auto loaded = handler.load();
    // A failed load leaves the current workspace as it was.
    if (!loaded) {
        emitLoadFailedMessage(QFileInfo(path).fileName(), handler.error());
        if (detail) {
            *detail = handler.error();
        }
        // The result is chosen in order: a write failure first, then Invalid for a readable file
        // whose content failed, and FileNotReadable otherwise.
        if (handler.writeFailed()) {
            return WriteFailed;
        }
        return QFileInfo(path).isReadable() ? Invalid : FileNotReadable;
    }
    setWorkspace(loaded);
    setFilename(path);
    // Marking the workspace clean after it is bound records the loaded settings as the stored
    // state, so only later edits count as unsaved.
    loaded->setDirty(false);
    if (!handler.warning().isEmpty()) {
        // Said now, before a save could write the workspace over the file without it.
        qCWarning(LogCApp).noquote() << "Loaded" << QFileInfo(path).fileName() << "incompletely:\n\t"
                                     << handler.warning();
        emit messageProduced(
            translatedText("message-dialog-title-document-load-incomplete", "File loaded incompletely"),
            handler.warning(), 1);
    }
    if (auto* s = screen()) {
        // The view switches to results only when the first plate exists and holds measurements.
        const auto plate = loaded->plates()->first();
        const auto measurements = plate ? plate->measurements() : nullptr;
        if (measurements && measurements->rowCount() > 0) {
            emit s->viewModeChangeRequested(AbstractWorkspaceItem::ResultView);
        }
    }
    // A load with no warning is Ok; otherwise the warning goes to detail and the result is
    // Incomplete.
    if (handler.warning().isEmpty()) {
        return Ok;
    }
    // The window keeps the workspace and shows what was left out; a caller that cannot ask
    // its user (the remote API) learns it from the result.
    if (detail) {
        *detail = handler.warning();
    }
    return Incomplete;
}

void WorkspaceController::emitLoadFailedMessage(const QString& name, const QString& reason)
{
    qCWarning(LogCApp).noquote() << "Failed to load" << name.toLocal8Bit() << "\n\t" << reason;
    const QString text =
        translatedText("message-dialog-text-document-load-failed", "The file '%1' could not be loaded.")
            .arg(name) +
        QLatin1Char('\n') + reason;
    emit messageProduced(translatedText("message-dialog-title-document-load-failed", "Error loading file"),
                         text, 2);
}

QPair<bool, QString> WorkspaceController::save(const QUrl& url)
{
    PersistenceHandler handler(url);
    // A successful save returns an empty text.
    if (handler.save(d->workspace)) {
        return {true, QString()};
    }
    if (url.scheme() == QLatin1String("print")) {
        // Printing writes no file: the printer's own reason is the whole message.
        const QString text = handler.error();
        emit messageProduced(translatedText("message-dialog-title-print-failed", "Printing failed"), text, 2);
        return {false, text};
    }
    const QString text =
        translatedText("message-dialog-text-document-save-failed", "The file '%1' could not be saved.\n%2")
            .arg(WorkspaceControllerPrivate::shownName(url), handler.error());
    emit messageProduced(translatedText("message-dialog-title-document-save-failed", "Error saving file"),
                         text, 2);
    return {false, text};
}

QString WorkspaceController::exportFile(const QUrl& url, const QString& decimal)
{
    // A file asked for with a decimal comma is the German CSV, whatever the options say;
    // any other follows them.
    CsvOptions* options = OstrelContext::instance()->csvOptions();
    // Only a decimal of exactly "," switches the dialect; ".", an empty decimal or missing options
    // use the options as they are.
    if (decimal != QLatin1String(",") || !options) {
        return save(url).second;
    }
    const auto previous = options->exportOverride();
    options->setExportOverride(CsvOptions::Dialect::german());
    // The guard restores the previous override on every return, including a failed save.
    const auto restore = qScopeGuard([options, previous] { options->setExportOverride(previous); });
    return save(url).second;
}

void WorkspaceController::tryToSave(const QUrl& url)
{
    // Only a successful save binds the file name and marks the workspace clean; save has already
    // shown any failure.
    if (!save(url).first) {
        return;
    }
    setFilename(url.toLocalFile());
    if (d->workspace) {
        d->workspace->setDirty(false);
    }
}

void WorkspaceController::triggerSave()
{
    // With no file bound yet, the user is asked for a path, just as in Save As.
    if (d->filename.isEmpty()) {
        emit requestSaveProjectPath();
        return;
    }
    tryToSave(QUrl::fromLocalFile(d->filename));
}

void WorkspaceController::triggerSaveAs()
{
    emit requestSaveProjectPath();
}

void WorkspaceController::triggerExport(const QUrl& url)
{
    // An export binds no file name and leaves the dirty state as it was.
    save(url);
}

// The file chosen in the open dialog replaces the workspace only now, so unsaved
// work and a readout under way are asked about here, unless they were given up
// before the dialog opened and nothing has changed since: an edit stored or a
// readout begun while the dialog was open asks again.
void WorkspaceController::tryToLoad(const QUrl& url)
{
    // The agreement is used up here, so it counts once. It holds only when a workspace exists, its
    // settings equal those agreed to, and either a readout was agreed to or none runs now. For
    // example, agreeing with no readout and then starting one while the dialog is open asks again.
    const bool agreed = std::exchange(d->openAgreed, false) && d->workspace &&
                        d->workspace->settingsState() == d->agreedSettings &&
                        (d->agreedReading || !isReading(d->workspace));
    if (replacingAsks(d->workspace) && !agreed) {
        emitRequestConfirmDataLoss([this, url] { load(url); });
    } else {
        load(url);
    }
}
