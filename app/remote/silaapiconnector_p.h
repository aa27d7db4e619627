#pragma once

#include "silaapiconnector.h"

#include "applicationcontrollerfeature.h"
#include "lockcontrollerfeature.h"
#include "remoteapi.h"

#include "server.h"

#include <memory>
#include <set>
#include <string>

class MdnsResponder;

class SilaApiConnectorPrivate
{
public:
    SilaApiConnectorPrivate(SilaApiConnector* q, QSharedPointer<RemoteApi> api);

    void bindHandlers();
    void start(const SilaApiConnector::Config& config, const QUuid& uuid);

    // The handlers (silaapiconnectorhandlers.cpp). Observable ones check on
    // the initiating call and return the work of the execution.
    // The lock identifier of an ApplicationController call; throws unless it
    // holds the lock (apiCall names the call in the message). The server
    // keeps the place of the holder's connection.
    static QString checkLock(const grpc::ServerContext& context, RemoteApi& api, qel::sila::Server& server,
                             const char* apiCall);
    // Returns for success; otherwise throws the error of the result's code when the served
    // definition lists it for the command (commandId, fully qualified), else an undefined
    // execution error with the result's message.
    static void checkWorkflowResult(const RemoteApi& api, const RemoteApi::WorkflowResult& result,
                                    const std::string& commandId);
    // The defined execution errors (fully qualified) the command may answer with: those its
    // served definition lists, and those of the lock metadata it carries.
    static const std::set<std::string>& definedErrors(const std::string& commandId);
    // The feature definition the server serves under the name ("ApplicationController", ...).
    static std::string featureDefinition(const QString& name);

    SilaApiConnector* const q;
    const QSharedPointer<RemoteApi> api;
    std::unique_ptr<qel::sila::Server> server;
    bool started = false;
    // The self-signed certificate, which discovery publishes as the server's CA.
    std::string selfSignedCertificate;
    std::unique_ptr<LockControllerFeature> lockController;
    std::unique_ptr<ApplicationControllerFeature> applicationController;
    std::unique_ptr<MdnsResponder> discovery;
};
