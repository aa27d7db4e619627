/*
 * Runs observable commands on a shared execution pool and keeps one record per execution, keyed by
 * a generated UUID, for clients to query later. start creates the record and submits a task that
 * moves it from waiting to running to a finished status. follow streams each status change of one
 * record, result returns its responses or error once finished, and shutdown flags every record and
 * waits for them to finish. Records live at least their lifetime, extended while running or
 * followed, and are dropped lazily under m_mutex by removeExpired using the m_due queue. The table
 * is bounded both overall and per owner.
 */
#include "observablecommand.h"

#include "SiLAFramework.pb.h"

#include <QUuid>

#include <algorithm>
#include <condition_variable>
#include <optional>
#include <vector>

namespace qel {
namespace sila {

using sila2::org::silastandard::ExecutionInfo;
using Clock = std::chrono::steady_clock;

namespace {
bool finished(ExecutionInfo::CommandStatus status)
{
    return status == ExecutionInfo::finishedSuccessfully || status == ExecutionInfo::finishedWithError;
}

// E.g. 1500 ms becomes 2 s; a negative span, as when the expiry has passed, becomes 0.
void setDuration(sila2::org::silastandard::Duration* duration, std::chrono::milliseconds span)
{
    // Rounded up: the record is never removed before the time a client was told.
    const auto seconds =
        std::chrono::ceil<std::chrono::seconds>(std::max(span, std::chrono::milliseconds(0)));
    duration->set_seconds(seconds.count());
    duration->set_nanos(0);
}
} // namespace

// State of one execution shared by the pool task, followers and the table; every field is guarded
// by mutex, and changed is notified after each status change.
struct ObservableCommand::Execution
{
    std::mutex mutex;
    std::condition_variable changed;
    ExecutionInfo::CommandStatus status = ExecutionInfo::waiting;
    std::string responses;
    std::optional<SilaError> error;
    bool shutdown = false;
    std::string owner;
    // The record is kept at least until then; only moves forward.
    Clock::time_point expiry;

    // mutex held.
    void extend(std::chrono::milliseconds lifetime) { expiry = std::max(expiry, Clock::now() + lifetime); }

    void setStatus(ExecutionInfo::CommandStatus newStatus, std::chrono::milliseconds lifetime)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            status = newStatus;
            extend(lifetime);
        }
        // Notified after the lock is released, so woken followers can take it at once.
        changed.notify_all();
    }

    void finish(std::string bytes, std::optional<SilaError> failure, std::chrono::milliseconds lifetime)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            responses = std::move(bytes);
            error = std::move(failure);
            // The status is finishedWithError exactly when a failure is present; the lifetime is
            // extended from the moment of the end.
            status = error ? ExecutionInfo::finishedWithError : ExecutionInfo::finishedSuccessfully;
            extend(lifetime);
        }
        changed.notify_all();
    }
};

namespace {
// Normalizes a client's UUID text to the braceless form start generates, so braces or upper case
// still match a record.
std::string key(const sila2::org::silastandard::CommandExecutionUUID& uuid)
{
    return QUuid::fromString(QString::fromStdString(uuid.value()))
        .toString(QUuid::WithoutBraces)
        .toStdString();
}

SilaError invalidUuid()
{
    return SilaError::framework(SilaError::FrameworkType::InvalidCommandExecutionUuid,
                                "The command execution UUID is not known to this command.");
}
} // namespace

// Both bounds are raised to at least 1, so a bound of 0 still admits one record.
ObservableCommand::ObservableCommand(std::shared_ptr<ExecutionPool> pool, std::chrono::milliseconds lifetime,
                                     std::size_t maximalRecords, std::size_t maximalRecordsPerOwner)
    : m_pool(std::move(pool))
    , m_lifetime(lifetime)
    , m_maximalRecords(std::max<std::size_t>(maximalRecords, 1))
    , m_maximalRecordsPerOwner(std::max<std::size_t>(maximalRecordsPerOwner, 1))
{
}

ObservableCommand::~ObservableCommand()
{
    // The deadline is now, so this flags every execution and waits for none; tasks still running
    // keep their own Execution alive.
    shutdown(Clock::now());
}

