#pragma once

#include <optional>
#include <string>

namespace grpc {
class ServerContext;
}

namespace qel {
namespace sila {
namespace metadata {

// The gRPC header that carries a SiLA metadata value: "sila-" + the fully
// qualified metadata id with '/' as '-', lower case, + "-bin".
std::string headerKey(const std::string& fullyQualifiedMetadataId);

// The raw (already base64-decoded) bytes of the metadata, or nothing.
std::optional<std::string> value(const grpc::ServerContext& context,
                                 const std::string& fullyQualifiedMetadataId);

// Whether the call carries any SiLA metadata at all.
bool any(const grpc::ServerContext& context);

} // namespace metadata
} // namespace sila
} // namespace qel
