// The controller's work besides documents: downloads, the reader, the view
// switches carried between workspaces, remote control, the manual, the log
// export, the diagnostics report and the image provider.
#include "workspacecontroller.h"

#include "devices/devicebroker.h"
#include "devices/devices.h"
#include "evaluation/evaluation.h"
#include "logging.h"
#include "ostrelcontext.h"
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
#include <algorithm>

using qel::devices::Device;
using qel::devices::DeviceBroker;
using qel::devices::DeviceInfo;

namespace {
const QString KeyWorkflowVisible = QStringLiteral("workflowVisible");
const QString KeyEvaluationVisible = QStringLiteral("evaluationVisible_v2");
const QString KeyEvaluationVisibleOld = QStringLiteral("evaluationVisible");
const QUrl ManualUrl(QStringLiteral("https://www.zelvat.example/support/kelvor-96/manual"));
constexpr int PollInterval = 2000;
// How long one pass may spend opening readers before it lets the event loop run.
constexpr qint64 PollBudget = 200;
} // namespace

WorkspaceControllerPrivate::WorkspaceControllerPrivate(WorkspaceController* q)
    : q(q)
{
    pollTimer.setInterval(PollInterval);
    pollTimer.setSingleShot(true);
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
    delete silaConnector;
}

QString WorkspaceControllerPrivate::loggableUrl(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

void WorkspaceControllerPrivate::startRemoteControl()
{
    const QCommandLineParser* cli = OstrelContext::instance()->cli();
    remoteApi = QSharedPointer<RemoteApi>::create(q);
    SilaApiConnector::Config config;
    config.ip = cli->isSet(QStringLiteral("sila-ip")) ? cli->value(QStringLiteral("sila-ip"))
                                                      : QStringLiteral("127.0.0.1");
    config.port = cli->isSet(QStringLiteral("sila-port")) ? cli->value(QStringLiteral("sila-port"))
                                                          : QStringLiteral("50051");
    config.insecure = cli->isSet(QStringLiteral("sila-insecure"));
    config.caCert = cli->value(QStringLiteral("sila-ca-cert"));
    config.cert = cli->value(QStringLiteral("sila-cert"));
    config.key = cli->value(QStringLiteral("sila-key"));
    config.outCert = cli->value(QStringLiteral("sila-out-cert"));
    config.uuid = QUuid(cli->value(QStringLiteral("sila-uuid")));
    delete silaConnector;
    silaConnector = new SilaApiConnector(remoteApi, config);
}

namespace {
QString heldBackKey(const DeviceInfo& info)
{
    return info.driver() + QLatin1Char('|') + info.location();
}

bool isKelvor96(const DeviceInfo& info)
{
    return info.driver().startsWith(QLatin1String("com.zelvat.kelvor96"));
}
} // namespace

void WorkspaceControllerPrivate::pollDevice()
{
    if (!workspace) {
        return;
    }
    if (const auto current = workspace->currentDevice(); current && !current->isOpen()) {
        workspace->setCurrentDevice({});
    }
    const auto inTrial = [this](const QString& key) {
        return std::any_of(trials.cbegin(), trials.cend(),
                           [&key](const Trial& trial) { return trial.key == key; });
    };
    const auto pending = [this](const QString& key) {
        return std::any_of(pendingCandidates.cbegin(), pendingCandidates.cend(),
                           [&key](const DeviceInfo& info) { return heldBackKey(info) == key; });
    };
    // A pass through many readers takes long (those that failed before come
    // in a pass of their own); a reader that appears meanwhile does not wait
    // for its end.
    const bool relisting = !pendingCandidates.isEmpty() && sinceListing.hasExpired(PollInterval);
    if (pendingCandidates.isEmpty() || relisting) {
        const QList<DeviceInfo> listing = DeviceBroker::availableDevices();
        sinceListing.start();
        // Readers never tried and readers that failed nothing of their own, in
        // the listing's order, those that started up before first; readers
        // that failed on their own, apart.
        QList<DeviceInfo> fresh;
        QList<DeviceInfo> due;
        int returningServed = 0;
        for (const DeviceInfo& info : listing) {
            const QString key = heldBackKey(info);
            if (inTrial(key) || pending(key)) {
                continue;
            }
            const auto held = heldBack.constFind(key);
            if (held == heldBack.constEnd()) {
                fresh << info;
            } else if (!held->retry.hasExpired()) {
                continue;
            } else if (held->startedUp) {
                fresh.insert(returningServed++, info);
            } else if (held->returnsEarly()) {
                fresh << info;
            } else {
                due << info;
            }
        }
        // A failure long past is forgotten.
        const qint64 now = QDeadlineTimer::current().deadline();
        for (auto it = heldBack.begin(); it != heldBack.end();) {
            it = now - it->retry.deadline() > heldBackPeriod.count() ? heldBack.erase(it) : std::next(it);
        }
        if (relisting) {
            pendingCandidates = fresh + pendingCandidates;
        } else {
            // Readers that failed come in a pass of their own, after every
            // other reader has had its turn.
            pendingCandidates = fresh.isEmpty() && trials.isEmpty() ? due : fresh;
        }
    }
    // Readers that answer something and then never finish their start-up do
    // not keep the places of those waiting.
    makeRoomForWaitingReaders();
    // Many discovered readers are tried over several passes, so that the event
    // loop (and with it a request to quit) is never held up for long.
    QElapsedTimer spent;
    spent.start();
    while (!pendingCandidates.isEmpty() && spent.elapsed() < PollBudget && trials.size() < maximumTrials) {
        const DeviceInfo info = pendingCandidates.takeFirst();
        if (!isKelvor96(info)) {
            qCInfo(LogCApp) << "Incompatible device:" << info;
            continue;
        }
        if (inTrial(heldBackKey(info))) {
            continue;
        }
        qCInfo(LogCApp) << "Attempting to open device" << info;
        QSharedPointer<Device> candidate(DeviceBroker::createDevice(info, false));
        if (!candidate || !candidate->open()) {
            qCWarning(LogCApp) << "Failed to open device.";
            holdBack(heldBackKey(info));
            continue;
        }
        // A network reader offers its features once it has started up; whether
        // it gets that far shows only later.
        if (info.interface() == DeviceInfo::Network && candidate->availableFeatures().isEmpty()) {
            startTrial(candidate);
            continue;
        }
        bindDevice(candidate);
        return;
    }
    qint64 next = pendingCandidates.isEmpty() || trials.size() >= maximumTrials ? PollInterval : 0;
    // While readers wait, the next trial to reach its bound gives way then,
    // not with the poll after.
    const qint64 nextTrialBound = untilNextTrialBound();
    if (!pendingCandidates.isEmpty() && nextTrialBound >= 0) {
        next = std::min(next, nextTrialBound);
    }
    pollTimer.start(int(next));
}

void WorkspaceControllerPrivate::makeRoomForWaitingReaders()
{
    if (trials.size() < maximumTrials || pendingCandidates.isEmpty()) {
        return;
    }
    int fresh = int(
        std::count_if(pendingCandidates.cbegin(), pendingCandidates.cend(), [this](const DeviceInfo& info) {
            return isKelvor96(info) && !heldBack.contains(heldBackKey(info));
        }));
    // A reader whose start-up was cut short has had its turn: it waits for a
    // place that falls free instead of cutting another reader's turn short.
    int wanted = int(
        std::count_if(pendingCandidates.cbegin(), pendingCandidates.cend(), [this](const DeviceInfo& info) {
            const auto held = heldBack.constFind(heldBackKey(info));
            return held == heldBack.constEnd() || held->startedUp || held->cutShort == 0;
        }));
    // Readers that failed before make room for those never tried, then the
    // oldest trials past their bound; trials are kept in the order they started.
    for (int i = 0; i < trials.size() && fresh > 0;) {
        if (trials.at(i).retried) {
            abandonTrial(i, "makes room for a reader not tried yet", Outcome::Failed);
            --fresh;
            --wanted;
        } else {
            ++i;
        }
    }
    for (int i = 0; i < trials.size() && wanted > 0;) {
        if (trials.at(i).started.hasExpired(trials.at(i).bound)) {
            abandonTrial(i, "did not finish its start-up while other readers wait", Outcome::CutShort);
            --wanted;
        } else {
            ++i;
        }
    }
}

qint64 WorkspaceControllerPrivate::untilNextTrialBound() const
{
    qint64 next = -1;
    for (const Trial& trial : trials) {
        const qint64 left = std::max<qint64>(0, trial.bound - trial.started.elapsed());
        next = next < 0 ? left : std::min(next, left);
    }
    return next;
}

void WorkspaceControllerPrivate::abandonTrial(int index, const char* reason, Outcome outcome)
{
    Trial trial = trials.takeAt(index);
    for (const auto& connection : qAsConst(trial.connections)) {
        QObject::disconnect(connection);
    }
    qCWarning(LogCApp).noquote() << QStringLiteral("The reader at %1 %2; it is tried again later.")
                                        .arg(trial.device->location(), QLatin1String(reason));
    holdBack(trial.key, outcome);
    trial.device->close();
    QTimer::singleShot(0, q, [keep = trial.device] {});
}

void WorkspaceControllerPrivate::startTrial(const QSharedPointer<Device>& device)
{
    Trial trial{device, heldBackKey(device->deviceInfo()), {}, {}, trialStartupBound.count(), false};
    trial.started.start();
    const auto held = heldBack.constFind(trial.key);
    if (held != heldBack.constEnd()) {
        trial.retried = !held->returnsEarly();
        trial.bound <<= std::min(held->cutShort, 2);
    }
    Device* const raw = device.data();
    trial.connections << QObject::connect(raw, &Device::featuresChanged, q, [this, raw] {
        for (const Trial& each : qAsConst(trials)) {
            if (each.device.data() == raw && !raw->availableFeatures().isEmpty() && raw->isOpen()) {
                const QSharedPointer<Device> chosen = each.device;
                bindDevice(chosen);
                return;
            }
        }
    });
    trial.connections << QObject::connect(raw, &Device::openChanged, q, [this, raw](bool open) {
        if (!open) {
            endTrial(raw);
        }
    });
    trials.append(trial);
}

void WorkspaceControllerPrivate::endTrial(Device* device)
{
    for (int i = 0; i < trials.size(); ++i) {
        if (trials.at(i).device.data() != device) {
            continue;
        }
        Trial trial = trials.takeAt(i);
        for (const auto& connection : qAsConst(trial.connections)) {
            QObject::disconnect(connection);
        }
        qCWarning(LogCApp).noquote() << "The reader at" << device->location()
                                     << "closed before it was ready; it is tried again later.";
        holdBack(trial.key);
        // Its own signal is still being delivered: it goes on the next loop turn.
        QTimer::singleShot(0, q, [keep = trial.device] {});
        // A reader waiting for a place takes this one now, not on the next
        // poll; with none waiting the next poll stays when it was.
        if (!pollTimer.isActive() || !pendingCandidates.isEmpty()) {
            pollTimer.start(0);
        }
        return;
    }
}

void WorkspaceControllerPrivate::bindDevice(const QSharedPointer<Device>& device)
{
    // The other readers being tried are let go; the chosen one stays.
    const QList<Trial> others = std::exchange(trials, {});
    for (const Trial& trial : others) {
        for (const auto& connection : trial.connections) {
            QObject::disconnect(connection);
        }
    }
    QTimer::singleShot(0, q, [others] {});
    pendingCandidates.clear();
    pollTimer.stop();
    qCInfo(LogCApp) << "Connected to device.";
    boundKey = heldBackKey(device->deviceInfo());
    boundSince.start();
    QObject::connect(device.data(), &Device::openChanged, q,
                     [this](bool open) { onDeviceOpenChanged(open); });
    workspace->setCurrentDevice(device);
}

void WorkspaceControllerPrivate::onDeviceOpenChanged(bool open)
{
    if (open) {
        return;
    }
    qCWarning(LogCApp) << "Lost connection to current device.";
    pendingCandidates.clear();
    // A reader that served a while starts its count of failures afresh.
    if (boundSince.isValid() && boundSince.elapsed() > heldBackPeriod.count()) {
        heldBack.remove(boundKey);
    }
    if (!boundKey.isEmpty()) {
        holdBack(boundKey, Outcome::Served);
    }
    pollTimer.start(PollInterval);
}

void WorkspaceControllerPrivate::holdBack(const QString& key, Outcome outcome)
{
    HeldBack& held = heldBack[key];
    held.startedUp = held.startedUp || outcome == Outcome::Served;
    held.cutShort = outcome == Outcome::CutShort ? std::min(held.cutShort + 1, 16) : 0;
    held.failures = std::min(held.failures + 1, 16);
    // Giving way to others is no failure of the reader's: its pause does not grow.
    const int doublings = outcome == Outcome::CutShort ? 0 : held.failures - 1;
    const qint64 pause = std::min<qint64>(qint64(PollInterval) << doublings, heldBackPeriod.count());
    held.retry = QDeadlineTimer(pause);
}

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
        settings.remove(KeyEvaluationVisibleOld);
    }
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
    if (!QDesktopServices::openUrl(ManualUrl)) {
        qCWarning(LogCApp) << "Failed request to open user manual.";
    }
}

