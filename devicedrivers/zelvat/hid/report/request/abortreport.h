#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Asks the device to drop pending work of one report id. Its ACK finishes it.
class AbortReport : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "request:AbortReport";

    explicit AbortReport(ProtocolHandler& handler)
        : RequestReport(handler, {REP_ABORT_REPORT_OUT})
    {
    }

    void abort(uint16_t reportId, OptionalCallback&& callback = std::nullopt);

    ProcessingResult processIncomingReply(hid_report_t const&) override { return {}; }
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
