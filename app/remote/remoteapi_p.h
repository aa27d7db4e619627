#pragma once

#include "remoteapi.h"

#include <QPointer>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class Kelvor96Workflow;
class SingleDeviceWorkflow;
namespace qel::devices {
class Device;
}

// One command at a time. A binary semaphore rather than a mutex: a command
// takes it on a server thread and its work releases it on the GUI thread.
class RemoteApiGate
{
public:
    // Blocks until the gate is free; the gate opens again when the last copy
    // of the returned hold is destroyed, on whichever thread. Null at once
    // while the holder turns callers away, with the holder's reason in refusal.
    std::shared_ptr<void> acquire(QString* refusal = nullptr);
    // The holder's work waits on something the program does not control (a
    // server, a person at the reader): the callers waiting and those that come
    // meanwhile are turned away with the reason, until the gate opens.
    void turnAway(const QString& reason);

private:
    void release();

    std::mutex m_mutex;
    std::condition_variable m_free;
    bool m_held = false;
    QString m_turnAway;
};

// The end of one command, the one way it ends. An accepted command holds the
// lock's time-out from its start: whatever the outcome, its end sets, in this
// order, the remote state, the lock timer, the gate, and last the caller's
// result, so a caller that wakes finds the API free. Dropped unfinished (the
// application is going away), it opens the gate and fails the command with
// droppedCode.
class RemoteApiCompletion
{
public:
    RemoteApiCompletion(std::shared_ptr<RemoteApiPrivate> d, RemoteApi::ResultPromise promise,
                        std::shared_ptr<void> hold, bool accepted,
                        RemoteApi::WorkflowResult::Code droppedCode);
    ~RemoteApiCompletion();
    RemoteApiCompletion(const RemoteApiCompletion&) = delete;
    RemoteApiCompletion& operator=(const RemoteApiCompletion&) = delete;

    void finish(RemoteApi::WorkflowResult result, std::optional<RemoteApi::WorkflowState> newState = {});
    bool isFinished() const { return m_finished; }

private:
    std::shared_ptr<RemoteApiPrivate> d;
    RemoteApi::ResultPromise m_promise;
    std::shared_ptr<void> m_hold;
    const bool m_accepted;
    const RemoteApi::WorkflowResult::Code m_droppedCode;
    bool m_finished = false;
};

// Keeps an accepted command's completion while the GUI thread waits for its
// outcome; the signal connections of the wait use it as their context. Only
// this object holds the completion, so deleting it ends the command at once
// (lambdas of dropped connections may live on until their sender cleans up).
class RemoteApiWatch : public QObject
{
public:
    RemoteApiWatch(QObject* parent, std::shared_ptr<RemoteApiCompletion> completion)
        : QObject(parent)
        , completion(std::move(completion))
    {
    }

    // Ends the command and lets the watch go.
    void finish(RemoteApi::WorkflowResult result, std::optional<RemoteApi::WorkflowState> newState = {})
    {
        if (!completion->isFinished()) {
            completion->finish(std::move(result), newState);
            deleteLater();
        }
    }

    const std::shared_ptr<RemoteApiCompletion> completion;
};

class RemoteApiPrivate : public std::enable_shared_from_this<RemoteApiPrivate>
{
public:
    using Code = RemoteApi::WorkflowResult::Code;

    struct WorkflowPrecondition
    {
        std::function<bool()> check;
        Code code;
        QString message;
    };

    RemoteApiPrivate(RemoteApi* q, WorkspaceController* controller);

    static QString workflowErrorString(Code code);
    // The code's standard text, followed by ": " and the detail when there is one.
    static RemoteApi::WorkflowResult makeWorkflowError(Code code, const QString& detail = QString());
    // A command turned away before any of its work: "API call '<call>' rejected: <reason>.",
    // logged as a warning.
    static RemoteApi::WorkflowResult rejection(const QString& apiCall, Code code, const QString& reason);

    bool isLocked() const;
    bool isLockValid(const QString& id) const;
    // Lock, unlock and the time-out each check and change the lock in one
    // step under lockMutex, so no two callers can both be granted or release it.
    // True when refused.
    bool lock(const QString& id, std::chrono::milliseconds timeout);
    RemoteApi::UnlockResult unlock(const QString& id);
    void restartLockTimer();
    void stopLockTimer();
    // An accepted command starts working: the lock does not expire meanwhile.
    void beginCommand();
    // It ended: the lock's time-out starts again, unless the end comes from
    // tearing down (`restartTimer` false), when the GUI thread may be gone.
    void endCommand(bool restartTimer);
    // Whether the id holds the lock; if it does, the time-out starts again.
    bool renewLock(const QString& id);
    void handleTimeout();
    void setWorkflowState(RemoteApi::WorkflowState state);
    QString workflowStateString() const;

    std::optional<RemoteApi::WorkflowResult>
    checkWorkflowPreconditions(const QString& apiCall,
                               const QVector<WorkflowPrecondition>& preconditions) const;
    WorkflowPrecondition lockPrecondition(const QString& id) const;
    WorkflowPrecondition workflowStatePrecondition(const QList<RemoteApi::WorkflowState>& allowed) const;
    template<typename T>
    static WorkflowPrecondition notNullPrecondition(const QSharedPointer<T>& pointer, Code code)
    {
        return {[pointer] { return !pointer.isNull(); }, code, workflowErrorString(code)};
    }

