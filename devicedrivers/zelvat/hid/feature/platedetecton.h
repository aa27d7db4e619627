#pragma once

#include "hid/feature/feature.h"

#include "devices/devices.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// Whether a plate sits in the reader's slot. The descriptor follows every
// Status reply, also those of the connection's status poll.
class PlateDetecton : public Feature
{
public:
    PlateDetecton(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_PlateDetection; }
    void trigger(OptionalResultCallback&& callback) override;

    static SlotStatus toSlotStatus(int wireValue);
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
