#pragma once

#include "hid/feature/feature.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// A feature whose value is one of the reader's data fields.
class DataFieldFeature : public Feature
{
public:
    using Field = report::request::DataFields::Field;

    // With subscribe the descriptor follows the data field from the start.
    DataFieldFeature(Device& device, FeatureHandler& handler, bool subscribe);

    void trigger(OptionalResultCallback&& callback) override;
    virtual unsigned short dataFieldId() const = 0;
    virtual QVariant toDescriptorValue(Field const& field) const;

protected:
    // Reads the field from the reader and finishes the execution with it.
    void readField(unsigned short id, OptionalResultCallback&& callback,
                   std::function<void(OptionalResultCallback&&)>&& onFailure = {});
    void finishWithField(ReturnCode code, std::any const& value, OptionalResultCallback const& callback);
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
