/*
 * Implements the exclusive lock with its time-out, the one-command-at-a-time gate and the single
 * end of every command. A command takes the RemoteApiGate, and a RemoteApiCompletion owns the
 * resulting hold; while an accepted command runs, activeCommands keeps the lock timer stopped, and
 * its end restarts the timer, opens the gate and only then sets the caller's promise. Every change
 * to the lock under lockMutex bumps timerEpoch and records timerWanted, and syncTimer applies the
 * latest wish to the QTimer on the GUI thread. handleTimeout releases the lock only if nothing
 * changed since that timer started. abandonCommands marks the API closed and destroys the posted
 * parts and watchers, so their completions fail the pending commands.
 */
#include "remoteapi.h"

#include "remoteapi_p.h"

#include "logging.h"
#include "workflows/kelvor96workflow.h"
#include "workspacecontroller.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QThread>

#include <algorithm>

using Result = RemoteApi::WorkflowResult;

// ---------------------------------------------------------------------------
// Gate and completion

std::shared_ptr<void> RemoteApiGate::acquire(QString* refusal)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Woken by turnAway's notify_all, a waiter sees m_held still true with a reason set and leaves
    // the wait to be refused, rather than staying queued.
    m_free.wait(lock, [this] { return !m_held || !m_turnAway.isEmpty(); });
    // Still held here means the holder turns callers away; the reason is copied out before
    // returning null.
    if (m_held) {
        if (refusal) {
            *refusal = m_turnAway;
        }
        return nullptr;
    }
    m_held = true;
    // The hold points at no real object: its deleter releases the gate, so whichever copy dies
    // last, on any thread, opens it. Using this as the pointer gives callers a non-null value to
    // test.
    return std::shared_ptr<void>(reinterpret_cast<void*>(this), [this](void*) { release(); });
}

void RemoteApiGate::turnAway(const QString& reason)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Only a held gate records a reason; release clears it, so turning away lasts exactly as
        // long as the current hold.
        if (m_held) {
            m_turnAway = reason;
        }
    }
    // All waiters must wake, because each one is to be refused, not just one.
    m_free.notify_all();
}

void RemoteApiGate::release()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_held = false;
        m_turnAway.clear();
    }
    // Waking one waiter is enough, since only one of them could take the gate.
    m_free.notify_one();
}

RemoteApiCompletion::RemoteApiCompletion(std::shared_ptr<RemoteApiPrivate> d,
                                         RemoteApi::ResultPromise promise, std::shared_ptr<void> hold,
                                         bool accepted, Result::Code droppedCode)
    : d(std::move(d))
    , m_promise(std::move(promise))
    , m_hold(std::move(hold))
    , m_accepted(accepted)
    , m_droppedCode(droppedCode)
{
    if (m_accepted) {
        // A held lock does not expire while its command works.
        this->d->beginCommand();
    }
}

RemoteApiCompletion::~RemoteApiCompletion()
{
    // Destroyed without finish (a removed posted part, a deleted watcher): endCommand(false)
    // leaves the timer alone because the GUI thread may not run any more, then the gate opens
    // before the promise gets droppedCode.
    if (!m_finished) {
        if (m_accepted) {
            d->endCommand(false);
        }
        m_hold.reset();
        m_promise->set_value({m_droppedCode, QStringLiteral("The command was dropped before it finished.")});
    }
}

void RemoteApiCompletion::finish(Result result, std::optional<RemoteApi::WorkflowState> newState)
{
    // A second finish is ignored, so the promise is set only once.
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (newState) {
        d->setWorkflowState(*newState);
    }
    if (m_accepted) {
        d->endCommand(true);
    }
    m_hold.reset();
    m_promise->set_value(std::move(result));
}

// ---------------------------------------------------------------------------
// Private part

RemoteApiPrivate::RemoteApiPrivate(RemoteApi* q, WorkspaceController* controller)
    : q(q)
    , controller(controller)
{
    // Single-shot: one expiry releases the lock, and renewLock and each command's end start it
    // again. q is the connection's context, so the timeout runs on the GUI thread.
    lockTimer.setSingleShot(true);
    QObject::connect(&lockTimer, &QTimer::timeout, q, [this] { handleTimeout(); });
}

