/*
 * Declares the SiLAService gRPC service. The constructor takes the server's fixed identity and
 * this feature's own definition. addFeature and setNameListener configure the service before
 * serving. The overridden handlers then answer from that stored state on gRPC threads.
 */
#pragma once

#include "serverinformation.h"

#include "SiLAService.grpc.pb.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace qel {
namespace sila {

// The mandatory SiLAService feature: the server's identity and the definitions
// of every feature it serves. Called on gRPC's threads.
class SilaService final : public sila2::org::silastandard::core::silaservice::v1::SiLAService::Service
{
public:
    // Registered by the constructor, and used as the prefix of the parameter and error identifiers
    // that the handlers report.
    static constexpr const char* FeatureId = "org.silastandard/core/SiLAService/v1";

    // ownDefinition becomes the definition returned for FeatureId.
    SilaService(ServerInformation information, std::string ownDefinition);

    // Before the server starts only.
    void addFeature(const std::string& fullyQualifiedId, const std::string& definition);
    // Called on a gRPC thread with every new name that SetServerName accepted.
    // Before the server starts only.
    void setNameListener(std::function<void(const std::string&)> listener);

    // Throws a validation error for a missing or malformed identifier, and a defined
    // UnimplementedFeature error for a well-formed one that is not registered.
    grpc::Status GetFeatureDefinition(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::GetFeatureDefinition_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::GetFeatureDefinition_Responses* response) override;
    // Accepts names of up to 255 code points. A new name shows in Get_ServerName but in no other
    // getter, since those read the fixed information.
    grpc::Status SetServerName(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::SetServerName_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::SetServerName_Responses* response) override;
    grpc::Status Get_ServerName(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::Get_ServerName_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::Get_ServerName_Responses* response) override;
    grpc::Status Get_ServerType(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::Get_ServerType_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::Get_ServerType_Responses* response) override;
    grpc::Status Get_ServerUUID(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::Get_ServerUUID_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::Get_ServerUUID_Responses* response) override;
    grpc::Status Get_ServerDescription(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::Get_ServerDescription_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::Get_ServerDescription_Responses* response) override;
    grpc::Status Get_ServerVersion(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::Get_ServerVersion_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::Get_ServerVersion_Responses* response) override;
    grpc::Status Get_ServerVendorURL(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::Get_ServerVendorURL_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::Get_ServerVendorURL_Responses* response) override;
    grpc::Status Get_ImplementedFeatures(
        grpc::ServerContext* context,
        const sila2::org::silastandard::core::silaservice::v1::Get_ImplementedFeatures_Parameters* request,
        sila2::org::silastandard::core::silaservice::v1::Get_ImplementedFeatures_Responses* response)
        override;

private:
    // Every call of this feature refuses SiLA metadata.
    template<typename Body>
    grpc::Status answer(grpc::ServerContext* context, Body&& body);

    // Fixed at construction; its name is only the starting value of m_name.
    const ServerInformation m_information;
    // Pairs of fully qualified identifier and definition text, in registration order. They are not
    // locked, so they are filled before serving only.
    std::vector<std::pair<std::string, std::string>> m_features;
    // Guards m_name only.
    std::mutex m_nameMutex;
    std::string m_name;
    // May stay empty, in which case SetServerName only stores the name.
    std::function<void(const std::string&)> m_nameListener;
};

} // namespace sila
} // namespace qel
