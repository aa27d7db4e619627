#pragma once

#include "hid/feature/feature.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// The reader's temperature in degrees Celsius, from the Environment report.
class AmbientTemperature : public Feature
{
public:
    AmbientTemperature(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_AmbientTemperature; }
    void trigger(OptionalResultCallback&& callback) override;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