QString RemoteApiPrivate::workflowErrorString(Code code)
{
    switch (code) {
    case Result::InvalidFileContents:
        return QStringLiteral("invalid file contents");
    case Result::FileNotReadable:
        return QStringLiteral("file is not readable");
    case Result::FileNotWriteable:
        return QStringLiteral("file is not writeable");
    case Result::ExportError:
        return QStringLiteral("export error");
    case Result::NetworkError:
        return QStringLiteral("network error");
    case Result::InvalidWorkflowTransition:
        return QStringLiteral("invalid workflow transition");
    case Result::InvalidWorkspace:
        return QStringLiteral("invalid workspace");
    case Result::NoDevice:
        return QStringLiteral("no device connected");
    case Result::IncompatibleDevice:
        return QStringLiteral("connected device is incompatible");
    case Result::DeviceError:
        return QStringLiteral("device error");
    case Result::InvalidLockId:
        return QStringLiteral("invalid lock ID");
    case Result::IncompleteFileContents:
        return QStringLiteral("file loaded incompletely");
    case Result::WriteFailed:
        return QStringLiteral("write error");
    case Result::Ok:
        break;
    }
    // Ok has no error text, so it yields an empty string.
    return QString();
}

Result RemoteApiPrivate::makeWorkflowError(Code code, const QString& detail)
{
    // Example: NoDevice with detail "USB" gives "no device connected: USB"; with no detail, just
    // "no device connected".
    return {code, detail.isEmpty() ? workflowErrorString(code)
                                   : QStringLiteral("%1: %2").arg(workflowErrorString(code), detail)};
}

Result RemoteApiPrivate::rejection(const QString& apiCall, Code code, const QString& reason)
{
    // A reason that is a whole sentence already keeps its own full stop.
    const QString message = QStringLiteral("API call '%1' rejected: %2.")
                                .arg(apiCall, reason.endsWith(QLatin1Char('.')) ? reason.chopped(1) : reason);
    qCWarning(LogCApi).noquote() << message;
    return {code, message};
}

bool RemoteApiPrivate::isLocked() const
{
    std::lock_guard<std::mutex> guard(lockMutex);
    // The lock is held exactly when lockId is not the null QString.
    return !lockId.isNull();
}

bool RemoteApiPrivate::isLockValid(const QString& id) const
{
    std::lock_guard<std::mutex> guard(lockMutex);
    return !lockId.isNull() && lockId == id;
}

bool RemoteApiPrivate::lock(const QString& id, std::chrono::milliseconds timeout)
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        if (!lockId.isNull()) {
            qCWarning(LogCApi) << "Locking request rejected: already locked.";
            // True means refused; the existing holder and its time-out stay untouched.
            return true;
        }
        // Only the null string means free, so an empty id still holds the lock.
        lockId = id.isNull() ? QStringLiteral("") : id;
        // Example: 3,000,000,000 ms is held to 2147483647, which fits QTimer's int interval; zero
        // or less is kept and never expires.
        lockTimeoutMs = std::min(timeout, RemoteApi::MaximalLockTimeout).count();
        followLock();
    }
    // The timer and the signal are handled after the mutex is released; syncTimer takes the mutex
    // itself.
    onGuiThread([self = shared_from_this()] { self->syncTimer(); });
    emit q->lockedChanged(true);
    return false;
}

RemoteApi::UnlockResult RemoteApiPrivate::unlock(const QString& id)
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        if (lockId.isNull()) {
            qCInfo(LogCApi) << "Unlocking request rejected: not locked.";
            return RemoteApi::UnlockResult::NotLocked;
        }
        if (lockId != id) {
            qCInfo(LogCApi) << "Unlocking request rejected: invalid lock ID.";
            return RemoteApi::UnlockResult::InvalidLockId;
        }
        qCInfo(LogCApi) << "Unlocking exclusive access.";
        lockId = QString();
        followLock();
    }
    onGuiThread([self = shared_from_this()] { self->syncTimer(); });
    emit q->lockedChanged(false);
    return RemoteApi::UnlockResult::Ok;
}

