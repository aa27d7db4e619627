// The controller's work besides documents and the search for a reader
// (workspacecontroller_readers.cpp): downloads, the view switches carried
// between workspaces, remote control, the manual, the log export, the
// diagnostics report and the image provider.
#include "workspacecontroller.h"

#include "devices/devices.h"
#include "evaluation/evaluation.h"
#include "logging.h"
#include "ostrelcontext.h"
#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"
#include "persistence/ziphelper.h"
#include "remote/remoteapi.h"
#include "remote/silaapiconnector.h"
#include "serialization/unserializationexception.h"
#include "serialization/unserializationhelper.h"
#include "translation.h"
#include "workflows/kelvor96workflow.h"
#include "workspace/screen.h"
#include "workspacecontroller_p.h"
#include "workspaceimageprovider.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>

using qel::devices::Device;
using qel::devices::DeviceInfo;

namespace {
const QString KeyWorkflowVisible = QStringLiteral("workflowVisible");
const QString KeyEvaluationVisible = QStringLiteral("evaluationVisible_v2");
const QString KeyEvaluationVisibleOld = QStringLiteral("evaluationVisible");
const QUrl ManualUrl(QStringLiteral("https://www.zelvat.example/support/kelvor-96/manual"));
} // namespace

// Sets up the single-shot poll timer: each timeout calls pollDevice once, and the timer fires
// again only when started anew, with the interval taken from pollInterval in milliseconds.
WorkspaceControllerPrivate::WorkspaceControllerPrivate(WorkspaceController* q)
    : q(q)
{
    pollTimer.setInterval(int(pollInterval.count()));
    pollTimer.setSingleShot(true);
    // A reader held back for one interval is due at the poll one interval
    // later; a coarse timer may come a little early and leave it for the next.
    pollTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pollTimer, &QTimer::timeout, q, [this] { pollDevice(); });
}

WorkspaceControllerPrivate::~WorkspaceControllerPrivate()
{
    // Readers still being tried report their closing into nothing.
    for (const Trial& trial : qAsConst(trials)) {
        for (const auto& connection : trial.connections) {
            QObject::disconnect(connection);
        }
    }
    // The connector is owned by this object and deleted here; the RemoteApi it uses is shared and
    // may outlive it.
    delete silaConnector;
}

