/*
 * Serves the mandatory SiLAService feature over gRPC. Each handler passes its body to answer().
 * answer() refuses any call that carries SiLA metadata before the body touches the response, and
 * what guarded returns becomes the handler's status, so failures are thrown as SilaError from
 * inside the body. Feature identifiers and definitions sit in m_features. addFeature fills it
 * before the server starts, and the handlers read it without a lock; the constructor registers
 * this service first. The server name is the only state changed at run time: SetServerName writes
 * it under m_nameMutex and then calls the listener, and Get_ServerName reads it under the same
 * mutex.
 */
#include "silaservice.h"

#include "metadata.h"
#include "silaerror.h"

#include <QRegularExpression>
#include <QString>

namespace qel {
namespace sila {

using namespace sila2::org::silastandard::core::silaservice::v1;

namespace {
// A limit in Unicode code points, not bytes or UTF-16 units, because that is how SetServerName
// counts.
constexpr size_t MaximalNameLength = 255;

// Case folding goes through QString, so non-ASCII letters fold too, not only A-Z; it is used only
// to compare identifiers.
std::string lower(std::string text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// Accepts originator/category/Identifier/vN, where originator and category may have dot-separated
// parts, e.g. "org.silastandard/core/SiLAService/v1". The case-insensitive option lets every
// letter class match either case, so "ORG.SILASTANDARD/CORE/SILASERVICE/V1" passes too. Text over
// 2048 bytes is refused before the pattern runs.
bool isFeatureIdentifier(const std::string& text)
{
    // Static, so the pattern is built once, on first use.
    static const QRegularExpression pattern(
        QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z][a-z0-9]*)*/[a-z][a-z0-9]*(\\.[a-z][a-z0-9]*)*/"
                       "[A-Z][a-zA-Z0-9]*/v[0-9]+$"),
        QRegularExpression::CaseInsensitiveOption);
    return text.size() <= 2048 && pattern.match(QString::fromStdString(text)).hasMatch();
}
} // namespace

// m_name can be initialised from m_information because m_information is declared first. The
// service's own feature is registered before any other, so it heads the implemented-features list.
SilaService::SilaService(ServerInformation information, std::string ownDefinition)
    : m_information(std::move(information))
    , m_name(m_information.name)
{
    addFeature(FeatureId, ownDefinition);
}

void SilaService::setNameListener(std::function<void(const std::string&)> listener)
{
    m_nameListener = std::move(listener);
}

void SilaService::addFeature(const std::string& fullyQualifiedId, const std::string& definition)
{
    m_features.emplace_back(fullyQualifiedId, definition);
}

template<typename Body>
grpc::Status SilaService::answer(grpc::ServerContext* context, Body&& body)
{
    return guarded([&] {
        // Checked before the body, so a refused call leaves the response untouched.
        if (metadata::any(*context)) {
            throw SilaError::framework(SilaError::FrameworkType::NoMetadataAllowed,
                                       "SiLAService calls take no SiLA metadata.");
        }
        body();
    });
}

grpc::Status SilaService::GetFeatureDefinition(grpc::ServerContext* context,
                                               const GetFeatureDefinition_Parameters* request,
                                               GetFeatureDefinition_Responses* response)
{
    return answer(context, [&] {
        // The fully qualified parameter identifier goes into the validation errors, so the client
        // knows which parameter failed.
        const std::string parameter =
            std::string(FeatureId) + "/Command/GetFeatureDefinition/Parameter/FeatureIdentifier";
        if (!request->has_featureidentifier()) {
            throw SilaError::validation(parameter, "Missing required parameter: " + parameter);
        }
        const std::string& wanted = request->featureidentifier().value();
        // The syntax check comes before the lookup. A malformed identifier gets a validation
        // error, while a well-formed but unknown one gets the defined UnimplementedFeature error
        // below.
        if (!isFeatureIdentifier(wanted)) {
            throw SilaError::validation(parameter,
                                        "Not a fully qualified feature identifier: " + excerpt(wanted));
        }
        // Linear search compared case-insensitively: asking for
        // "org.silastandard/core/silaservice/v1" returns the definition registered as
        // "org.silastandard/core/SiLAService/v1". If two entries differ only in case, the one
        // added first wins.
        for (const auto& feature : m_features) {
            if (lower(feature.first) == lower(wanted)) {
                response->mutable_featuredefinition()->set_value(feature.second);
                return;
            }
        }
        // Reached only when no registered feature matched.
        throw SilaError::defined(std::string(FeatureId) + "/DefinedExecutionError/UnimplementedFeature",
                                 "The feature " + excerpt(wanted) + " is not implemented by this server.");
    });
}