void RemoteApiPrivate::followLock()
{
    // Every change bumps the epoch, so syncTimer applies the new wish and handleTimeout ignores an
    // expiry from a timer started earlier.
    ++timerEpoch;
    // A running command holds the timer; its end starts it again.
    timerWanted = !lockId.isNull() && lockTimeoutMs > 0 && activeCommands == 0;
    if (lockId.isNull()) {
        // Nothing to time out.
    } else if (lockTimeoutMs <= 0) {
        qCInfo(LogCApi) << "Server is locked indefinitely.";
    } else {
        const QDateTime until = QDateTime::currentDateTime().addMSecs(lockTimeoutMs);
        // Example: 90000 ms logs "locked for 90 seconds".
        qCInfo(LogCApi).noquote() << "Server is locked for" << QString::number(lockTimeoutMs / 1000.0, 'g', 6)
                                  << "seconds, until" << until.toString(QStringLiteral("HH:mm:ss"));
    }
}

void RemoteApiPrivate::restartLockTimer()
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        followLock();
    }
    // At a command's end the wish is recomputed from the current lock, so a lock released during
    // the command leaves the timer stopped.
    onGuiThread([self = shared_from_this()] { self->syncTimer(); });
}

void RemoteApiPrivate::beginCommand()
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        ++activeCommands;
    }
    // Called outside the guard because stopLockTimer takes lockMutex, which std::mutex cannot
    // enter twice.
    stopLockTimer();
}

void RemoteApiPrivate::endCommand(bool restartTimer)
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        --activeCommands;
    }
    // False only from a completion dropped while tearing down.
    if (restartTimer) {
        restartLockTimer();
    }
}

bool RemoteApiPrivate::renewLock(const QString& id)
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        if (lockId.isNull() || lockId != id) {
            return false;
        }
        // An indefinite lock, or one whose timer a running command holds, is valid without
        // touching the timer; that command's end restarts it.
        if (lockTimeoutMs <= 0 || activeCommands > 0) {
            return true;
        }
        // A new epoch with timerWanted true makes syncTimer call start again, which restarts the
        // full interval of an already running timer.
        ++timerEpoch;
        timerWanted = true;
    }
    onGuiThread([self = shared_from_this()] { self->syncTimer(); });
    return true;
}

void RemoteApiPrivate::stopLockTimer()
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        ++timerEpoch;
        timerWanted = false;
    }
    onGuiThread([self = shared_from_this()] { self->syncTimer(); });
}

// The timer follows the latest wish whatever order the requests arrive in, so
// no caller has to wait for the GUI thread while it holds the lock mutex.
void RemoteApiPrivate::syncTimer()
{
    bool wanted = false;
    qint64 interval = 0;
    quint64 epoch = 0;
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        wanted = timerWanted;
        interval = lockTimeoutMs;
        epoch = timerEpoch;
    }
    // Equal epochs mean this wish is already applied: a queued call arriving after a later one
    // returns here.
    if (epoch == appliedTimerEpoch) {
        return;
    }
    appliedTimerEpoch = epoch;
    if (wanted) {
        // lockTimeoutMs is at most MaximalLockTimeout, so the cast to int keeps its value.
        lockTimer.start(static_cast<int>(interval));
    } else {
        lockTimer.stop();
    }
}

void RemoteApiPrivate::handleTimeout()
{
    {
        std::lock_guard<std::mutex> guard(lockMutex);
        // Whatever changed the lock or its timer since it was started wins:
        // the check and the release are one step, so a lock taken meanwhile
        // by another client stays.
        if (!timerWanted || timerEpoch != appliedTimerEpoch || lockId.isNull()) {
            return;
        }
        qCInfo(LogCApi) << "Unlocking exclusive API access after timeout expired.";
        lockId = QString();
        followLock();
    }
    onGuiThread([self = shared_from_this()] { self->syncTimer(); });
    emit q->lockedChanged(false);
}

void RemoteApiPrivate::setWorkflowState(RemoteApi::WorkflowState newState)
{
    // Whatever a command set anew, the results it speaks of are those of the holder's last
    // readout, followed again from ReadyForExport.
    for (const auto& connection : qAsConst(resultsEnds)) {
        // Old result watchers are cut before the state changes, so none of them reports on results
        // the new state does not speak of.
        QObject::disconnect(connection);
    }
    resultsEnds.clear();
    resultsGone.clear();
    if (newState == RemoteApi::ReadyForExport) {
        followResults();
    }
    // exchange sets and reads the old value in one step, so the signal fires only on a real
    // change.
    if (state.exchange(newState) != newState) {
        emit q->workflowStateChanged(newState);
    }
}

