#pragma once

#include "hid/feature/feature.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// One 96-well luminescence readout with the configured integration time and
// well selection; finishes with the 96 values of the first set.
class LumMeasurement : public Feature
{
public:
    LumMeasurement(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_LuminescenceMeasurement; }
    void trigger(OptionalResultCallback&& callback) override;

private:
    // What a readout given up on says of the reader's silence; invalid for any
    // other value.
    static QVariant silenceReason(std::any const& value);
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