// Strips user name, password and query, so that user info and query parameters are not written to
// the log; scheme, host and path stay.
QString WorkspaceControllerPrivate::loggableUrl(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

// Local files are shown as native paths, for example with backslashes on Windows; any other URL is
// shown as loggableUrl gives it.
QString WorkspaceControllerPrivate::shownName(const QUrl& url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : loggableUrl(url);
}

void WorkspaceControllerPrivate::startRemoteControl()
{
    const QCommandLineParser* cli = OstrelContext::instance()->cli();
    // The SiLA server's executions hold the API too, on its threads, and one may let it go
    // last: it is then destroyed on its own thread, with its timer.
    remoteApi = QSharedPointer<RemoteApi>(new RemoteApi(q), [](RemoteApi* api) {
        // On the API's own thread it is deleted at once; from any other thread the deletion is
        // posted to the event loop of the thread it lives in.
        if (QThread::currentThread() == api->thread()) {
            delete api;
        } else {
            api->deleteLater();
        }
    });
    SilaApiConnector::Config config;
    config.ip = cli->isSet(QStringLiteral("sila-ip")) ? cli->value(QStringLiteral("sila-ip"))
                                                      : QStringLiteral("127.0.0.1");
    config.port = cli->isSet(QStringLiteral("sila-port")) ? cli->value(QStringLiteral("sila-port"))
                                                          : QStringLiteral("50051");
    // Only the presence of this option matters; the certificate and key paths below are passed on
    // as given.
    config.insecure = cli->isSet(QStringLiteral("sila-insecure"));
    config.caCert = cli->value(QStringLiteral("sila-ca-cert"));
    config.cert = cli->value(QStringLiteral("sila-cert"));
    config.key = cli->value(QStringLiteral("sila-key"));
    config.outCert = cli->value(QStringLiteral("sila-out-cert"));
    config.uuid = QUuid(cli->value(QStringLiteral("sila-uuid")));
    delete silaConnector;
    silaConnector = new SilaApiConnector(remoteApi, config);
}

// Stores only the visibility of items the workspace holds; an absent workflow or evaluation leaves
// its stored value untouched. The evaluation always goes under the new key.
void WorkspaceControllerPrivate::storeApplicationSettings() const
{
    QSettings settings;
    if (const auto workflow = workspace->item<Kelvor96Workflow>()) {
        settings.setValue(KeyWorkflowVisible,
                          QVariant::fromValue(workflow->visibility()->serialize(Serializeable::AllContent)));
    }
    if (const auto evaluation = workspace->item<Evaluation>()) {
        settings.setValue(KeyEvaluationVisible, QVariant::fromValue(evaluation->visibility()->serialize(
                                                    Serializeable::AllContent)));
    }
}

// Applies stored visibility switches to the open workspace. A value that cannot be unserialized is
// logged and the item keeps its current switches; a null result is ignored as well.
void WorkspaceControllerPrivate::loadApplicationSettings()
{
    QSettings settings;
    UnserializationHelper context;
    const auto workflow = workspace->item<Kelvor96Workflow>();
    if (workflow && settings.contains(KeyWorkflowVisible)) {
        try {
            QSharedPointer<Kelvor96WorkflowVisibility> visibility;
            Serializeable::unserialize(context, settings.value(KeyWorkflowVisible).toJsonValue(),
                                       Serializeable::AllContent, visibility);
            if (visibility) {
                workflow->setVisibility(visibility);
            }
        } catch (const unserialization_exception&) {
            qCInfo(LogCApp) << "Workflow visibility settings could not be loaded. Using default.";
        }
    }
    // The old key only fills a missing new one: switches stored by this version win.
    if (settings.contains(KeyEvaluationVisibleOld) && !settings.contains(KeyEvaluationVisible)) {
        qCInfo(LogCApp) << "Migrating evaluation visibility settings from previous version";
        settings.setValue(KeyEvaluationVisible, settings.value(KeyEvaluationVisibleOld));
        // The old key is removed, so this migration happens at most once.
        settings.remove(KeyEvaluationVisibleOld);
    }
    // The migration above runs even when no evaluation is open, so a later load finds the value
    // under the new key.
    const auto evaluation = workspace->item<Evaluation>();
    if (evaluation && settings.contains(KeyEvaluationVisible)) {
        try {
            QSharedPointer<EvaluationVisibility> visibility;
            Serializeable::unserialize(context, settings.value(KeyEvaluationVisible).toJsonValue(),
                                       Serializeable::AllContent, visibility);
            if (visibility) {
                evaluation->setVisibility(visibility);
            }
        } catch (const unserialization_exception&) {
            qCInfo(LogCApp) << "Evaluation visibility settings could not be loaded. Using default.";
        }
    }
}

void WorkspaceController::setup(Screen* screen)
{
    ScreenController::setup(screen);
    if (auto* qmlEngine = engine()) {
        qmlEngine->addImageProvider(QStringLiteral("workspace"), new WorkspaceImageProvider(this));
    }
}

void WorkspaceController::openManual()
{
    qCInfo(LogCApp).noquote() << "Request OS to open user manual in browser at "
                              << ManualUrl.toDisplayString();
    // A failure to hand the URL to the system is only logged; the user gets no dialog.
    if (!QDesktopServices::openUrl(ManualUrl)) {
        qCWarning(LogCApp) << "Failed request to open user manual.";
    }
}

// Zips the log file into the chosen place. The suffix check is case-sensitive: "logs" becomes
// "logs.zip", and "logs.ZIP" becomes "logs.ZIP.zip".
void WorkspaceController::exportLogFile(const QUrl& url)
{
    QString target = url.toLocalFile();
    if (!target.endsWith(QLatin1String(".zip"))) {
        target += QLatin1String(".zip");
    }
    // The temporary folder holds only the copy that is zipped; the log itself is read, never
    // moved.
    const auto temporary = TemporaryFolders::create();
    QFile log(logFilePath());
    QString reason;
    if (temporary->isValid() && log.open(QIODevice::ReadOnly)) {
        // Copied as every file is written, so that a full disk is told as such.
        qel::persistence::FileOutput copy(
            QDir(temporary->path()).filePath(QFileInfo(log.fileName()).fileName()),
            qel::persistence::FileOutput::Create, qel::persistence::FileOutput::Scratch);
        // Copies in 64 KiB blocks; an empty read before the end, or a write shorter than its
        // block, stops the loop with copied false.
        bool copied = copy.open();
        while (copied && !log.atEnd()) {
            const QByteArray block = log.read(64 * 1024);
            copied = !block.isEmpty() && copy.write(block) == block.size();
        }
        ZipHelper archive(temporary->path());
        // finish runs only after a complete copy, and the archive is built only when finish
        // succeeds; on success nothing is reported.
        if (copied && copy.finish() && archive.deflate(target)) {
            return;
        }
        // The copy's error takes precedence over the archive's. When the folder or the log could
        // not be opened, reason stays empty and only the log's error string is logged.
        reason = !copy.error().isEmpty() ? copy.error() : archive.writeError();
    }
    qCWarning(LogCApp).noquote() << "Failed to export log file." << log.errorString() << reason;
    QString text =
        translatedText("message-dialog-text-log-file-export-failed", "The log file could not be exported.");
    if (!reason.isEmpty()) {
        text += QLatin1Char('\n') + reason;
    }
    emit messageProduced(translatedText("message-dialog-title-log-file-export-failed", "Error saving file"),
                         text, 2);
}

// Picks the local name for a downloaded file: the Content-Disposition filename (capture group 2
// when it took part, otherwise group 1), else the last segment of the fully decoded URL path.
QString WorkspaceControllerPrivate::downloadFileName(const QString& contentDisposition, const QUrl& replyUrl)
{
    QString name;
    const QRegularExpressionMatch match = DISPOSITION_FILENAME_RX.match(contentDisposition);
    if (match.hasMatch()) {
        name = match.capturedStart(2) >= 0 ? match.captured(2) : match.captured(1);
    }
    if (name.isEmpty()) {
        name = replyUrl.path(QUrl::FullyDecoded).split(QLatin1Char('/')).last();
    }
    // The name comes from the server: only its last component is used, and a
    // name that is no plain file name is replaced.
    name = name.split(QRegularExpression(QStringLiteral("[/\\\\]"))).last();
    // After the split above, a name such as "..\x\p" keeps only "p", so no separator or parent
    // step survives into the path.
    const bool hasControl =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    // The fallback keeps the protocol extension when the name ends with it, otherwise the assay
    // one, so "report.pdf" becomes "downloaded" followed by the assay extension.
    const QString suffix = name.endsWith(PersistenceHandler::FILE_EXT_PROTOCOL)
                               ? PersistenceHandler::FILE_EXT_PROTOCOL
                               : PersistenceHandler::FILE_EXT_ASSAY;
    const bool plain =
        !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !hasControl;
    const bool workspaceFile = name.endsWith(PersistenceHandler::FILE_EXT_ASSAY) ||
                               name.endsWith(PersistenceHandler::FILE_EXT_PROTOCOL);
    if (!plain || !workspaceFile) {
        return QStringLiteral("downloaded") + suffix;
    }
    return name;
}

// Starts one GET whose body streams into a scratch file in the download's own folder. Every path,
// the early failure included, ends in the finished handler, which settles the promise.
void WorkspaceControllerPrivate::startDownload(
    const QUrl& url, QSharedPointer<std::promise<WorkspaceController::LoadResult>> promise,
    QSharedPointer<QString> detail, std::function<bool()> mayApply)
{
    auto* manager = new QNetworkAccessManager(q);
    QNetworkRequest request(url);
    // Redirects are followed only to an equally or more secure scheme; anything
    // else ends as a network error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The transfer time-out ends a download that stays silent; the bound on the whole download is
    // set further down.
    request.setTransferTimeout(static_cast<int>(downloadTimeout.count()));
    const auto download = QSharedPointer<Download>::create();
    download->mayApply = std::move(mayApply);
    // The handler settles the promise, makes sure a workspace exists afterwards, and schedules
    // both the reply and this download's own manager for deletion.
    QObject::connect(manager, &QNetworkAccessManager::finished, q,
                     [this, manager, promise, detail, download](QNetworkReply* reply) {
                         finishDownload(reply, promise, detail.data(), *download);
                         if (!workspace) {
                             q->createNewWorkspace();
                         }
                         reply->deleteLater();
                         manager->deleteLater();
                     });
    qCInfo(LogCApp).noquote() << "Downloading" << loggableUrl(url);
    QNetworkReply* reply = manager->get(request);
    // The body goes to the file as it comes: what the reply holds in memory stays small.
    reply->setReadBufferSize(1024 * 1024);
    if (download->folder->isValid()) {
        download->body = std::make_unique<qel::persistence::FileOutput>(
            QDir(download->folder->path()).filePath(QStringLiteral("download.part")),
            qel::persistence::FileOutput::Create, qel::persistence::FileOutput::Scratch);
    }
    // When no scratch file can be opened the reply is aborted at once, so the finished handler
    // reports a write failure through openDownloaded.
    if (!download->body || !download->body->open()) {
        download->cutShort = download->body ? download->body->error()
                                            : qel::persistence::errorText(qel::persistence::ErrorIoWrite);
        download->writeFailed = true;
        reply->abort();
        return;
    }
    // Registered so that withdrawUnwantedDownloads can reach running replies; the weak reference
    // keeps this list from holding the download alive.
    downloads.append({reply, download.toWeakRef()});
    // By the time the reply says it is destroyed, its guard reads null.
    QObject::connect(reply, &QObject::destroyed, q, [this] {
        downloads.erase(std::remove_if(downloads.begin(), downloads.end(),
                                       [](const auto& running) { return running.first.isNull(); }),
                        downloads.end());
    });
    const qint64 maximum = downloadMaximumBytes;
    // A declared Content-Length above the maximum aborts before any body is read; a reason already
    // set is kept, so the first cause is the one reported.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, download, maximum] {
        bool declared = false;
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared) > maximum && declared &&
            download->cutShort.isEmpty()) {
            download->cutShort = qel::persistence::errorText(qel::persistence::ErrorTooLarge);
            reply->abort();
        }
    });
    // Each readyRead drains the reply into the scratch file through takeDownloaded.
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [this, reply, download] { takeDownloaded(reply, *download); });
    // A server that trickles its body keeps clear of the silence time-out: the whole
    // download has its own bound. The timer goes with the reply, and what it holds with it.
    const auto duration = downloadDuration;
    auto* bound = new QTimer(reply);
    bound->setSingleShot(true);
    // The message gives the bound in seconds, for example 90 for a 90 s duration; a download
    // already cut short keeps its first reason.
    QObject::connect(bound, &QTimer::timeout, reply, [reply, held = download.toWeakRef(), duration] {
        const auto download = held.toStrongRef();
        if (download && download->cutShort.isEmpty()) {
            download->cutShort =
                translatedText("message-dialog-text-download-too-slow",
                               "The download did not finish within %1 seconds.")
                    .arg(std::chrono::duration_cast<std::chrono::duration<double>>(duration).count());
            reply->abort();
        }
    });
    bound->start(duration);
}