void WorkspaceController::exportLogFile(const QUrl& url)
{
    QString target = url.toLocalFile();
    if (!target.endsWith(QLatin1String(".zip"))) {
        target += QLatin1String(".zip");
    }
    QTemporaryDir temporary;
    QFile log(logFilePath());
    bool ok = temporary.isValid() &&
              log.copy(QDir(temporary.path()).filePath(QFileInfo(log.fileName()).fileName()));
    ok = ok && ZipHelper(temporary.path()).deflate(target);
    if (ok) {
        return;
    }
    qCWarning(LogCApp) << "Failed to export log file.";
    if (log.error() != QFileDevice::NoError) {
        qCWarning(LogCApp) << log.error() << log.errorString();
    }
    emit messageProduced(
        translatedText("message-dialog-title-log-file-export-failed", "Error saving file"),
        translatedText("message-dialog-text-log-file-export-failed", "The log file could not be exported."),
        2);
}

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
    const bool hasControl =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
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

void WorkspaceControllerPrivate::startDownload(
    const QUrl& url, QSharedPointer<std::promise<WorkspaceController::LoadResult>> promise)
{
    auto* manager = new QNetworkAccessManager(q);
    QNetworkRequest request(url);
    // Redirects are followed only to an equally or more secure scheme; anything
    // else ends as a network error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(downloadTimeout.count()));
    QObject::connect(manager, &QNetworkAccessManager::finished, q,
                     [this, manager, promise](QNetworkReply* reply) {
                         finishDownload(reply, promise);
                         if (!workspace) {
                             q->createNewWorkspace();
                         }
                         reply->deleteLater();
                         manager->deleteLater();
                     });
    qCInfo(LogCApp).noquote() << "Downloading" << loggableUrl(url);
    manager->get(request);
}

