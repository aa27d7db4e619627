#pragma once

#include "silaerror.h"

#include <grpcpp/server_context.h>
#include <grpcpp/support/sync_stream.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sila2 {
namespace org {
namespace silastandard {
class CommandConfirmation;
class CommandExecutionUUID;
class ExecutionInfo;
} // namespace silastandard
} // namespace org
} // namespace sila2

namespace qel {
namespace sila {

// The executions of one observable command: each accepted call gets a
// CommandExecutionUUID and runs on an executor thread of its own; clients follow
// it through the _Info stream and collect it with _Result. An execution id stays
// valid for the server's lifetime (no lifetime of execution is announced).
class ObservableCommand
{
public:
    // The work of one execution: returns the serialized responses or throws a
    // SilaError (anything else becomes an undefined execution error).
    using Work = std::function<std::string()>;

    ObservableCommand();
    ~ObservableCommand();
    ObservableCommand(const ObservableCommand&) = delete;
    ObservableCommand& operator=(const ObservableCommand&) = delete;

    // Call only after metadata and parameters were validated.
    void start(Work work, sila2::org::silastandard::CommandConfirmation* confirmation);

    grpc::Status info(grpc::ServerContext* context,
                      const sila2::org::silastandard::CommandExecutionUUID& uuid,
                      grpc::ServerWriter<sila2::org::silastandard::ExecutionInfo>* writer);

    template<typename Responses>
    grpc::Status result(const sila2::org::silastandard::CommandExecutionUUID& uuid, Responses* responses)
    {
        std::string bytes;
        const grpc::Status status = result(uuid, bytes);
        if (status.ok()) {
            responses->ParseFromString(bytes);
        }
        return status;
    }

    // Ends every open _Info stream (the server is shutting down) and waits
    // until the deadline for running executions to end.
    void shutdown(std::chrono::steady_clock::time_point deadline);

private:
    struct Execution;
    grpc::Status result(const sila2::org::silastandard::CommandExecutionUUID& uuid, std::string& bytes);
    std::shared_ptr<Execution> find(const sila2::org::silastandard::CommandExecutionUUID& uuid) const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<Execution>> m_executions;
};

} // namespace sila
} // namespace qel
