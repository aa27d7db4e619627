/*
 * Reads the reader's reference number from data field 8, giving readField a fallback that reads
 * the serial number field 3 instead. The feature becomes available once field 3 reports a value.
 * toDescriptorValue keeps only the text after a "REF:" marker in string values.
 */
#include "hid/feature/referencenumber.h"

#include <QRegularExpression>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::DataFields;

namespace {
constexpr unsigned short SerialNumberField = 3;
}

ReferenceNumber::ReferenceNumber(Device& device, FeatureHandler& handler)
    : DataFieldFeature(device, handler, true)
{
    reportHandler().callWhenAvailable<DataFields>([this](DataFields& report) {
        report.addDataFieldChangedCallback(guarded([this](unsigned short id, Field const& field) {
            // Only a serial number carrying a value switches availability on; nothing here
            // switches it off again.
            if (id == SerialNumberField && field.value)
                setFeatureAvailable(true);
        }));
    });
}

QVariant ReferenceNumber::toDescriptorValue(Field const& field) const
{
    QVariant const value = DataFieldFeature::toDescriptorValue(field);
    if (value.userType() != QMetaType::QString)
        return value;
    // The pattern is built once and reused. It captures everything after "REF:" and any following
    // spaces up to the line end, so "SN 12 REF: AB-7" gives "AB-7". Strings without the marker are
    // returned whole.
    static QRegularExpression const pattern(QStringLiteral("REF:\\s*(.+)"));
    auto const match = pattern.match(value.toString());
    return match.hasMatch() ? QVariant(match.captured(1)) : value;
}

void ReferenceNumber::trigger(OptionalResultCallback&& callback)
{
    // A reader without field 8 names its reference number in the serial number.
    readField(dataFieldId(), std::move(callback),
              [this](OptionalResultCallback&& pending) { readField(SerialNumberField, std::move(pending)); });
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
