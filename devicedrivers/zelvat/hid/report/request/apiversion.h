#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Asks the device's protocol version.
class ApiVersion : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "ApiVersion";

    explicit ApiVersion(ProtocolHandler& handler)
        : RequestReport(handler, {REP_API_VERSION_IN})
    {
    }

    void request(OptionalCallback&& callback);
    void addVersionNumberChangedCallback(std::function<void(unsigned)>&& callback);

    ProcessingResult processIncomingReply(hid_report_t const& report) override;

private:
    std::vector<std::function<void(unsigned)>> m_versionChangedCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