QString RemoteApiPrivate::workflowStateString() const
{
    const QMetaEnum states = QMetaEnum::fromType<RemoteApi::WorkflowState>();
    // The enum key name, for example "ReadyForExport".
    return QString::fromLatin1(states.valueToKey(state.load()));
}

std::optional<Result>
RemoteApiPrivate::checkWorkflowPreconditions(const QString& apiCall,
                                             const QVector<WorkflowPrecondition>& preconditions) const
{
    // Checks run in vector order and only the first failure is reported.
    for (const WorkflowPrecondition& precondition : preconditions) {
        if (!precondition.check()) {
            return rejection(apiCall, precondition.code, precondition.message);
        }
    }
    return std::nullopt;
}

RemoteApiPrivate::WorkflowPrecondition RemoteApiPrivate::lockPrecondition(const QString& id) const
{
    // The check runs when called, not when built, so it sees the lock as it is at that moment.
    return {[this, id] { return isLockValid(id); }, Result::InvalidLockId,
            workflowErrorString(Result::InvalidLockId)};
}

RemoteApiPrivate::WorkflowPrecondition
RemoteApiPrivate::workflowStatePrecondition(const QList<RemoteApi::WorkflowState>& allowed) const
{
    // The message names the state at build time, while the check reads the state when it runs.
    return {[this, allowed] { return allowed.contains(state.load()); }, Result::InvalidWorkflowTransition,
            QStringLiteral("invalid workflow transtion from ") + workflowStateString()};
}

void RemoteApiPrivate::onGuiThread(std::function<void()> work)
{
    // On q's thread the work runs at once, inside the caller's frame; otherwise it becomes a
    // MetaCall event posted to q, the kind abandonCommands removes.
    if (QThread::currentThread() == q->thread()) {
        work();
    } else {
        QMetaObject::invokeMethod(q, std::move(work), Qt::QueuedConnection);
    }
}

// ---------------------------------------------------------------------------
// Public interface

RemoteApi::RemoteApi(WorkspaceController* controller)
    : d(std::make_shared<RemoteApiPrivate>(this, controller))
{
    // Registered so both types can travel through queued signals and the Qt property system.
    qRegisterMetaType<RemoteApi::WorkflowState>();
    qRegisterMetaType<RemoteApi::WorkflowResult>();
    if (controller) {
        connect(controller, &WorkspaceController::workspaceChanged, this,
                [d = d.get()] { d->noteWorkspaceReplaced(); });
    }
}

RemoteApi::~RemoteApi() = default;

// Lock and unlock do not wait for the gate: a client asking for the lock is
// answered at once, also while another client's command runs.
RemoteApi::LockResult RemoteApi::lock(QString id, std::chrono::milliseconds timeout)
{
    // The private lock returns true when it refuses.
    return d->lock(id, timeout) ? LockResult::AlreadyLocked : LockResult::Ok;
}

RemoteApi::UnlockResult RemoteApi::unlock(const QString& id)
{
    return d->unlock(id);
}

// Read without the gate: a reader on the GUI thread would otherwise wait for a
// command whose work needs that very thread.
bool RemoteApi::isLocked() const
{
    return d->isLocked();
}

bool RemoteApi::renewLock(const QString& id)
{
    return d->renewLock(id);
}

RemoteApi::WorkflowState RemoteApi::workflowState() const
{
    return d->state.load();
}

void RemoteApi::abandonCommands()
{
    {
        std::lock_guard<std::mutex> guard(d->closingMutex);
        // Set first, so a command passing the gate after this point is refused instead of posting
        // work that would never run.
        d->closed = true;
    }
    // Posted command parts and the objects that watch a workflow hold the
    // commands' completions; destroying them fails the commands. Every part
    // posted before the refusal began is among them.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Deleting each direct child destroys the completion it holds, which fails its command and
    // opens the gate.
    const QList<QObject*> watchers = findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(watchers);
}

void RemoteApi::setPreparationTimeout(std::chrono::milliseconds timeout)
{
    // Atomic, so it may be set from any thread; the value is stored as given.
    d->preparationTimeoutMs = timeout.count();
}

void RemoteApi::setReadoutTimeout(std::chrono::milliseconds timeout)
{
    d->readoutTimeoutMs = timeout.count();
}

void RemoteApi::setPersonWaitTimeout(std::chrono::milliseconds timeout)
{
    d->personWaitTimeoutMs = timeout.count();
}