// Builds the record and its task first, then under m_mutex checks the bounds and submits; the
// record enters the table only after the pool took the task, so any refusal leaves no record
// behind.
void ObservableCommand::start(Work work, sila2::org::silastandard::CommandConfirmation* confirmation,
                              const std::string& owner)
{
    const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    auto execution = std::make_shared<Execution>();
    execution->owner = owner;
    execution->expiry = Clock::now() + m_lifetime;
    // Copied so the task needs nothing from this object.
    const std::chrono::milliseconds lifetime = m_lifetime;

    // The task holds only the execution and the work, never this object: an
    // execution may outlive the feature that started it.
    auto task = [execution, lifetime, work = std::move(work)]() mutable {
        {
            std::lock_guard<std::mutex> guard(execution->mutex);
            // A task that starts after shutdown fails without running the work.
            if (execution->shutdown) {
                // The server went away before the execution could start.
                execution->status = ExecutionInfo::finishedWithError;
                execution->error = SilaError::undefined("The server shut down before the command ran.");
                work = nullptr;
            }
        }
        // The status was set under the lock above; this only wakes waiters.
        if (!work) {
            execution->changed.notify_all();
            return;
        }
        execution->setStatus(ExecutionInfo::running, lifetime);
        std::string responses;
        std::optional<SilaError> failure;
        // Any exception becomes the execution's error: a SilaError as thrown, others as an
        // undefined error with their message.
        try {
            responses = work();
        } catch (const SilaError& error) {
            failure = error;
        } catch (const std::exception& error) {
            failure = SilaError::undefined(error.what());
        } catch (...) {
            failure = SilaError::undefined("Unexpected failure in the command execution.");
        }
        // What the work holds goes before anyone learns that it ended: a
        // shutdown that waits for the executions can then release what they used.
        work = nullptr;
        execution->finish(std::move(responses), std::move(failure), lifetime);
    };

    std::lock_guard<std::mutex> guard(m_mutex);
    // Expired records are dropped first so they do not count against the bounds below.
    removeExpired();
    // Records are kept for their announced lifetime, so the table is bounded by
    // refusing; only a client that gave up the lock loses finished ones early,
    // so that one holder cannot keep the next one out.
    const auto owned = m_owned.find(owner);
    if (owned != m_owned.end() && owned->second >= m_maximalRecordsPerOwner) {
        throw SilaError::framework(SilaError::FrameworkType::CommandExecutionNotAccepted,
                                   "This client holds too many command executions; try again later.");
    }
    // Runs only after the per-owner check, so a refused owner never costs others their finished
    // records.
    makeRoomFor(owner);
    if (m_executions.size() >= m_maximalRecords) {
        throw SilaError::framework(SilaError::FrameworkType::CommandExecutionNotAccepted,
                                   "Too many command executions are held; try again later.");
    }
    if (!m_pool->submit(std::move(task))) {
        throw SilaError::framework(SilaError::FrameworkType::CommandExecutionNotAccepted,
                                   "Too many command executions are pending; try again later.");
    }
    // Its first expiry goes into m_due; the client gets the id and the lifetime rounded up to
    // whole seconds.
    m_executions.emplace(id, execution);
    ++m_owned[owner];
    m_due.emplace(execution->expiry, id);
    confirmation->mutable_commandexecutionuuid()->set_value(id);
    setDuration(confirmation->mutable_lifetimeofexecution(), m_lifetime);
}

// Called with m_mutex held. m_due can hold stale or repeated entries, so each due one is checked
// against the record's current state before anything is erased.
void ObservableCommand::removeExpired() const
{
    const Clock::time_point now = Clock::now();
    while (!m_due.empty() && m_due.top().first <= now) {
        const std::string id = m_due.top().second;
        m_due.pop();
        const auto found = m_executions.find(id);
        // The record was already erased elsewhere; its old entry is dropped.
        if (found == m_executions.end()) {
            continue;
        }
        Execution& execution = *found->second;
        std::unique_lock<std::mutex> lock(execution.mutex);
        if (!finished(execution.status)) {
            // Its end sets a new expiry; until then it is looked at once a lifetime.
            m_due.emplace(std::max(execution.expiry, now + m_lifetime), id);
        } else if (execution.expiry > now) {
            m_due.emplace(execution.expiry, id);
        } else {
            // Unlocked first: erasing may destroy the Execution and with it the mutex this lock
            // holds.
            lock.unlock();
            erase(found);
        }
    }
}

// Only while the table is at its bound, erases finished records of other owners in key order until
// a slot is free; waiting or running records and the caller's own are kept.
void ObservableCommand::makeRoomFor(const std::string& owner)
{
    for (auto it = m_executions.begin();
         it != m_executions.end() && m_executions.size() >= m_maximalRecords;) {
        // Saved before erase invalidates it.
        const auto next = std::next(it);
        Execution& execution = *it->second;
        std::unique_lock<std::mutex> lock(execution.mutex);
        if (execution.owner != owner && finished(execution.status)) {
            lock.unlock();
            erase(it);
        }
        it = next;
    }
}

// Keeps m_owned in step with the table, dropping an owner's entry when its count reaches zero.
void ObservableCommand::erase(std::map<std::string, std::shared_ptr<Execution>>::iterator record) const
{
    const auto owned = m_owned.find(record->second->owner);
    if (owned != m_owned.end() && --owned->second == 0) {
        m_owned.erase(owned);
    }
    m_executions.erase(record);
}