    // Checks a command's lock under the gate; when it holds, the command holds the lock's
    // time-out and the gate until its end, and its work is posted to the GUI thread, which
    // checks the rest (passes()) and does it. Nothing of the GUI thread's objects is read or
    // copied on the caller's thread. A null hold (the gate turns callers away) refuses the
    // command with the holder's reason.
    RemoteApi::ResultPromise accept(const QString& apiCall, std::shared_ptr<void> hold,
                                    const QString& refusal, const QString& lockId,
                                    std::function<void(std::shared_ptr<RemoteApiCompletion>)> work,
                                    Code droppedCode = Code::DeviceError);
    // The GUI-thread checks of an accepted command: the first that fails ends it (GUI thread).
    bool passes(const QString& apiCall, const QVector<WorkflowPrecondition>& preconditions,
                RemoteApiCompletion& completion) const;
    // Checks and starts an export; its refusals name apiCall.
    RemoteApi::ResultPromise exportResults(const QString& apiCall, const QString& path,
                                           RemoteApi::ExportFileFormat format, const QString& lockId);
    // The open workspace's luminescence workflow and its connected reader (either may be
    // null; a reader whose connection went is none). GUI thread only.
    std::pair<QSharedPointer<Kelvor96Workflow>, QSharedPointer<qel::devices::Device>> readoutTargets() const;

    // Runs on the GUI thread (at once when the caller is there).
    void onGuiThread(std::function<void()> work);

    // Whether PerformReadout can go on: the reader waits for the plate, or a
    // readout failed since it was prepared and no command has told it yet.
    bool canPerform(const Kelvor96Workflow& workflow) const;
    // Why it cannot, and what comes first.
    QString notReadyToPerform(const Kelvor96Workflow& workflow) const;
    // The readout a PrepareForReadout began is the lock holders' while it is under way: a
    // load ends it as Abort does. Any other readout under way (a person's in the window)
    // refuses the load, PrepareForReadout and PerformReadout instead (GUI thread).
    void adoptReadout(Kelvor96Workflow& workflow);
    bool personsReadoutRuns() const;
    // Why a command is refused while a person's readout runs.
    static QString personsReadoutReason();
    // Ok while no person's readout runs; checked when a command comes.
    WorkflowPrecondition noPersonsReadoutPrecondition() const;

    // The results PerformReadout left are the lock holders' until a readout they did not
    // begin starts in the window: from then on they are gone for GetResults and
    // ExportResults, and the state goes back to WorkspaceLoaded, so that the holder prepares
    // and performs again (GUI thread). Followed while the state is ReadyForExport.
    void followResults();
    void noteReadoutStarted();
    // The window replaced the workspace the holders loaded (New, Open, a dropped file): its
    // results are gone with it and nothing runs on the new one until they load one again;
    // the state goes back to Idle (GUI thread). Their own load is no such replacement.
    void noteWorkspaceReplaced();
    // Ok while the holder's results stand; checked before the state.
    WorkflowPrecondition resultsStandPrecondition() const;
    static QString resultsReplacedReason();
    static QString workspaceReplacedReason();

    // What ends a command with the workflow's failure, which is then told: until
    // the workflow leaves it, PerformReadout is refused instead of telling it
    // again (GUI thread).
    RemoteApi::WorkflowResult tellFailure(Kelvor96Workflow& workflow);

    // The commands' GUI-thread parts (remoteapicommands.cpp; the readout's in
    // remoteapireadout.cpp).
    void loadWorkspaceOnGuiThread(const QUrl& url, const QString& lockId,
                                  std::shared_ptr<RemoteApiCompletion> completion);
    // The readout commands end when their lock is released, and abort the readout they drive.
    void prepareForReadoutOnGuiThread(const QString& lockId, std::shared_ptr<RemoteApiCompletion> completion);
    void performReadoutOnGuiThread(const QString& lockId, std::shared_ptr<RemoteApiCompletion> completion);
    void exportResultsOnGuiThread(const QString& path, RemoteApi::ExportFileFormat format,
                                  std::shared_ptr<RemoteApiCompletion> completion);

    RemoteApi* const q;
    QPointer<WorkspaceController> controller;
    RemoteApiGate gate;

    // GUI thread only.
    QTimer lockTimer;
    quint64 appliedTimerEpoch = 0;

    // Guards the lock and the timer the lock wants; never held while waiting.
    mutable std::mutex lockMutex;
    QString lockId;
    qint64 lockTimeoutMs = 0;
    bool timerWanted = false;
    quint64 timerEpoch = 0;
    // Accepted commands that have not ended.
    int activeCommands = 0;

    // Set when the commands are abandoned for shutting down. A command that
    // passes the gate later is refused: its work, posted to a loop that no
    // longer runs, would be released only with the application, and the
    // workflow it holds with it.
    std::mutex closingMutex;
    bool closed = false;

    // The workflow whose failure a command has told, while it still shows it (GUI thread).
    mutable std::mutex toldMutex;
    const Kelvor96Workflow* toldFailure = nullptr;
    QList<QMetaObject::Connection> toldFailureEnds;

    // The readout the lock holders prepared, while it is under way (GUI thread).
    QPointer<SingleDeviceWorkflow> drivenReadout;
    QMetaObject::Connection drivenReadoutEnds;
    // Set while the holder's own command begins a readout: none of its signals tell of a
    // person's, although it is adopted only once begun (GUI thread).
    bool holderBeginsReadout = false;
    // What tells of a readout that starts while the holder's results stand, and why they are
    // gone since the last command that set the state, if they are (GUI thread).
    QList<QMetaObject::Connection> resultsEnds;
    QString resultsGone;

    std::atomic<RemoteApi::WorkflowState> state{RemoteApi::Idle};
    std::atomic<qint64> preparationTimeoutMs{5 * 60 * 1000};
    std::atomic<qint64> readoutTimeoutMs{12LL * 3600 * 1000};
    std::atomic<qint64> personWaitTimeoutMs{30 * 1000};

private:
    void syncTimer();
    // The timer's wish after the lock changed; lockMutex held.
    void followLock();
};
