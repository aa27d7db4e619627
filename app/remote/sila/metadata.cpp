/*
 * Maps SiLA fully qualified metadata ids to gRPC binary header keys and reads them from a call's
 * client metadata. headerKey builds the key, value looks up one header by it, and any reports
 * whether any header has that key shape.
 */
#include "metadata.h"

#include <grpcpp/server_context.h>

#include <algorithm>
#include <cctype>

namespace qel {
namespace sila {
namespace metadata {

std::string headerKey(const std::string& fullyQualifiedMetadataId)
{
    // E.g. "Org/Feat/v1/Metadata/Id" becomes "sila-org-feat-v1-metadata-id-bin"; lower case is
    // needed to match gRPC header keys.
    std::string key = "sila-" + fullyQualifiedMetadataId + "-bin";
    std::replace(key.begin(), key.end(), '/', '-');
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::optional<std::string> value(const grpc::ServerContext& context,
                                 const std::string& fullyQualifiedMetadataId)
{
    const std::string key = headerKey(fullyQualifiedMetadataId);
    const auto& headers = context.client_metadata();
    const auto found = headers.find(grpc::string_ref(key));
    if (found == headers.end()) {
        return std::nullopt;
    }
    // Copied because string_ref only views the context's storage.
    return std::string(found->second.data(), found->second.size());
}

bool any(const grpc::ServerContext& context)
{
    for (const auto& header : context.client_metadata()) {
        const grpc::string_ref key = header.first;
        // A size above 9 requires something between "sila-" (5) and "-bin" (4), so the prefix and
        // suffix cannot overlap or enclose nothing.
        if (key.size() > 9 && key.starts_with("sila-") && key.ends_with("-bin")) {
            return true;
        }
    }
    return false;
}

} // namespace metadata
} // namespace sila
} // namespace qel