// The returned shared_ptr keeps the execution alive even if its record expires while a caller uses
// it.
std::shared_ptr<ObservableCommand::Execution>
ObservableCommand::find(const sila2::org::silastandard::CommandExecutionUUID& uuid) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    removeExpired();
    const auto found = m_executions.find(key(uuid));
    return found == m_executions.end() ? nullptr : found->second;
}

std::size_t ObservableCommand::size() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    removeExpired();
    return m_executions.size();
}

grpc::Status ObservableCommand::info(grpc::ServerContext* context,
                                     const sila2::org::silastandard::CommandExecutionUUID& uuid,
                                     grpc::ServerWriter<ExecutionInfo>* writer)
{
    // Write returning false ends the stream as cancelled; the context's cancellation is polled
    // between waits.
    return follow(
        uuid, [writer](const ExecutionInfo& info) { return writer->Write(info); },
        [context] { return context->IsCancelled(); });
}

grpc::Status ObservableCommand::follow(const sila2::org::silastandard::CommandExecutionUUID& uuid,
                                       const InfoWriter& write, const std::function<bool()>& cancelled)
{
    const std::shared_ptr<Execution> execution = find(uuid);
    if (!execution) {
        return invalidUuid().toStatus();
    }
    // An open stream holds one of the server's call threads while it waits:
    // past the bound a new one is refused, so other calls still find a thread.
    const std::shared_ptr<void> place = m_pool->admitFollower();
    if (!place) {
        return grpc::Status(grpc::StatusCode::RESOURCE_EXHAUSTED,
                            "Too many clients follow command executions; try again later.");
    }
    std::unique_lock<std::mutex> lock(execution->mutex);
    std::optional<ExecutionInfo::CommandStatus> sent;
    for (;;) {
        // The status may change while a message is written; the loop sends
        // the newer one before it looks at whether the stream may end.
        if (sent != execution->status) {
            ExecutionInfo info;
            info.set_commandstatus(execution->status);
            if (!finished(execution->status)) {
                // While not finished, each sent status pushes expiry a lifetime ahead, so a
                // followed execution is not dropped; the reported lifetime is the time left,
                // rounded up.
                execution->extend(m_lifetime);
            }
            setDuration(
                info.mutable_updatedlifetimeofexecution(),
                std::chrono::duration_cast<std::chrono::milliseconds>(execution->expiry - Clock::now()));
            sent = execution->status;
            // The lock is released during the write so a slow client never blocks the task's
            // setStatus or finish.
            lock.unlock();
            const bool written = write(info);
            lock.lock();
            if (!written) {
                return grpc::Status::CANCELLED;
            }
            continue;
        }
        // Ends OK only after the finished status itself was sent.
        if (finished(*sent)) {
            return grpc::Status::OK;
        }
        if (execution->shutdown || cancelled()) {
            return grpc::Status::CANCELLED;
        }
        // A client that goes away is only noticed by polling its context.
        execution->changed.wait_for(lock, std::chrono::milliseconds(200));
    }
}

grpc::Status ObservableCommand::result(const sila2::org::silastandard::CommandExecutionUUID& uuid,
                                       std::string& bytes)
{
    const std::shared_ptr<Execution> execution = find(uuid);
    if (!execution) {
        return invalidUuid().toStatus();
    }
    std::lock_guard<std::mutex> guard(execution->mutex);
    // A waiting or running execution yields CommandExecutionNotFinished; a failed one yields its
    // stored error; otherwise the responses are copied out.
    if (!finished(execution->status)) {
        return SilaError::framework(SilaError::FrameworkType::CommandExecutionNotFinished,
                                    "The command execution has not finished yet.")
            .toStatus();
    }
    if (execution->error) {
        return execution->error->toStatus();
    }
    bytes = execution->responses;
    return grpc::Status::OK;
}

// Takes the records under m_mutex, then flags and wakes each without holding it, so a task not yet
// started fails fast and followers return CANCELLED. All waits share one deadline, so the total
// wait never runs past it.
void ObservableCommand::shutdown(Clock::time_point deadline)
{
    std::vector<std::shared_ptr<Execution>> executions;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (auto& entry : m_executions) {
            executions.push_back(entry.second);
        }
    }
    for (const auto& execution : executions) {
        {
            std::lock_guard<std::mutex> guard(execution->mutex);
            execution->shutdown = true;
        }
        execution->changed.notify_all();
    }
    for (const auto& execution : executions) {
        std::unique_lock<std::mutex> lock(execution->mutex);
        execution->changed.wait_until(lock, deadline, [&execution] { return finished(execution->status); });
    }
}

} // namespace sila
} // namespace qel
