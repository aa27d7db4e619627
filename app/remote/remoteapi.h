#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <future>
#include <memory>

class WorkspaceController;
class RemoteApiPrivate;

// The one object through which remote clients drive the application. Every
// call is allowed from any thread: commands are checked against an exclusive
// lock with a time-out and a small remote workflow state, and their work runs
// on the GUI thread, where the application's objects live. Commands run one at
// a time; each waits with a bound for the workflow, so lock, unlock and the
// next command are never held up for long. Every accepted command, a download
// included, holds the lock's time-out from its start to its end, when it starts
// again. A command that waits on something the program does not control (a
// server, a person at the reader) has the other commands refused at once
// meanwhile; QuitApplication never waits for a command. The holder drives the
// readouts it prepares: automatic mode does not run under it, whatever the
// workspace says, and a released lock ends its holder's readout command and
// aborts that readout, so that nothing of it holds the next holder. A load ends
// the readout the holders prepared, as Abort does; while a readout a person began
// in the window is under way, a load is refused at once with InvalidWorkspace.
class RemoteApi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool locked READ isLocked NOTIFY lockedChanged)
    Q_PROPERTY(RemoteApi::WorkflowState workflowState READ workflowState NOTIFY workflowStateChanged)

public:
    enum WorkflowState
    {
        Idle = 0,
        WorkspaceLoaded = 1,
        ReadyForReadout = 2,
        ReadyForExport = 3,
    };
    Q_ENUM(WorkflowState)

    enum class LockResult
    {
        Ok = 0,
        AlreadyLocked = 1,
    };
    Q_ENUM(LockResult)

    enum class UnlockResult
    {
        Ok = 0,
        NotLocked = 1,
        InvalidLockId = 2,
    };
    Q_ENUM(UnlockResult)

    enum ExportFileFormat
    {
        QelxProtocol = 0,
        QelxAssay = 1,
        Pdf = 2,
        CsvEn = 3,
        CsvDe = 4,
    };
    Q_ENUM(ExportFileFormat)

    struct WorkflowResult
    {
        enum Code
        {
            Ok = 0,
            InvalidFileContents = 1,
            FileNotReadable = 2,
            FileNotWriteable = 3,
            ExportError = 4,
            NetworkError = 5,
            InvalidWorkflowTransition = 6,
            InvalidWorkspace = 7,
            NoDevice = 8,
            IncompatibleDevice = 9,
            DeviceError = 10,
            InvalidLockId = 11,
            // The workspace file loaded, but with damage that the load left out; the
            // message names it.
            IncompleteFileContents = 12,
            // The program could not write what the command needs (a full disk); the message
            // says why. The file or the results themselves may be good.
            WriteFailed = 13,
        };
        Code code = Ok;
        QString message;
    };

    using ResultPromise = QSharedPointer<std::promise<WorkflowResult>>;

    // The longest lock time-out the timer can hold.
    static constexpr std::chrono::milliseconds MaximalLockTimeout{2147483647};

    // Lives on the GUI thread, where it is created.
    explicit RemoteApi(WorkspaceController* controller);
    ~RemoteApi() override;

    // A time-out of zero or less never expires; a longer one than
    // MaximalLockTimeout is held to that bound.
    LockResult lock(QString id, std::chrono::milliseconds timeout);
    UnlockResult unlock(const QString& id);
    // Neither waits for a running command.
    bool isLocked() const;
    // Whether the id holds the lock. A call carrying the valid id is activity:
    // the lock's time-out starts again (while a command runs, at its end).
    bool renewLock(const QString& id);
    WorkflowState workflowState() const;

    ResultPromise loadWorkspace(const QUrl& url, const QString& lockId);
    ResultPromise prepareForReadout(const QString& lockId);
    ResultPromise performReadout(const QString& lockId);
    // The path must be an absolute local path without ".." parts.
    ResultPromise exportResults(const QString& path, ExportFileFormat format, const QString& lockId);
    // As exportResults, for a client that fetches the results rather than naming a file:
    // its refusals name the call "getResults".
    ResultPromise getResults(const QString& path, ExportFileFormat format, const QString& lockId);
    WorkflowResult quitApplication(const QString& lockId);

    // Drops the work of accepted commands that has not ended (GUI thread): their
    // callers get an error and the gate opens; commands that come later are
    // refused. For shutting down, when the event loop that would finish them
    // no longer runs.
    void abandonCommands();

    // Bounds of the waits for the reader (defaults suit real readers; a kinetic
    // series may take hours). A wait that runs out ends with DeviceError.
    void setPreparationTimeout(std::chrono::milliseconds timeout);
    void setReadoutTimeout(std::chrono::milliseconds timeout);
    // How long a command waits for a step that only a person at the reader can take
    // (turning it over, standing it up) before it ends with DeviceError saying so.
    void setPersonWaitTimeout(std::chrono::milliseconds timeout);

signals:
    // Emitted on the thread that changed the value.
    void lockedChanged(bool locked);
    void workflowStateChanged(RemoteApi::WorkflowState state);

private:
    friend class RemoteApiPrivate;
    std::shared_ptr<RemoteApiPrivate> d;
};

Q_DECLARE_METATYPE(RemoteApi::WorkflowResult)
