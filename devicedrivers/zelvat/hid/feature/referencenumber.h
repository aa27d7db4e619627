#pragma once

#include "hid/feature/datafieldfeature.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// The reader's catalogue reference number: data field 8, or the "REF:" part of
// the serial number field 3 on readers without it.
class ReferenceNumber : public DataFieldFeature
{
public:
    ReferenceNumber(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_ReferenceNumber; }
    unsigned short dataFieldId() const override { return 8; }
    void trigger(OptionalResultCallback&& callback) override;
    QVariant toDescriptorValue(Field const& field) const override;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
