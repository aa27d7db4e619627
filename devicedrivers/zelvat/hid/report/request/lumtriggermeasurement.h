#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Registry key of every luminescence trigger report, whatever the reader model.
class LumTriggerMeasurement : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "LumTriggerMeasurement";

    LumTriggerMeasurement(ProtocolHandler& handler, std::vector<uint16_t> const& reportIds)
        : RequestReport(handler, reportIds)
    {
    }
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
