#pragma once

#include "hid/feature/datafieldfeature.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// The reader's system firmware version: from the Versions report, or from data
// field 4 on readers that do not offer that report.
class FirmwareInfo : public DataFieldFeature
{
public:
    FirmwareInfo(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_FirmwareInfo; }
    unsigned short dataFieldId() const override { return 4; }
    void trigger(OptionalResultCallback&& callback) override;

private:
    bool versionsSupported() const;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
