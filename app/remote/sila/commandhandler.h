#pragma once

#include "observablecommand.h"
#include "silaerror.h"

#include <grpcpp/server_context.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace qel {
namespace sila {

// An unobservable command: the handler answers the call on gRPC's thread.
// Handlers report failure only by throwing a SilaError.
template<typename Parameters, typename Responses>
class UnobservableCommand
{
public:
    using Handler = std::function<Responses(const Parameters&, const grpc::ServerContext&)>;

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    grpc::Status call(grpc::ServerContext* context, const Parameters* parameters, Responses* responses) const
    {
        return guarded([&] {
            if (!m_handler) {
                throw SilaError::undefined("The command has no handler.");
            }
            *responses = m_handler(*parameters, *context);
        });
    }

private:
    Handler m_handler;
};

// An observable command: the handler checks metadata and parameters on the
// initiating call (errors go back on that call) and returns the work that then
// runs as an execution.
template<typename Parameters, typename Responses>
class ObservableCommandManager
{
public:
    using Work = std::function<Responses()>;
    using Handler = std::function<Work(const Parameters&, const grpc::ServerContext&)>;
    // Who an accepted call's execution belongs to (the client holding the lock).
    using Owner = std::function<std::string(const grpc::ServerContext&)>;

    explicit ObservableCommandManager(std::shared_ptr<ExecutionPool> pool,
                                      std::chrono::milliseconds lifetime = ObservableCommand::DefaultLifetime)
        : m_executions(std::move(pool), lifetime)
    {
    }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setOwner(Owner owner) { m_owner = std::move(owner); }

    grpc::Status start(grpc::ServerContext* context, const Parameters* parameters,
                       sila2::org::silastandard::CommandConfirmation* confirmation)
    {
        return guarded([&] {
            if (!m_handler) {
                throw SilaError::undefined("The command has no handler.");
            }
            Work work = m_handler(*parameters, *context);
            m_executions.start([work = std::move(work)] { return work().SerializeAsString(); }, confirmation,
                               m_owner ? m_owner(*context) : std::string());
        });
    }

    grpc::Status info(grpc::ServerContext* context,
                      const sila2::org::silastandard::CommandExecutionUUID* uuid,
                      grpc::ServerWriter<sila2::org::silastandard::ExecutionInfo>* writer)
    {
        return m_executions.info(context, *uuid, writer);
    }

    grpc::Status result(const sila2::org::silastandard::CommandExecutionUUID* uuid, Responses* responses)
    {
        return m_executions.result(*uuid, responses);
    }

    void shutdown(std::chrono::steady_clock::time_point deadline) { m_executions.shutdown(deadline); }

private:
    Handler m_handler;
    Owner m_owner;
    ObservableCommand m_executions;
};

} // namespace sila
} // namespace qel
