#pragma once

#include "workspacecontroller.h"

#include "devices/deviceinfo.h"
#include "persistence/fileoutput.h"
#include "persistence/temporaryfolders.h"
#include "workspace/readerjudge.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonValue>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QNetworkReply;
class RemoteApi;
class SilaApiConnector;

class WorkspaceControllerPrivate
{
public:
    explicit WorkspaceControllerPrivate(WorkspaceController* q);
    ~WorkspaceControllerPrivate();

    // Where each reader stands in the search and how long it waits: every
    // rule of the order readers are tried in lives there.
    ReaderJudge judge;
    using Standing = ReaderJudge::Standing;
    using Place = ReaderJudge::Place;
    // Says in the log why the reader waits, once for each reason.
    void logWaiting(const QString& key, const QString& location, const QString& reason);

    void startRemoteControl();
    void pollDevice();
    // A network reader that opened is tried beside the others until it has
    // read its capabilities (bound then) or closes (held back then).
    void startTrial(const QSharedPointer<qel::devices::Device>& device);
    void endTrial(qel::devices::Device* device);
    // While readers wait for a place among the trials, a trial gives up its
    // place when its start-up has taken longer than its bound, or at once when
    // its reader failed before and a reader never tried waits.
    void makeRoomForWaitingReaders();
    // While a reader is bound the listing is still taken now and then: a
    // driver's discovery goes on with it, so that a reader that appears
    // meanwhile is listed, with its standing, once the bound one is lost, and
    // a hung reader costs one failed readout, not two.
    void listWhileBound();
    QSet<QString> foundWhileBound;
    // How long until the next trial reaches its bound (-1: none).
    qint64 untilNextTrialBound() const;
    // How long the reader waits for the trials of readers ahead of it to
    // reach their bound (-1: it need not wait); `ahead` names the one it
    // waits for longest.
    struct Trial;
    qint64 untilMayStart(const QString& key, const Trial** ahead = nullptr) const;
    // A trial cut short by its bound gave way; any other failed.
    void abandonTrial(int index, const char* reason, bool cutShort);
    void bindDevice(const QSharedPointer<qel::devices::Device>& device);
    void onDeviceOpenChanged(qel::devices::Device* device, bool open);
    // Holds back the reader whose loss was noticed on the previous turn of the
    // event loop, once its driver has said why the connection ended.
    void holdBackLostReader(const QString& location);
    void storeApplicationSettings() const;
    void loadApplicationSettings();
    void startDownload(const QUrl& url, QSharedPointer<std::promise<WorkspaceController::LoadResult>> promise,
                       QSharedPointer<QString> detail, std::function<bool()> mayApply);
    // A download in progress: its body goes to a file in a folder of its own as it arrives.
    struct Download
    {
        std::unique_ptr<QTemporaryDir> folder = TemporaryFolders::create();
        // Made once the folder is: the file the body is written to.
        std::unique_ptr<qel::persistence::FileOutput> body;
        qint64 received = 0;
        // Why the download was ended before the server ended it; empty otherwise.
        QString cutShort;
        // It was ended because the body could not be written (a full disk), not by the network.
        bool writeFailed = false;
        std::function<bool()> mayApply;
        // Its caller no longer wants it: it was ended, and what came is not opened.
        bool withdrawn = false;
    };
    // The downloads running, each with its reply (the reply goes when it ends).
    QList<QPair<QPointer<QNetworkReply>, QWeakPointer<Download>>> downloads;
    // Opens what came and removes it, whatever the outcome, before the promise is fulfilled.
    void finishDownload(QNetworkReply* reply,
                        const QSharedPointer<std::promise<WorkspaceController::LoadResult>>& promise,
                        QString* detail, Download& download);
    WorkspaceController::LoadResult openDownloaded(QNetworkReply* reply, QString* detail, Download& download);
    // Takes what has arrived; false (and the download is ended) past the byte bound.
    bool takeDownloaded(QNetworkReply* reply, Download& download);

    // The file name a download is stored under: the Content-Disposition name or
    // the URL's last segment, reduced to a plain workspace file name.
    static QString downloadFileName(const QString& contentDisposition, const QUrl& replyUrl);
    // A URL as it may appear in the log: no user info, no query.
    static QString loggableUrl(const QUrl& url);
    // A file as the user knows it: a local file by its path, anything else by its URL.
    static QString shownName(const QUrl& url);

    static const QRegularExpression DISPOSITION_FILENAME_RX;

    WorkspaceController* const q;
    QSharedPointer<Workspace> workspace;
    QString filename;
    std::optional<std::function<void()>> pendingAction;
    // The user agreed, before the open dialog, to give up the open workspace's
    // unsaved work; any change of it since (a typed edit stored, a readout) and
    // the file chosen asks again. A mark says so by its signal, a setting by
    // differing from its state at the agreement.
    bool openAgreed = false;
    QJsonValue agreedSettings;
    // A readout ran when the user agreed, and was given up with the rest.
    bool agreedReading = false;
    // How often the search looks again while no reader is bound, and the
    // shortest pause before a reader that failed is tried again.
    std::chrono::milliseconds pollInterval{2000};
    QTimer pollTimer;
    // The clock failures are remembered by (ms of a steady clock); trials and
    // polls keep to real time.
    std::function<std::chrono::milliseconds()> searchClock = [] {
        return std::chrono::milliseconds(QDeadlineTimer::current().deadline());
    };
    qint64 searchNow() const { return searchClock().count(); }
    // What the log last said of each reader that waits.
    QHash<QString, QString> waitingSaid;
    // Readers of the current listing not tried yet.
    QList<qel::devices::DeviceInfo> pendingCandidates;
    // Since when that listing was taken: while a long pass goes on, the
    // listing is looked at again so that a reader that appears goes first.
    QElapsedTimer sinceListing;
    // Network readers being tried side by side until they have started up, so
    // that readers that never answer cannot keep a working one waiting; each
    // with its connections.
    struct Trial
    {
        QSharedPointer<qel::devices::Device> device;
        QString key;
        QList<QMetaObject::Connection> connections;
        QElapsedTimer started;
        // How long its start-up may take while other readers wait.
        qint64 bound = 0;
        // The reader had failed on its own before.
        bool retried = false;
    };
    QList<Trial> trials;
    int maximumTrials = 128;
    // Long enough for a reader on a busy network to read its capabilities and
    // data fields; a reader given up here is tried again later.
    std::chrono::milliseconds trialStartupBound{6000};
    // The bound reader's key.
    QString boundKey;
    // The bound reader whose loss is being looked at: a driver that gave its
    // connection up says so by the time-out it leaves as the device's error,
    // set just after the close.
    QPointer<qel::devices::Device> lostDevice;
    QSharedPointer<RemoteApi> remoteApi;
    SilaApiConnector* silaConnector = nullptr;
    // A download ends when the server falls silent this long, when it has taken this long in
    // all, or when it brings more bytes than a load unpacks (ZipHelper::MaximumTotalSize) with
    // room for the records of the archive's entries: a larger workspace file holds nothing a
    // load would take.
    std::chrono::milliseconds downloadTimeout{60000};
    std::chrono::milliseconds downloadDuration{std::chrono::minutes(10)};
    qint64 downloadMaximumBytes = MaximumDownloadBytes;
    static constexpr qint64 MaximumDownloadBytes = qint64(576) * 1024 * 1024;
    std::chrono::milliseconds diagnosticsTimeout{180000};
};
