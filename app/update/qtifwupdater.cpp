/*
 * Drives an update through an external maintenance tool in two stages: refresh first requests the
 * repository's address, and only a successful answer makes startCheck run the tool with
 * "--checkupdates" under a single-shot time bound, whose result becomes the status. m_reply and
 * the process's state together keep a second check from starting while either stage runs. execute
 * starts the tool detached with the update script and then ends the application through the
 * quitter.
 */
#include "qtifwupdater.h"

#include "logging.h"
#include "updaterequest.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>

namespace {
// The repository's answer is only a sign of life; a larger one is not read.
constexpr qint64 MaximumRepositoryBytes = 4 * 1024 * 1024;

#ifdef Q_OS_WIN
char const* const ToolName = "/../maintenancetool.exe";
#else
char const* const ToolName = "/../maintenancetool";
#endif
} // namespace

QtIfwUpdater::QtIfwUpdater(QObject* parent)
    : AbstractUpdater(parent)
    , m_quitter([]() { QCoreApplication::quit(); })
{
    // Merged channels let handleCheckFinished log the tool's output and its errors with one
    // readAll.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &QtIfwUpdater::handleCheckFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &QtIfwUpdater::handleCheckError);
    m_checkBound.setSingleShot(true);
    // A killed process ends abnormally, so handleCheckFinished then reports Error.
    connect(&m_checkBound, &QTimer::timeout, this, [this]() {
        qCWarning(LogCApp) << "The maintenance tool did not finish its update check within"
                           << m_checkTimeout / 1000.0 << "s; it is stopped.";
        m_process.kill();
    });
}

// Disconnecting first keeps the signals that kill and abort raise from reaching the handlers of an
// updater being destroyed.
QtIfwUpdater::~QtIfwUpdater()
{
    // A check still running ends with the updater, quietly.
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waiting keeps the QProcess from being destroyed while its process still runs.
        m_process.waitForFinished();
    }
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    // m_manager is null when no request runs, so only a live manager is deleted.
    delete m_manager;
}

QUrl QtIfwUpdater::repositoryUrl() const
{
    // A default QUrl is invalid, so an address that was never set falls back to the settings.
    if (m_repositoryUrl.isValid())
        return m_repositoryUrl;
    return QUrl(
        QSettings().value(QLatin1String(SettingsKey), QLatin1String(DefaultRepositoryUrl)).toString());
}

void QtIfwUpdater::setRepositoryUrl(QUrl const& url)
{
    m_repositoryUrl = url;
}

QString QtIfwUpdater::toolPath() const
{
    if (!m_toolPath.isEmpty())
        return m_toolPath;
    // The tool lies one folder above the application's: for an application in "<install>/bin" this
    // gives "<install>/bin/../maintenancetool".
    return QCoreApplication::applicationDirPath() + QLatin1String(ToolName);
}

void QtIfwUpdater::setToolPath(QString const& path)
{
    m_toolPath = path;
}

QString QtIfwUpdater::updateScriptPath() const
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../noninteractiveupdate.qs");
}

void QtIfwUpdater::setRepositoryTimeout(int milliseconds)
{
    m_repositoryTimeout = milliseconds;
}

void QtIfwUpdater::setCheckTimeout(int milliseconds)
{
    m_checkTimeout = milliseconds;
}

void QtIfwUpdater::setQuitter(Quitter quitter)
{
    m_quitter = std::move(quitter);
}

void QtIfwUpdater::refresh(bool silent)
{
    Q_UNUSED(silent)
    // The repository's answer starts the tool: a second check meanwhile
    // would start it twice.
    if (m_process.state() != QProcess::NotRunning || m_reply) {
        qCInfo(LogCApp) << "A software update check is already running.";
        return;
    }
    setStatus(SoftwareUpdateHandler::CheckInProgress);
    qCInfo(LogCApp) << "Checking for network connectivity...";
    // One manager per check, parented to the updater. No TLS configuration is passed, so
    // updaterequest chooses it, and the repository timeout bounds both the silence and the whole
    // request.
    m_manager = new QNetworkAccessManager(this);
    QNetworkReply* const reply = updaterequest::get(*m_manager, repositoryUrl(), nullptr, m_repositoryTimeout,
                                                    m_repositoryTimeout, MaximumRepositoryBytes);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply]() { handleRepository(reply); });
}

void QtIfwUpdater::handleRepository(QNetworkReply* reply)
{
    // The reply and its manager are deleted later, not now, because this runs inside the reply's
    // finished signal. Clearing m_reply lets a new refresh through after an error; after success
    // the running process guards instead.
    reply->deleteLater();
    m_reply = nullptr;
    if (m_manager) {
        m_manager->deleteLater();
        m_manager = nullptr;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(LogCApp).noquote() << "Cannot reach update server:" << updaterequest::errorText(reply);
        setStatus(SoftwareUpdateHandler::Error);
        return;
    }
    qCInfo(LogCApp) << "Update repository is reachable.";
    startCheck();
}

void QtIfwUpdater::startCheck()
{
    qCInfo(LogCApp) << "Starting update checking process...";
    // The bound starts before the process so that a failed start, handled in handleCheckError,
    // finds it running and stops it.
    m_checkBound.start(m_checkTimeout);
    m_process.start(toolPath(), {QStringLiteral("--checkupdates")});
}

void QtIfwUpdater::handleCheckFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    m_checkBound.stop();
    qCDebug(LogCApp).noquote() << "Update checking finished:" << QString::fromLocal8Bit(m_process.readAll());
    if (exitStatus != QProcess::NormalExit) {
        setStatus(SoftwareUpdateHandler::Error);
    } else {
        // The tool exits with 0 when it finds an update, so any other normal exit code means none.
        setStatus(exitCode == 0 ? SoftwareUpdateHandler::UpdateAvailable
                                : SoftwareUpdateHandler::NoUpdateAvailable);
    }
}

void QtIfwUpdater::handleCheckError(QProcess::ProcessError error)
{
    // Only a failed start stops the bound here: Qt emits no finished signal then, while after
    // other errors the process either finishes or is killed by the bound.
    if (error == QProcess::FailedToStart)
        m_checkBound.stop();
    qCWarning(LogCApp).noquote() << "Failed to check for update:"
                                 << QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(error)
                                 << m_process.errorString();
    setStatus(SoftwareUpdateHandler::Error);
}

void QtIfwUpdater::execute()
{
    QStringList const arguments{QStringLiteral("--updater"), QStringLiteral("--script"), updateScriptPath()};
    // When the tool cannot start, the application keeps running and the status stays as it was.
    if (!QProcess::startDetached(toolPath(), arguments)) {
        qCWarning(LogCApp) << "Failed to execute update.";
        return;
    }
    qCInfo(LogCApp) << "Shutting application down for update.";
    // A null quitter leaves the application running after the tool has started.
    if (m_quitter)
        m_quitter();
}
