#pragma once

#include "hid/report/response/responsereport.h"

#include <string>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace response {

// Sends ACKs and NACKs for reports the device opens.
class Acknowledge : public ResponseReport
{
public:
    static constexpr char const* INTERFACE = "Acknowledge";
    static constexpr int MaximumTextLength = 55;

    explicit Acknowledge(ProtocolHandler& handler)
        : ResponseReport(handler, {REP_ACK_INOUT})
    {
    }

    void ack(hid_report_t const& report);
    void nack(hid_report_t const& report, uint16_t code, std::string const& text);
    void sendReport(hid_report_t const& report, uint16_t code, std::string const& text);

    // The answer to a device's report, as it goes on the wire.
    static hid_report_t build(hid_report_t const& report, uint16_t code, std::string const& text);

    ProcessingState processIncomingRequest(hid_report_t const&) override { return NotHandled; }
};

} // namespace response
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