grpc::Status SilaService::SetServerName(grpc::ServerContext* context, const SetServerName_Parameters* request,
                                        SetServerName_Responses*)
{
    return answer(context, [&] {
        const std::string parameter = std::string(FeatureId) + "/Command/SetServerName/Parameter/ServerName";
        if (!request->has_servername()) {
            throw SilaError::validation(parameter, "Missing required parameter: " + parameter);
        }
        const std::string& name = request->servername().value();
        // Characters, not UTF-16 units: an emoji is one character.
        if (QString::fromStdString(name).toUcs4().size() > static_cast<int>(MaximalNameLength)) {
            throw SilaError::validation(parameter, "The server name is longer than 255 characters.");
        }
        {
            // The lock covers only the assignment, so Get_ServerName on another gRPC thread never
            // reads a half-written string.
            std::lock_guard<std::mutex> guard(m_nameMutex);
            m_name = name;
        }
        // The listener runs after the lock is released, so a slow listener does not hold up
        // Get_ServerName calls.
        if (m_nameListener) {
            m_nameListener(name);
        }
    });
}

grpc::Status SilaService::Get_ServerName(grpc::ServerContext* context, const Get_ServerName_Parameters*,
                                         Get_ServerName_Responses* response)
{
    return answer(context, [&] {
        // Locked because SetServerName may write m_name at the same time on another thread; the
        // value is copied into the response while the lock is held.
        std::lock_guard<std::mutex> guard(m_nameMutex);
        response->mutable_servername()->set_value(m_name);
    });
}

grpc::Status SilaService::Get_ServerType(grpc::ServerContext* context, const Get_ServerType_Parameters*,
                                         Get_ServerType_Responses* response)
{
    // m_information is const, so the fixed fields need no lock.
    return answer(context, [&] { response->mutable_servertype()->set_value(m_information.type); });
}

grpc::Status SilaService::Get_ServerUUID(grpc::ServerContext* context, const Get_ServerUUID_Parameters*,
                                         Get_ServerUUID_Responses* response)
{
    return answer(context, [&] { response->mutable_serveruuid()->set_value(m_information.uuid); });
}

grpc::Status SilaService::Get_ServerDescription(grpc::ServerContext* context,
                                                const Get_ServerDescription_Parameters*,
                                                Get_ServerDescription_Responses* response)
{
    return answer(context,
                  [&] { response->mutable_serverdescription()->set_value(m_information.description); });
}

grpc::Status SilaService::Get_ServerVersion(grpc::ServerContext* context, const Get_ServerVersion_Parameters*,
                                            Get_ServerVersion_Responses* response)
{
    return answer(context, [&] { response->mutable_serverversion()->set_value(m_information.version); });
}

grpc::Status SilaService::Get_ServerVendorURL(grpc::ServerContext* context,
                                              const Get_ServerVendorURL_Parameters*,
                                              Get_ServerVendorURL_Responses* response)
{
    return answer(context, [&] { response->mutable_servervendorurl()->set_value(m_information.vendorUrl); });
}

grpc::Status SilaService::Get_ImplementedFeatures(grpc::ServerContext* context,
                                                  const Get_ImplementedFeatures_Parameters*,
                                                  Get_ImplementedFeatures_Responses* response)
{
    return answer(context, [&] {
        // Identifiers come back as they were registered, in registration order, with this service
        // first.
        for (const auto& feature : m_features) {
            response->add_implementedfeatures()->set_value(feature.first);
        }
    });
}

} // namespace sila
} // namespace qel
