/*
 * Checks a JSON feed over HTTPS for a newer application version and, on execute(), opens the
 * feed's download page through a replaceable opener. refresh() starts a single request, and
 * handleFeed reads the "version" and "downloadPage" keys, compares the published version with the
 * running one and sets the status through the base's setStatus. The running version is the one set
 * explicitly, else the application's version string read at check time. execute() acts only in
 * UpdateAvailable and reports a failed opening through executeFailed.
 */
#include "feedupdater.h"

#include "feedversion.h"
#include "logging.h"
#include "translation.h"
#include "updaterequest.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QSettings>
#include <QSslConfiguration>

FeedUpdater::FeedUpdater(QObject* parent)
    : AbstractUpdater(parent)
    , m_opener([](QUrl const& url) { return QDesktopServices::openUrl(url); })
{
}

FeedUpdater::~FeedUpdater()
{
    // An unfinished check is aborted with its owner.
    if (m_reply)
        m_reply->abort();
}

QUrl FeedUpdater::feedUrl() const
{
    // The explicit address wins; otherwise the settings value is read on every call, falling back
    // to DefaultFeedUrl.
    if (m_feedUrl.isValid())
        return m_feedUrl;
    return QUrl(QSettings().value(QLatin1String(SettingsKey), QLatin1String(DefaultFeedUrl)).toString());
}

void FeedUpdater::setFeedUrl(QUrl const& url)
{
    m_feedUrl = url;
}

void FeedUpdater::setSslConfiguration(QSslConfiguration const& configuration)
{
    m_sslConfiguration = std::make_unique<QSslConfiguration>(configuration);
}

void FeedUpdater::setTransferTimeout(int milliseconds)
{
    m_transferTimeout = milliseconds;
}

void FeedUpdater::setCheckTimeout(int milliseconds)
{
    m_checkTimeout = milliseconds;
}

void FeedUpdater::setCurrentVersion(QVersionNumber const& version)
{
    m_currentVersion = version;
}

QVersionNumber FeedUpdater::currentVersion() const
{
    if (!m_currentVersion.isNull())
        return m_currentVersion;
    // The program sets its version as "v<number> (<commit>)", after this
    // object is made: it is read when a check needs it.
    QString text = QCoreApplication::applicationVersion().trimmed();
    // "v1.4.2" becomes "1.4.2". fromString stops at the first non-numeric part, so "1.4.2 (abc)"
    // still yields 1.4.2.
    if (text.startsWith(QLatin1Char('v')))
        text.remove(0, 1);
    return QVersionNumber::fromString(text);
}

FeedVersion FeedUpdater::runningVersion() const
{
    if (!m_currentVersion.isNull())
        return FeedVersion(m_currentVersion);
    // "v<version> (<commit>)": the version is what comes before the blank.
    QString const text = QCoreApplication::applicationVersion().trimmed();
    // The first blank-separated word goes to FeedVersion::fromString. When that yields none, a
    // default FeedVersion is returned, which handleFeed rejects if it is null.
    return FeedVersion::fromString(text.section(QLatin1Char(' '), 0, 0)).value_or(FeedVersion());
}

void FeedUpdater::setUrlOpener(UrlOpener opener)
{
    m_opener = std::move(opener);
}

void FeedUpdater::refresh(bool silent)
{
    // A second call while a check runs is ignored, whatever its silent flag.
    if (m_reply) {
        qCInfo(LogCApp) << "A software update check is already running.";
        return;
    }
    QUrl const url = feedUrl();
    qCInfo(LogCApp) << "Checking for software updates, silent:" << silent;
    // A non-HTTPS feed fails at once; no request is sent and the status never passes
    // CheckInProgress.
    if (!updaterequest::isHttps(url)) {
        qCWarning(LogCApp) << "The software update feed is not an HTTPS address:" << url.toString();
        setStatus(SoftwareUpdateHandler::Error);
        return;
    }
    setStatus(SoftwareUpdateHandler::CheckInProgress);
    QNetworkReply* reply = updaterequest::get(m_manager, url, m_sslConfiguration.get(), m_transferTimeout,
                                              m_checkTimeout, MaximumFeedBytes);
    m_reply = reply;
    // m_reply is cleared before handleFeed, so a new refresh() may start from within a status
    // listener.
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        reply->deleteLater();
        m_reply = nullptr;
        handleFeed(reply);
    });
}

void FeedUpdater::handleFeed(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(LogCApp).noquote() << "Cannot reach update server:" << updaterequest::errorText(reply);
        setStatus(SoftwareUpdateHandler::Error);
        return;
    }
    // An unparsable body gives an empty object, so it fails at the readability check below rather
    // than at a separate parse test.
    QJsonObject const feed = QJsonDocument::fromJson(reply->readAll()).object();
    std::optional<FeedVersion> const published =
        FeedVersion::fromString(feed.value(QLatin1String("version")).toString());
    QUrl const page(feed.value(QLatin1String("downloadPage")).toString(), QUrl::StrictMode);
    // Only a web page is opened: the feed is outside input.
    if (!published || !updaterequest::isHttps(page)) {
        qCWarning(LogCApp) << "The software update feed is not readable.";
        setStatus(SoftwareUpdateHandler::Error);
        return;
    }
    FeedVersion const running = runningVersion();
    // Without a known running version no comparison is possible, and the check ends in Error.
    if (running.isNull()) {
        qCWarning(LogCApp).noquote() << "The running version is not known:"
                                     << QCoreApplication::applicationVersion();
        setStatus(SoftwareUpdateHandler::Error);
        return;
    }
    // The page is stored only after the feed and the running version were both accepted, so
    // execute() opens only a checked HTTPS page.
    m_downloadPage = page;
    bool const newer = *published > running;
    qCInfo(LogCApp).noquote() << "Published version" << published->toString() << "running"
                              << running.toString()
                              << (newer ? "- an update is available." : "- up to date.");
    setStatus(newer ? SoftwareUpdateHandler::UpdateAvailable : SoftwareUpdateHandler::NoUpdateAvailable);
}

void FeedUpdater::execute()
{
    // Works only after a check found a newer version and while an opener is set.
    if (status() != SoftwareUpdateHandler::UpdateAvailable || !m_opener)
        return;
    // Only a false return from the opener counts as a failure; the message gives the page's
    // address for the user to open by hand.
    if (!m_opener(m_downloadPage)) {
        qCWarning(LogCApp) << "Failed to execute update.";
        emit executeFailed(
            translatedText("update-install-failed",
                           "The download page could not be opened. Please open %1 in a web browser.")
                .arg(m_downloadPage.toString()));
    }
}
