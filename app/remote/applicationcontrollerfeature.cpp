/*
 * Serves the application controller's remote feature over gRPC. Four observable commands (load
 * workspace, prepare for readout, perform readout, export results) share one execution pool, and
 * each answers start, info and result calls. GetResults and QuitApplication answer within a single
 * call. Two properties return the application's name and version, read once at construction. Every
 * command is named to the lock controller as an affected call, and shutdown() stops the observable
 * commands against one shared deadline.
 */
#include "applicationcontrollerfeature.h"

#include "lockcontrollerfeature.h"

#include <QCoreApplication>

using namespace sila2::com::zelvat::application::applicationcontroller::v1;

namespace {
// The remote API runs one command at a time, so a few threads carry every
// execution; the bound keeps a caller from queueing without end.
constexpr std::size_t ExecutorThreads = 4;
constexpr std::size_t MaximalPendingExecutions = 16;
} // namespace

// Members initialise in declaration order, not list order. The four commands are handed
// m_executionPool, so it must be declared before them, or they would receive an empty pointer.
ApplicationControllerFeature::ApplicationControllerFeature(LockControllerFeature* lockControllerFeature)
    : m_executionPool(std::make_shared<qel::sila::ExecutionPool>(ExecutorThreads, MaximalPendingExecutions))
    , loadWorkspaceCommand(m_executionPool)
    , prepareForReadoutCommand(m_executionPool)
    , performReadoutCommand(m_executionPool)
    , exportResultsCommand(m_executionPool)
    , m_lockControllerFeature(lockControllerFeature)
    , m_applicationVersion(QCoreApplication::applicationVersion().toStdString())
    , m_applicationName(QCoreApplication::applicationName().toStdString())
{
    // The lock controller pointer is kept and used here, so it must not be null and must outlive
    // this feature. The two unobservable calls are registered as well as the four observable ones.
    m_lockControllerFeature->addAffectedCall(commandId<Id::LoadWorkspace>());
    m_lockControllerFeature->addAffectedCall(commandId<Id::PrepareForReadout>());
    m_lockControllerFeature->addAffectedCall(commandId<Id::PerformReadout>());
    m_lockControllerFeature->addAffectedCall(commandId<Id::ExportResults>());
    m_lockControllerFeature->addAffectedCall(commandId<Id::GetResults>());
    m_lockControllerFeature->addAffectedCall(commandId<Id::QuitApplication>());
}

ApplicationControllerFeature::~ApplicationControllerFeature() = default;

void ApplicationControllerFeature::shutdown(std::chrono::milliseconds grace)
{
    // The deadline is computed once, so the four commands share the grace period rather than each
    // getting it anew. With 500 ms, a first shutdown that takes 300 ms leaves 200 ms for the other
    // three.
    const auto deadline = std::chrono::steady_clock::now() + grace;
    // Only the observable commands are stopped here; GetResults and QuitApplication are given no
    // deadline.
    loadWorkspaceCommand.shutdown(deadline);
    prepareForReadoutCommand.shutdown(deadline);
    performReadoutCommand.shutdown(deadline);
    exportResultsCommand.shutdown(deadline);
}

grpc::Status ApplicationControllerFeature::LoadWorkspace(grpc::ServerContext* c,
                                                         const LoadWorkspace_Parameters* p,
                                                         CommandConfirmation* r)
{
    // Starts an execution in the pool; the command fills r with the confirmation that identifies
    // it.
    return loadWorkspaceCommand.start(c, p, r);
}

grpc::Status ApplicationControllerFeature::LoadWorkspace_Info(grpc::ServerContext* c,
                                                              const CommandExecutionUUID* u, InfoWriter* w)
{
    // Progress for the execution named by u is written through w.
    return loadWorkspaceCommand.info(c, u, w);
}

grpc::Status ApplicationControllerFeature::LoadWorkspace_Result(grpc::ServerContext*,
                                                                const CommandExecutionUUID* u,
                                                                LoadWorkspace_Responses* r)
{
    // Result calls ignore the server context; the command finds the execution by u alone.
    return loadWorkspaceCommand.result(u, r);
}