// Aborts each running download whose mayApply now answers false; downloads without a check,
// already withdrawn, or whose reply or download is gone are skipped.
void WorkspaceController::withdrawUnwantedDownloads()
{
    // Ending one finishes it at once: walk a copy.
    const auto running = d->downloads;
    for (const auto& [reply, held] : running) {
        const auto download = held.toStrongRef();
        if (!reply || !download || download->withdrawn || !download->mayApply || download->mayApply()) {
            continue;
        }
        qCInfo(LogCApp).noquote() << "Download of" << WorkspaceControllerPrivate::loggableUrl(reply->url())
                                  << "is no longer wanted; it is ended.";
        // Set before the abort so that openDownloaded answers Withdrawn and takeDownloaded writes
        // nothing more.
        download->withdrawn = true;
        reply->abort();
    }
}

// Appends what the reply holds to the scratch file and returns true only when all of it was
// written; once a reason is set or the download is withdrawn, nothing more is written.
bool WorkspaceControllerPrivate::takeDownloaded(QNetworkReply* reply, Download& download)
{
    if (!download.cutShort.isEmpty() || download.withdrawn) {
        return false;
    }
    const QByteArray chunk = reply->readAll();
    // The count grows before the check, so a chunk that crosses the limit is not written: with 9.5
    // MB received, a 10 MB maximum and a 1 MB chunk, 10.5 MB exceeds it.
    download.received += chunk.size();
    if (download.received > downloadMaximumBytes) {
        download.cutShort = qel::persistence::errorText(qel::persistence::ErrorTooLarge);
    } else if (download.body->write(chunk) != chunk.size()) {
        download.cutShort = download.body->error();
        download.writeFailed = true;
    } else {
        return true;
    }
    reply->abort();
    return false;
}

