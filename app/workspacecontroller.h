#pragma once

#include "workspace/screencontroller.h"
#include "workspace/workspace.h"

#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <future>
#include <optional>

class WorkspaceControllerPrivate;

// The controller of the workspace screen and the one owner of the open
// workspace: makes, loads (local files and http(s) downloads), saves and
// exports documents, asks before unsaved work is dropped, binds a reader found
// through the device library, and serves the settings screen. A headless start
// makes one without a screen. Main thread only.
class WorkspaceController : public ScreenController
{
    Q_OBJECT
    Q_PROPERTY(Workspace* workspace READ workspace_raw NOTIFY workspaceChanged)
    Q_PROPERTY(QString currentFilename READ currentFilename NOTIFY currentFilenameChanged)

public:
    enum LoadResult
    {
        Ok = 0,
        Invalid = 1,
        FileNotReadable = 2,
        NetworkError = 3,
        // The workspace was loaded and is open, but the file held damage that the load named
        // and left out (PersistenceHandler::warning()); the window shows what.
        Incomplete = 4,
        // The caller no longer wanted the file when it had arrived: nothing was opened.
        Withdrawn = 5,
        // The program could not write what it needs to open the file (the download, the
        // unpacked content): the file may be good; the detail says why (a full disk).
        WriteFailed = 6,
    };
    Q_ENUM(LoadResult)

    WorkspaceController();
    ~WorkspaceController() override;

    QSharedPointer<Workspace> workspace() const;
    Workspace* workspace_raw() const;
    // The file name (with suffix) of the stored path; the change signal carries the whole path.
    QString currentFilename() const;

    // Starts a load; the promise is fulfilled exactly once, on the main thread.
    // Never wait on its future from the main thread: a download needs the loop.
    // A load puts what it has to say into detail (when given) before it fulfils the promise:
    // why it failed, or what an Incomplete load left out; a caller that cannot ask a window
    // (the remote API) passes it on. mayApply, when given, is asked once the file is at hand,
    // right before it is opened: false ends the load as Withdrawn, the open workspace kept.
    QSharedPointer<std::promise<LoadResult>> load(const QUrl& url, QSharedPointer<QString> detail = {},
                                                  std::function<bool()> mayApply = {});
    // Asks every running download's mayApply again: one no longer wanted ends at once as
    // Withdrawn, what it stored removed, instead of running on to its end.
    void withdrawUnwantedDownloads();
    // Saves or exports the open workspace; the text is the message shown on failure.
    QPair<bool, QString> save(const QUrl& url);
    // As save(), for a file the workspace asks for with the CSV decimal separator it wants:
    // "," writes the German CSV (decimal comma, semicolons) whatever the CSV options say.
    // Why the file was not written (the message shown), empty when it was.
    QString exportFile(const QUrl& url, const QString& decimal);

    // Bounds of the waits the controller starts (defaults suit real readers and networks).
    // A download ends with NetworkError after timeout of silence, after duration in all, or
    // past maximumBytes.
    void setDownloadTimeout(std::chrono::milliseconds timeout);
    void setDownloadLimits(std::chrono::milliseconds duration, qint64 maximumBytes);
    void setDiagnosticsTimeout(std::chrono::milliseconds timeout);
    // How many network readers are tried at once, how long the start-up of one
    // may take while other readers wait for a place, and how long a reader's
    // failures are remembered.
    void setReaderTrials(int maximum, std::chrono::milliseconds startupBound,
                         std::chrono::milliseconds failuresRemembered = std::chrono::minutes(1));
    // How often the search for a reader looks again while none is bound (2 s);
    // the shortest pause before a reader that failed is tried again.
    void setReaderPollInterval(std::chrono::milliseconds interval);
    // The steady clock (ms) by which the search remembers what readers did;
    // its start-up bounds and polls keep to real time.
    void setReaderSearchClock(std::function<std::chrono::milliseconds()> clock);

public slots:
    void setup(Screen* screen) override;
    void triggerNew();
    void triggerLoad();
    void triggerSave();
    void triggerSaveAs();
    void openManual();
    void confirmDataLoss();
    void abortDataLoss();
    void tryToLoad(const QUrl& url);
    void tryToSave(const QUrl& url);
    void confirmDataLossThenLoad(const QUrl& url);
    void triggerExport(const QUrl& url);
    void setWorkspace(QSharedPointer<Workspace> workspace);
    void exportLogFile(const QUrl& url);
    void runDiagnostics(const QUrl& url);

signals:
    void workspaceChanged(Workspace* workspace);
    void currentFilenameChanged(const QString& filename);
    // Asks before the open workspace is given up: what would be lost, unsaved changes, a
    // readout under way that would be stopped, or both. confirmDataLoss() or abortDataLoss()
    // answers.
    void requestConfirmDataLoss(bool unsavedWork, bool readoutRunning);
    void requestOpenProjectPath();
    void requestSaveProjectPath();

private:
    void createNewWorkspace();
    LoadResult loadLocalFile(const QString& path, QString* detail = nullptr);
    void emitLoadFailedMessage(const QString& name, const QString& reason);
    void emitRequestConfirmDataLoss(std::optional<std::function<void()>> action);
    void setFilename(const QString& filename);

    friend class WorkspaceControllerPrivate;
    WorkspaceControllerPrivate* const d;
};