grpc::Status ApplicationControllerFeature::PrepareForReadout(grpc::ServerContext* c,
                                                             const PrepareForReadout_Parameters* p,
                                                             CommandConfirmation* r)
{
    // Same start, info and result split as LoadWorkspace, on the same pool.
    return prepareForReadoutCommand.start(c, p, r);
}

grpc::Status ApplicationControllerFeature::PrepareForReadout_Info(grpc::ServerContext* c,
                                                                  const CommandExecutionUUID* u,
                                                                  InfoWriter* w)
{
    return prepareForReadoutCommand.info(c, u, w);
}

grpc::Status ApplicationControllerFeature::PrepareForReadout_Result(grpc::ServerContext*,
                                                                    const CommandExecutionUUID* u,
                                                                    PrepareForReadout_Responses* r)
{
    return prepareForReadoutCommand.result(u, r);
}

grpc::Status ApplicationControllerFeature::PerformReadout(grpc::ServerContext* c,
                                                          const PerformReadout_Parameters* p,
                                                          CommandConfirmation* r)
{
    // Same split again; a pool full of pending executions is the command's to report.
    return performReadoutCommand.start(c, p, r);
}

grpc::Status ApplicationControllerFeature::PerformReadout_Info(grpc::ServerContext* c,
                                                               const CommandExecutionUUID* u, InfoWriter* w)
{
    return performReadoutCommand.info(c, u, w);
}

grpc::Status ApplicationControllerFeature::PerformReadout_Result(grpc::ServerContext*,
                                                                 const CommandExecutionUUID* u,
                                                                 PerformReadout_Responses* r)
{
    return performReadoutCommand.result(u, r);
}

grpc::Status ApplicationControllerFeature::ExportResults(grpc::ServerContext* c,
                                                         const ExportResults_Parameters* p,
                                                         CommandConfirmation* r)
{
    // Same split as the other observable commands.
    return exportResultsCommand.start(c, p, r);
}

grpc::Status ApplicationControllerFeature::ExportResults_Info(grpc::ServerContext* c,
                                                              const CommandExecutionUUID* u, InfoWriter* w)
{
    return exportResultsCommand.info(c, u, w);
}

grpc::Status ApplicationControllerFeature::ExportResults_Result(grpc::ServerContext*,
                                                                const CommandExecutionUUID* u,
                                                                ExportResults_Responses* r)
{
    return exportResultsCommand.result(u, r);
}

grpc::Status ApplicationControllerFeature::GetResults(grpc::ServerContext* c, const GetResults_Parameters* p,
                                                      GetResults_Responses* r)
{
    // Built without the pool, this command fills r before the call returns.
    return getResultsCommand.call(c, p, r);
}

grpc::Status ApplicationControllerFeature::QuitApplication(grpc::ServerContext* c,
                                                           const QuitApplication_Parameters* p,
                                                           QuitApplication_Responses* r)
{
    // Also answered within the call, like GetResults.
    return quitApplicationCommand.call(c, p, r);
}

grpc::Status ApplicationControllerFeature::Get_ApplicationVersion(grpc::ServerContext*,
                                                                  const Get_ApplicationVersion_Parameters*,
                                                                  Get_ApplicationVersion_Responses* r)
{
    // The value was copied from QCoreApplication in the constructor, so a version set after
    // construction is not reported.
    r->mutable_applicationversion()->set_value(m_applicationVersion);
    return grpc::Status::OK;
}

grpc::Status ApplicationControllerFeature::Get_ApplicationName(grpc::ServerContext*,
                                                               const Get_ApplicationName_Parameters*,
                                                               Get_ApplicationName_Responses* r)
{
    // Same for the name: it is fixed when the feature is built.
    r->mutable_applicationname()->set_value(m_applicationName);
    return grpc::Status::OK;
}