void WorkspaceControllerPrivate::finishDownload(
    QNetworkReply* reply, const QSharedPointer<std::promise<WorkspaceController::LoadResult>>& promise)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || (status >= 300 && status < 400)) {
        const QString reason = reply->error() != QNetworkReply::NoError
                                   ? reply->errorString()
                                   : QStringLiteral("Redirection (HTTP %1) not followed.").arg(status);
        q->emitLoadFailedMessage(loggableUrl(reply->url()), reason);
        promise->set_value(WorkspaceController::NetworkError);
        return;
    }
    const QString name =
        downloadFileName(reply->header(QNetworkRequest::ContentDispositionHeader).toString(), reply->url());
    QTemporaryDir temporary;
    const QString path = QDir(temporary.path()).filePath(name);
    if (QFileInfo(path).absolutePath() != QFileInfo(temporary.path()).absoluteFilePath()) {
        q->emitLoadFailedMessage(loggableUrl(reply->url()), QString());
        promise->set_value(WorkspaceController::Invalid);
        return;
    }
    QFile file(path);
    if (temporary.isValid() && file.open(QIODevice::WriteOnly)) {
        file.write(reply->readAll());
        file.close();
    }
    const WorkspaceController::LoadResult result = q->loadLocalFile(path);
    if (result == WorkspaceController::Ok) {
        // The temporary file is gone once this returns: saving must ask for a place.
        q->setFilename(QString());
    }
    promise->set_value(result);
}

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
        QSharedPointer<QFile> file;
        QSharedPointer<Device> device;
    };
    auto run = QSharedPointer<Run>::create();
    run->file = QSharedPointer<QFile>::create(path);
    if (!run->file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        emit messageProduced(
            translatedText("message-dialog-title-device-diagnostic-export-failed", "Error saving file"),
            translatedText("message-dialog-text-device-diagnostic-export-failed",
                           "The device diagnostic file could not be generated."),
            2);
        return;
    }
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

    run->device = d->workspace->currentDevice();
    d->workspace->setCurrentDevice({});

    // Ends the run once: on the device's answer or, when it never answers, on
    // the time-out, so the reader is never left detached.
    const QPointer<WorkspaceController> self(this);
    auto finish = [self, run](bool ok, bool timedOut) {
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
        if (self && self->d->workspace) {
            self->d->workspace->setCurrentDevice(device);
        }
        if (run->file->isOpen()) {
            run->file->write(report);
            if (!ok) {
                QByteArray failure = "\r\n" + QByteArray(96, '=') + "\r\n";
                failure += "An error occurred while collecting the device diagnostics report.\r\n";
                failure += "Code:                  0x" + QByteArray::number(errorCode, 16) + "\r\n";
                failure += "Error TrId:            " + errorTrId.toLatin1() + "\r\n";
                failure += "Additional Error TrId: " + additionalTrId.toLatin1();
                run->file->write(failure);
            }
            run->file->close();
            QDesktopServices::openUrl(QUrl::fromLocalFile(run->file->fileName()));
        }
        run->file.reset();
        if (ok) {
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
    QFile* context = run->file.data();
    connect(run->device.data(), &Device::executed, context,
            [finish](Device::DeviceFeature feature, bool ok, const QVariant&) {
                if (feature == Device::DF_Diagnostics) {
                    finish(ok, false);
                }
            });
    QTimer::singleShot(d->diagnosticsTimeout, context, [finish] { finish(false, true); });
    run->device->execute(Device::DF_Diagnostics);
}
