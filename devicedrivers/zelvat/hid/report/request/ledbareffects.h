#pragma once

#include "hid/report/request/ledbarcolours.h"

#include <chrono>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Starts one LED-bar effect. It jumps the queue and replaces an effect still
// waiting to be sent; one that times out is dropped silently: a newer effect
// will follow.
class LedBarEffects : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "LedBarEffects";

    explicit LedBarEffects(ProtocolHandler& handler)
        : RequestReport(handler, {REP_LED_BAR_EFFECTS_OUT})
    {
    }

    void trigger(led_effects effect, colour_t const& colour, unsigned char effectState, led_flags flags,
                 std::chrono::milliseconds minimumDuration, OptionalCallback callback = std::nullopt);
    ProcessingResult processIncomingReply(hid_report_t const&) override { return {}; }
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
