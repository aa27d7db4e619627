#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Keeps the connection alive; the reader answers with its ACK only.
class Heartbeat : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "Heartbeat";

    explicit Heartbeat(ProtocolHandler& handler)
        : RequestReport(handler, {REP_HEARTBEAT_IN})
    {
    }

    void trigger(bool enabled, OptionalCallback callback = std::nullopt);
    ProcessingResult processIncomingReply(hid_report_t const&) override { return {}; }
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
