/*
 * Implements the LockController's gRPC entry points. The two commands forward to their
 * UnobservableCommand members. The two properties answer from the lock-state callback and from the
 * affected-call list, both of which are filled through the setters.
 */
#include "lockcontrollerfeature.h"

using namespace sila2::org::silastandard::core::lockcontroller::v1;

void LockControllerFeature::setLockState(std::function<bool()> isLocked)
{
    m_isLocked = std::move(isLocked);
}

void LockControllerFeature::addAffectedCall(const std::string& fullyQualifiedId)
{
    // No duplicate check: an identifier added twice is listed twice.
    m_affectedCalls.push_back(fullyQualifiedId);
}

grpc::Status LockControllerFeature::LockServer(grpc::ServerContext* context,
                                               const LockServer_Parameters* request,
                                               LockServer_Responses* response)
{
    return lockServerCommand.call(context, request, response);
}

grpc::Status LockControllerFeature::UnlockServer(grpc::ServerContext* context,
                                                 const UnlockServer_Parameters* request,
                                                 UnlockServer_Responses* response)
{
    return unlockServerCommand.call(context, request, response);
}

grpc::Status LockControllerFeature::Get_IsLocked(grpc::ServerContext*, const Get_IsLocked_Parameters*,
                                                 Get_IsLocked_Responses* response)
{
    // An unset callback reads as unlocked. The && keeps an empty std::function from being called,
    // which would throw std::bad_function_call.
    response->mutable_islocked()->set_value(m_isLocked && m_isLocked());
    return grpc::Status::OK;
}

grpc::Status LockControllerFeature::Get_FCPAffectedByMetadata_LockIdentifier(
    grpc::ServerContext*, const Get_FCPAffectedByMetadata_LockIdentifier_Parameters*,
    Get_FCPAffectedByMetadata_LockIdentifier_Responses* response)
{
    // Identifiers are reported in the order they were added. An empty list yields an empty
    // response.
    for (const std::string& call : m_affectedCalls) {
        response->add_affectedcalls()->set_value(call);
    }
    return grpc::Status::OK;
}
