#pragma once

#include "hid/feature/feature.h"

#include <QTimer>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// The reader's LED bar follows the feature's configuration: a new effect is
// sent at once and repeated every second while the configuration holds one.
// Executing the feature does nothing and never finishes.
class LedBarEffect : public Feature
{
public:
    LedBarEffect(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_LedBarEffect; }
    void trigger(OptionalResultCallback&& callback) override;

    void checkLedConfig();
    void sendLedBarEffect();

private:
    QTimer m_refreshTimer;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
