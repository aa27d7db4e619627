#pragma once

#include "abstractupdater.h"
#include "feedversion.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>
#include <QVersionNumber>

#include <functional>
#include <memory>

class QNetworkReply;
class QSslConfiguration;

// The application's updater where no platform framework installs updates: it
// reads a small JSON feed over HTTPS ({"version": "1.4.0", "downloadPage":
// "https://..."}), compares the published version with the running one and
// opens the download page on request. The feed's address is the settings key
// "softwareUpdateFeedUrl".
class FeedUpdater : public AbstractUpdater
{
    Q_OBJECT

public:
    static constexpr char const* SettingsKey = "softwareUpdateFeedUrl";
    static constexpr char const* DefaultFeedUrl = "https://updates.zelvat.example/app/linux/feed.json";
    static constexpr qint64 MaximumFeedBytes = 64 * 1024;
    using UrlOpener = std::function<bool(QUrl const&)>;

    explicit FeedUpdater(QObject* parent = nullptr);
    ~FeedUpdater() override;

    // The address set here, else the settings' value, else the default.
    QUrl feedUrl() const;
    void setFeedUrl(QUrl const& url);
    void setSslConfiguration(QSslConfiguration const& configuration);
    // How long the feed may go without data, and how long the whole check may
    // take, before it fails.
    void setTransferTimeout(int milliseconds);
    void setCheckTimeout(int milliseconds);
    // The running version: the one set here, else the number in the
    // application's version text ("v2025.04.0 (ebf7201)") at the time of asking.
    void setCurrentVersion(QVersionNumber const& version);
    QVersionNumber currentVersion() const;
    // How the download page is opened (the desktop's browser unless set).
    void setUrlOpener(UrlOpener opener);
    QUrl downloadPage() const { return m_downloadPage; }

public slots:
    void refresh(bool silent) override;
    void execute() override;

private:
    void handleFeed(QNetworkReply* reply);
    // The running version with its pre-release label; null when unknown.
    FeedVersion runningVersion() const;

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QUrl m_feedUrl;
    std::unique_ptr<QSslConfiguration> m_sslConfiguration;
    int m_transferTimeout = 30000;
    int m_checkTimeout = 60000;
    QVersionNumber m_currentVersion;
    UrlOpener m_opener;
    QUrl m_downloadPage;
};
