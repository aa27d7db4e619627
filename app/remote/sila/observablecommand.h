#pragma once

#include "executionpool.h"
#include "silaerror.h"

#include <grpcpp/server_context.h>
#include <grpcpp/support/sync_stream.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <utility>
#include <vector>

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
// CommandExecutionUUID and runs on the executor pool; clients follow it through
// the _Info stream and collect it with _Result. Each execution announces a
// lifetime: its record stays at least that long after the last status change
// (a running execution extends it in its _Info messages) and is removed after,
// so a later _Info or _Result names an unknown execution. At most
// `maximalRecords` are held, at most `maximalRecordsPerOwner` of them started
// by one owner (the client holding the server's lock): past that, new
// executions are refused until old records expire. When the table is full, the
// finished records of other owners (clients that no longer hold the lock) make
// room for the new owner's executions first.
class ObservableCommand
{
public:
    // The work of one execution: returns the serialized responses or throws a
    // SilaError (anything else becomes an undefined execution error).
    using Work = std::function<std::string()>;
    // Writes one ExecutionInfo to the client; false when the client is gone.
    using InfoWriter = std::function<bool(const sila2::org::silastandard::ExecutionInfo&)>;

    static constexpr std::chrono::milliseconds DefaultLifetime{15 * 60 * 1000};
    static constexpr std::size_t DefaultMaximalRecords = 10000;
    static constexpr std::size_t DefaultMaximalRecordsPerOwner = DefaultMaximalRecords;

    ObservableCommand(std::shared_ptr<ExecutionPool> pool,
                      std::chrono::milliseconds lifetime = DefaultLifetime,
                      std::size_t maximalRecords = DefaultMaximalRecords,
                      std::size_t maximalRecordsPerOwner = DefaultMaximalRecordsPerOwner);
    ~ObservableCommand();
    ObservableCommand(const ObservableCommand&) = delete;
    ObservableCommand& operator=(const ObservableCommand&) = delete;

    // Call only after metadata and parameters were validated. Throws the
    // CommandExecutionNotAccepted framework error when the pool or the table is
    // full, or `owner` holds its share of the table.
    void start(Work work, sila2::org::silastandard::CommandConfirmation* confirmation,
               const std::string& owner = std::string());

    grpc::Status info(grpc::ServerContext* context,
                      const sila2::org::silastandard::CommandExecutionUUID& uuid,
                      grpc::ServerWriter<sila2::org::silastandard::ExecutionInfo>* writer);
    // The _Info stream itself: every status change, and always the final
    // status last. `cancelled` is polled while the execution runs. Refused
    // with RESOURCE_EXHAUSTED when the pool has no place for another follower.
    grpc::Status follow(const sila2::org::silastandard::CommandExecutionUUID& uuid, const InfoWriter& write,
                        const std::function<bool()>& cancelled);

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

    // The execution records still held (tests).
    std::size_t size() const;

private:
    struct Execution;
    grpc::Status result(const sila2::org::silastandard::CommandExecutionUUID& uuid, std::string& bytes);
    std::shared_ptr<Execution> find(const sila2::org::silastandard::CommandExecutionUUID& uuid) const;
    // Drops the records whose lifetime has ended, earliest first, looking at
    // no other record; m_mutex held.
    void removeExpired() const;
    // Drops finished records of owners other than `owner` until the table has
    // room; m_mutex held.
    void makeRoomFor(const std::string& owner);
    void erase(std::map<std::string, std::shared_ptr<Execution>>::iterator record) const;

    using Due = std::pair<std::chrono::steady_clock::time_point, std::string>;

    const std::shared_ptr<ExecutionPool> m_pool;
    const std::chrono::milliseconds m_lifetime;
    const std::size_t m_maximalRecords;
    const std::size_t m_maximalRecordsPerOwner;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, std::shared_ptr<Execution>> m_executions;
    // Records held per owner.
    mutable std::map<std::string, std::size_t> m_owned;
    // When each record is to be looked at again: a record whose lifetime was
    // extended meanwhile goes back in with its new expiry.
    mutable std::priority_queue<Due, std::vector<Due>, std::greater<Due>> m_due;
};

} // namespace sila
} // namespace qel
