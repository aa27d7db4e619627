#pragma once

#include "hid/report/request/requestreport.h"

#include <array>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {

// One LED colour as the reader takes it.
struct colour_t
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

namespace report {
namespace request {

// Sets the 20 LEDs of the bar at once; only the ACK answers.
class LedBarColours : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "LedBarColours";
    static constexpr int Leds = 20;

    explicit LedBarColours(ProtocolHandler& handler)
        : RequestReport(handler, {REP_LED_BAR_COLOURS_OUT})
    {
    }

    void trigger(std::array<colour_t, Leds> const& colours, OptionalCallback callback = std::nullopt);
    ProcessingResult processIncomingReply(hid_report_t const&) override { return {}; }
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
