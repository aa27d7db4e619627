#pragma once

#include <string>

namespace qel {
namespace sila {

// The identity a SiLA server announces through SiLAService and discovery.
struct ServerInformation
{
    std::string name;
    std::string type;
    std::string description;
    std::string version;
    std::string vendorUrl;
    // Lower case, without braces.
    std::string uuid;
};

} // namespace sila
} // namespace qel
