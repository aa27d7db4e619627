#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Takes the device's ACKs (and NACKs) of the host's requests.
class Acknowledge : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "Acknowledge";

    explicit Acknowledge(ProtocolHandler& handler)
        : RequestReport(handler, {})
    {
    }

    ProcessingResult processIncomingReply(hid_report_t const& report) override;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
