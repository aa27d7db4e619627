#pragma once

#include "hid/feature/feature.h"

#include "devices/orientation_result.h"

#include <QTimer>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// Which side of the reader faces up, from its acceleration sensor. While the
// Environment report is supported the feature polls it once a second.
class Orientation : public Feature
{
public:
    Orientation(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_Orientation; }
    void trigger(OptionalResultCallback&& callback) override;

    // Raw counts of the ±2 g sensor; the side is decided on the raw z count.
    static Orientation_result fromRaw(int x, int y, int z);

private:
    QTimer m_pollTimer;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
