#include "observablecommand.h"

#include "SiLAFramework.pb.h"

#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <optional>
#include <thread>
#include <vector>

namespace qel {
namespace sila {

using sila2::org::silastandard::ExecutionInfo;

struct ObservableCommand::Execution
{
    std::mutex mutex;
    std::condition_variable changed;
    ExecutionInfo::CommandStatus status = ExecutionInfo::waiting;
    std::string responses;
    std::optional<SilaError> error;
    bool shutdown = false;

    void finish(std::string bytes, std::optional<SilaError> failure)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            responses = std::move(bytes);
            error = std::move(failure);
            status = error ? ExecutionInfo::finishedWithError : ExecutionInfo::finishedSuccessfully;
        }
        changed.notify_all();
    }
};

namespace {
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

bool finished(ExecutionInfo::CommandStatus status)
{
    return status == ExecutionInfo::finishedSuccessfully || status == ExecutionInfo::finishedWithError;
}
} // namespace

ObservableCommand::ObservableCommand() = default;

ObservableCommand::~ObservableCommand()
{
    shutdown(std::chrono::steady_clock::now());
}

void ObservableCommand::start(Work work, sila2::org::silastandard::CommandConfirmation* confirmation)
{
    const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    auto execution = std::make_shared<Execution>();
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_executions.emplace(id, execution);
    }
    confirmation->mutable_commandexecutionuuid()->set_value(id);

    // The thread holds only the execution and the work, never this object: an
    // execution may outlive the feature that started it.
    std::thread([execution, work = std::move(work)]() mutable {
        {
            std::lock_guard<std::mutex> guard(execution->mutex);
            execution->status = ExecutionInfo::running;
        }
        execution->changed.notify_all();
        std::string responses;
        std::optional<SilaError> failure;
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
        execution->finish(std::move(responses), std::move(failure));
    }).detach();
}

std::shared_ptr<ObservableCommand::Execution>
ObservableCommand::find(const sila2::org::silastandard::CommandExecutionUUID& uuid) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto found = m_executions.find(key(uuid));
    return found == m_executions.end() ? nullptr : found->second;
}

grpc::Status ObservableCommand::info(grpc::ServerContext* context,
                                     const sila2::org::silastandard::CommandExecutionUUID& uuid,
                                     grpc::ServerWriter<ExecutionInfo>* writer)
{
    const std::shared_ptr<Execution> execution = find(uuid);
    if (!execution) {
        return invalidUuid().toStatus();
    }
    std::unique_lock<std::mutex> lock(execution->mutex);
    std::optional<ExecutionInfo::CommandStatus> sent;
    for (;;) {
        if (sent != execution->status) {
            ExecutionInfo info;
            info.set_commandstatus(execution->status);
            sent = execution->status;
            lock.unlock();
            const bool written = writer->Write(info);
            lock.lock();
            if (!written) {
                return grpc::Status::CANCELLED;
            }
        }
        if (finished(execution->status)) {
            return grpc::Status::OK;
        }
        if (execution->shutdown || context->IsCancelled()) {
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

void ObservableCommand::shutdown(std::chrono::steady_clock::time_point deadline)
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
