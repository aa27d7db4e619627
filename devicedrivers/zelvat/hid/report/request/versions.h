#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Firmware versions of the main controller and the network module.
class Versions : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "Versions";

    struct VersionsResult
    {
        uint32_t system = 0;
        uint32_t stm = 0;
        uint32_t stmDev = 0;
        uint32_t esp = 0;
        uint32_t espDev = 0;
        uint32_t stmBoot = 0;
    };

    explicit Versions(ProtocolHandler& handler)
        : RequestReport(handler, {REP_VERSIONS_IN})
    {
    }

    void request(OptionalCallback callback = std::nullopt);
    void addVersionsChangedCallback(std::function<void(VersionsResult const&)> callback);
    ProcessingResult processIncomingReply(hid_report_t const& report) override;
    static VersionsResult decode(hid_report_t const& report);

private:
    std::vector<std::function<void(VersionsResult const&)>> m_callbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
