#pragma once

#include "featuremixin.h"

#include "commandhandler.h"

#include "LockController.grpc.pb.h"

#include <functional>
#include <string>
#include <vector>

// The SiLA 2 standard's LockController (v1) as this server serves it: the
// commands are bound to handlers by the connector; IsLocked reads the remote
// API's lock at the moment it is asked. Called on gRPC's threads.
class LockControllerFeature final
    : public sila2::org::silastandard::core::lockcontroller::v1::LockController::Service,
      public qel::sila::FeatureMixin<LockControllerFeature>
{
public:
    static constexpr const char Originator[] = "org.silastandard";
    static constexpr const char Category[] = "core";
    static constexpr const char Identifier[] = "LockController";
    static constexpr const char Version[] = "v1";

    // The element identifiers; apart from the class because the gRPC methods
    // carry the command names.
    struct Id
    {
        static constexpr const char LockServer[] = "LockServer";
        static constexpr const char UnlockServer[] = "UnlockServer";
        static constexpr const char LockIdentifier[] = "LockIdentifier";
        static constexpr const char Timeout[] = "Timeout";
        static constexpr const char ServerAlreadyLocked[] = "ServerAlreadyLocked";
        static constexpr const char InvalidLockIdentifier[] = "InvalidLockIdentifier";
        static constexpr const char ServerNotLocked[] = "ServerNotLocked";
    };

    using Proto = sila2::org::silastandard::core::lockcontroller::v1::LockController;

    LockControllerFeature() = default;

    const std::string& fullyQualifiedIdentifier() const { return featureId(); }

    // Whether the server is locked, read on gRPC's threads. Before the server starts.
    void setLockState(std::function<bool()> isLocked);
    // Fixed before the server starts.
    void addAffectedCall(const std::string& fullyQualifiedId);

    qel::sila::UnobservableCommand<sila2::org::silastandard::core::lockcontroller::v1::LockServer_Parameters,
                                   sila2::org::silastandard::core::lockcontroller::v1::LockServer_Responses>
        lockServerCommand;
    qel::sila::UnobservableCommand<
        sila2::org::silastandard::core::lockcontroller::v1::UnlockServer_Parameters,
        sila2::org::silastandard::core::lockcontroller::v1::UnlockServer_Responses>
        unlockServerCommand;

    grpc::Status
    LockServer(grpc::ServerContext* context,
               const sila2::org::silastandard::core::lockcontroller::v1::LockServer_Parameters* request,
               sila2::org::silastandard::core::lockcontroller::v1::LockServer_Responses* response) override;
    grpc::Status UnlockServer(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::lockcontroller::v1::UnlockServer_Parameters* request,
        sila2::org::silastandard::core::lockcontroller::v1::UnlockServer_Responses* response) override;
    grpc::Status Get_IsLocked(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::lockcontroller::v1::Get_IsLocked_Parameters* request,
        sila2::org::silastandard::core::lockcontroller::v1::Get_IsLocked_Responses* response) override;
    grpc::Status Get_FCPAffectedByMetadata_LockIdentifier(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::lockcontroller::v1::
            Get_FCPAffectedByMetadata_LockIdentifier_Parameters* request,
        sila2::org::silastandard::core::lockcontroller::v1::
            Get_FCPAffectedByMetadata_LockIdentifier_Responses* response) override;

private:
    std::function<bool()> m_isLocked;
    std::vector<std::string> m_affectedCalls;
};
