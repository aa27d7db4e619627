/*
 * Drives the LED bar from the device configuration. A configurationChanged signal for the LED bar
 * feature runs checkLedConfig, which sends the configured effect through the LedBarEffects report
 * and starts a one-second timer that resends it. The timer stops when the configuration holds no
 * LedBarEffect_config or when the report stops being supported.
 */
#include "hid/feature/ledbareffect.h"

#include "hid/report/request/ledbareffects.h"

#include "devices/ledbareffect_config.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::LedBarEffects;

LedBarEffect::LedBarEffect(Device& device, FeatureHandler& handler)
    : Feature(device, handler)
{
    // Availability follows only the report's supported-changed callback. Losing support also stops
    // the resend timer, so no further ticks queue reports.
    reportHandler().callWhenAvailable<LedBarEffects>([this](LedBarEffects& report) {
        report.addSupportedChangedCallback(guarded([this](bool supported) {
            setFeatureAvailable(supported);
            if (!supported)
                m_refreshTimer.stop();
        }));
    });
    // Both connections use the handler as context object, so they are dropped when the handler is
    // destroyed.
    QObject::connect(&m_refreshTimer, &QTimer::timeout, &handler, [this]() { sendLedBarEffect(); });
    QObject::connect(&device, &Device::configurationChanged, &handler, [this](Device::DeviceFeature feature) {
        if (feature == Device::DF_LedBarEffect)
            checkLedConfig();
    });
}

void LedBarEffect::trigger(OptionalResultCallback&&) {}

void LedBarEffect::checkLedConfig()
{
    QVariant const configuration = device().configuration(Device::DF_LedBarEffect);
    if (configuration.userType() != qMetaTypeId<LedBarEffect_config>()) {
        m_refreshTimer.stop();
        return;
    }
    sendLedBarEffect();
    // start() restarts a running timer, so each new configuration resets the one-second period
    // instead of adding a second one.
    m_refreshTimer.start(1000);
}

void LedBarEffect::sendLedBarEffect()
{
    auto report = reportHandler().reportPointer<LedBarEffects>();
    QVariant const configuration = device().configuration(Device::DF_LedBarEffect);
    // This also returns quietly while the report does not exist yet, so a tick that comes before
    // the report is available does nothing.
    if (!report || configuration.userType() != qMetaTypeId<LedBarEffect_config>())
        return;
    auto const config = configuration.value<LedBarEffect_config>();
    auto const colour = config.color();
    // Only the low eight bits of the modes reach the wire as led_flags. For example, modes 0x105
    // go out as 0x05, which is LOWPOWER|AUTOFLIP.
    report->trigger(static_cast<led_effects>(config.effect()),
                    colour_t{colour.red, colour.green, colour.blue}, config.state(),
                    static_cast<led_flags>(static_cast<int>(config.modes()) & 0xFF),
                    std::chrono::milliseconds(0));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
