#include "hid/report/protocolhandler.h"
#include "hid/report/request/ledbarcolours.h"
#include "hid/report/request/ledbareffects.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void LedBarColours::trigger(std::array<colour_t, Leds> const& colours, OptionalCallback callback)
{
    hid_report_t report = makeReport(REP_LED_BAR_COLOURS_OUT);
    for (int i = 0; i < Leds; ++i) {
        colour_t const& colour = colours[static_cast<std::size_t>(i)];
        report.bytes[2 + 3 * i] = colour.red;
        report.bytes[3 + 3 * i] = colour.green;
        report.bytes[4 + 3 * i] = colour.blue;
    }
    protocolHandler().sendReport(report, {}, std::move(callback), std::chrono::milliseconds(0));
}

void LedBarEffects::trigger(led_effects effect, colour_t const& colour, unsigned char effectState,
                            led_flags flags, std::chrono::milliseconds minimumDuration,
                            OptionalCallback callback)
{
    hid_report_t report = makeReport(REP_LED_BAR_EFFECTS_OUT);
    report.bytes[2] = effect;
    report.bytes[3] = colour.red;
    report.bytes[4] = colour.green;
    report.bytes[5] = colour.blue;
    report.bytes[6] = effectState;
    report.bytes[7] = flags;
    writeU32(report, 8, static_cast<uint32_t>(minimumDuration.count()));
    // Effects jump the queue, so an older one still waiting would follow this one
    // and the reader would show it last: it is superseded and goes.
    protocolHandler().dropQueuedPriorityReports(REP_LED_BAR_EFFECTS_OUT);
    protocolHandler().sendPriorityReport(report, {}, std::move(callback), true, true);
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