// The scratch file and folder are dealt with before the promise is settled, so the waiter is
// answered only after that cleanup.
void WorkspaceControllerPrivate::finishDownload(
    QNetworkReply* reply, const QSharedPointer<std::promise<WorkspaceController::LoadResult>>& promise,
    QString* detail, Download& download)
{
    const WorkspaceController::LoadResult result = openDownloaded(reply, detail, download);
    // Whatever the outcome, nothing of the download stays on disk once the load has answered.
    if (download.body) {
        download.body->cancel();
    }
    download.folder->remove();
    promise->set_value(result);
}

// Turns a finished reply into a load result. The checks go in order: withdrawn, network or
// redirect failure, a reason set while reading, no longer wanted, the file name and rename, then
// the load itself.
WorkspaceController::LoadResult
WorkspaceControllerPrivate::openDownloaded(QNetworkReply* reply, QString* detail, Download& download)
{
    if (download.withdrawn) {
        return WorkspaceController::Withdrawn;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 3xx status that reaches here was not followed under the redirect policy and counts as a
    // failure.
    const bool failed = reply->error() != QNetworkReply::NoError || (status >= 300 && status < 400);
    // The last bytes still held by the reply are drained first; finish is called only when that
    // drain wrote them.
    if (!failed && takeDownloaded(reply, download) && !download.body->finish()) {
        // The last part of the body reached the disk only now, or not at all.
        download.cutShort = download.body->error();
        download.writeFailed = true;
    }
    if (failed || !download.cutShort.isEmpty()) {
        QString reason = download.cutShort;
        if (reason.isEmpty()) {
            // Without a stored reason the network's error text is used, otherwise the status,
            // giving for example "Redirection (HTTP 301) not followed.".
            reason = reply->error() != QNetworkReply::NoError
                         ? reply->errorString()
                         : QStringLiteral("Redirection (HTTP %1) not followed.").arg(status);
        }
        qCInfo(LogCApp).noquote() << "Download ended after" << download.received << "bytes";
        q->emitLoadFailedMessage(loggableUrl(reply->url()), reason);
        if (detail) {
            *detail = reason;
        }
        // writeFailed separates trouble with the local disk from network failures in the result.
        return download.writeFailed ? WorkspaceController::WriteFailed : WorkspaceController::NetworkError;
    }
    if (download.mayApply && !download.mayApply()) {
        qCInfo(LogCApp).noquote() << "Download of" << loggableUrl(reply->url())
                                  << "is no longer wanted; it is not opened.";
        return WorkspaceController::Withdrawn;
    }
    const QString name =
        downloadFileName(reply->header(QNetworkRequest::ContentDispositionHeader).toString(), reply->url());
    const QString path = QDir(download.folder->path()).filePath(name);
    // The renamed file must sit directly in the download folder; a name resolving anywhere else,
    // or a failed rename, is reported as a write error.
    if (QFileInfo(path).absolutePath() != QFileInfo(download.folder->path()).absoluteFilePath() ||
        !QFile::rename(download.body->path(), path)) {
        const QString reason = qel::persistence::errorText(qel::persistence::ErrorIoWrite);
        q->emitLoadFailedMessage(loggableUrl(reply->url()), reason);
        if (detail) {
            *detail = reason;
        }
        return WorkspaceController::WriteFailed;
    }
    const WorkspaceController::LoadResult result = q->loadLocalFile(path, detail);
    if (result == WorkspaceController::Ok || result == WorkspaceController::Incomplete) {
        // The temporary file is gone once the download ends: saving must ask for a place.
        q->setFilename(QString());
    }
    return result;
}

// Writes a diagnostics report of the current reader to a text file and opens it; with no
// workspace, no current reader or a non-local URL the call returns without any message.
void WorkspaceController::runDiagnostics(const QUrl& url)
{
    if (!d->workspace || !d->workspace->currentDevice() || !url.isLocalFile()) {
        return;
    }
    QString path = url.toLocalFile();
    if (!path.endsWith(QLatin1String(".txt"))) {
        path += QLatin1String(".txt");
    }
    struct Run
    {
        QSharedPointer<qel::persistence::FileOutput> file;
        QSharedPointer<Device> device;
    };
    const QPointer<WorkspaceController> self(this);
    // The dialog is emitted only while the controller still exists, since the run may end after it
    // is gone.
    const auto failed = [self](const QString& reason) {
        if (self) {
            emit self->messageProduced(
                translatedText("message-dialog-title-device-diagnostic-export-failed", "Error saving file"),
                translatedText("message-dialog-text-device-diagnostic-export-failed",
                               "The device diagnostic file could not be generated.") +
                    QLatin1Char('\n') + reason,
                2);
        }
    };
    // The run is shared by the callbacks below; dropping its file marks it as ended.
    auto run = QSharedPointer<Run>::create();
    run->file = QSharedPointer<qel::persistence::FileOutput>::create(path);
    if (!run->file->open()) {
        failed(run->file->error());
        return;
    }
    // The header uses CRLF line ends and 96-character rules, as does the failure block written in
    // finish.
    const QByteArray crlf("\r\n");
    const QByteArray doubleRule = QByteArray(96, '=') + crlf;
    QByteArray header = doubleRule + "Device Diagnostic Report" + crlf + QByteArray(96, '-') + crlf;
    header += "Generated:   " + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + crlf;
    header +=
        "Application: " +
        (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion())
            .toLatin1() +
        crlf;
    header += "Driver:      " + qel::devices::version().toLatin1() + crlf;
    header += doubleRule + crlf;
    run->file->write(header);

    // The reader is taken off the workspace for the run and handed back in finish.
    run->device = d->workspace->currentDevice();
    d->workspace->setCurrentDevice({});

    // Ends the run once: on the device's answer or, when it never answers, on
    // the time-out, so the reader is never left detached.
    auto finish = [self, run, failed](bool ok, bool timedOut) {
        // A null file means the run already ended, so a late answer or time-out does nothing.
        if (!run->file) {
            return;
        }
        // The error is read before the reader goes back to the workspace: whoever
        // takes it up there may clear it.
        const auto device = run->device;
        const QByteArray report = device->descriptor(Device::DF_Diagnostics).toByteArray();
        const int errorCode = device->errorCode();
        const QString errorTrId = device->errorTrId();
        const QString additionalTrId = device->errorAdditionalInfoTrId();
        // Handed back only while the controller and its workspace still exist.
        if (self && self->d->workspace) {
            self->d->workspace->setCurrentDevice(device);
        }
        if (run->file->isOpen()) {
            run->file->write(report);
            // On failure the report is followed by the reader's error, its code in hex: 255 is
            // written as 0xff.
            if (!ok) {
                QByteArray failure = "\r\n" + QByteArray(96, '=') + "\r\n";
                failure += "An error occurred while collecting the device diagnostics report.\r\n";
                failure += "Code:                  0x" + QByteArray::number(errorCode, 16) + "\r\n";
                failure += "Error TrId:            " + errorTrId.toLatin1() + "\r\n";
                failure += "Additional Error TrId: " + additionalTrId.toLatin1();
                run->file->write(failure);
            }
            // Only a file that finished writing is opened with the system's default application;
            // otherwise the error goes to a dialog.
            if (run->file->finish()) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(run->file->path()));
            } else {
                failed(run->file->error());
            }
        }
        // Resetting the file destroys the context object, which cuts the connection to the reader
        // and cancels the pending time-out.
        run->file.reset();
        if (ok) {
            // The logged copy stops at the first NUL byte, if there is one.
            const int end = report.indexOf('\0');
            qCInfo(LogCApp).noquote() << "\n============= DEVICE DIAGNOSTIC REPORT =============\n" +
                                             QString::fromLatin1(end < 0 ? report : report.left(end)) +
                                             "============= DEVICE DIAGNOSTIC REPORT =============";
        } else if (timedOut) {
            qCWarning(LogCApp) << "Failed to retrieve device diagnostics report: the device did not answer.";
        } else {
            qCWarning(LogCApp) << "Failed to retrieve device diagnostics report.";
        }
    };
    // Held by the connection to the reader's answer alone, which goes with the file when the
    // run ends. A single-shot's functor lives until it fires, whatever its context: the
    // time-out holds the run only weakly, so that an ended run lets the reader go at once.
    const auto ending = std::make_shared<std::function<void(bool, bool)>>(finish);
    QObject* context = run->file.data();
    connect(run->device.data(), &Device::executed, context,
            [ending](Device::DeviceFeature feature, bool ok, const QVariant&) {
                if (feature == Device::DF_Diagnostics) {
                    (*ending)(ok, false);
                }
            });
    // On the time-out finish runs with ok false and timedOut true, unless the run has already
    // ended.
    QTimer::singleShot(d->diagnosticsTimeout, context,
                       [weak = std::weak_ptr<std::function<void(bool, bool)>>(ending)] {
                           if (const auto end = weak.lock()) {
                               (*end)(false, true);
                           }
                       });
    // The request goes out only after both connections exist, so even an answer given during
    // execute reaches finish.
    run->device->execute(Device::DF_Diagnostics);
}
