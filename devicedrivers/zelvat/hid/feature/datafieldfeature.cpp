/*
 * Base for features whose value is a single data field, the one dataFieldId returns. With
 * subscribe, every change to that field updates the descriptor and makes the feature available,
 * and clearing the field cache makes it unavailable again. trigger reads the field through
 * readField, whose reply goes to finishWithField or to an optional onFailure. toDescriptorValue
 * chooses the conversion by the field's declared data type.
 */
#include "hid/feature/datafieldfeature.h"

#include "hid/hidstrings.h"
#include "logcategories.h"

#include <fmt/format.h>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::DataFields;

namespace {

// The field's name comes from the reader: escaped, it cannot start a log line.
QString typeMismatch(DataFields::Field const& field, char const* type)
{
    return QString::fromStdString(fmt::format("Datafield: {} has a value that is not of type {}",
                                              escapeControlCharacters(field.name), type));
}

} // namespace

DataFieldFeature::DataFieldFeature(Device& device, FeatureHandler& handler, bool subscribe)
    : Feature(device, handler)
{
    if (!subscribe)
        return;
    reportHandler().callWhenAvailable<DataFields>([this](DataFields& report) {
        report.addDataFieldChangedCallback(guarded([this](unsigned short id, Field const& field) {
            // Changes to other fields, and fields without a value, are ignored, so the feature
            // stays unavailable until a value has arrived.
            if (id != dataFieldId() || !field.value)
                return;
            setDescriptorValue(toDescriptorValue(field));
            setFeatureAvailable(true);
        }));
        report.addDataFieldsClearedCallback(guarded([this]() { setFeatureAvailable(false); }));
    });
}

QVariant DataFieldFeature::toDescriptorValue(Field const& field) const
{
    if (!field.value)
        return {};
    auto const& value = *field.value;
    // The declared dataType decides, not the held alternative: a String field holding another type
    // yields an empty QVariant and a warning.
    switch (field.dataType) {
    case Field::String:
        if (auto const* text = std::get_if<std::string>(&value))
            return QString::fromStdString(*text);
        qCWarning(LogCHidDevice).noquote() << typeMismatch(field, "String");
        return {};
    case Field::Bytes:
        if (auto const* bytes = std::get_if<std::vector<unsigned char>>(&value))
            return QByteArray(reinterpret_cast<char const*>(bytes->data()), static_cast<int>(bytes->size()))
                .toHex();
        qCWarning(LogCHidDevice).noquote() << typeMismatch(field, "Bytes");
        return {};
    default:
        // Numbers and bools go into the QVariant in their own type.
        return std::visit([](auto const& held) { return QVariant::fromValue(held); }, value);
    }
}

void DataFieldFeature::trigger(OptionalResultCallback&& callback)
{
    readField(dataFieldId(), std::move(callback));
}

void DataFieldFeature::readField(unsigned short id, OptionalResultCallback&& callback,
                                 std::function<void(OptionalResultCallback&&)>&& onFailure)
{
    auto report = reportHandler().reportPointer<DataFields>();
    // Without a registered DataFields report, the execution fails at once with InvalidRequest.
    if (!report) {
        finishFeatureExecution({}, report::Report::InvalidRequest, callback);
        return;
    }
    report->readDataFieldValue(
        id, replyHandler([this, callback = std::move(callback),
                          onFailure = std::move(onFailure)](ReturnCode code, std::any const& value) mutable {
            // onFailure runs only for a non-Ok code and takes over the callback, so it alone must
            // finish the execution; without it the code goes to finishWithField, which finishes
            // with that code.
            if (code != report::Report::Ok && onFailure) {
                onFailure(std::move(callback));
                return;
            }
            finishWithField(code, value, callback);
        }));
}

void DataFieldFeature::finishWithField(ReturnCode code, std::any const& value,
                                       OptionalResultCallback const& callback)
{
    if (code != report::Report::Ok) {
        finishFeatureExecution({}, code, callback);
        return;
    }
    auto const* field = std::any_cast<Field>(&value);
    if (!field) {
        qCCritical(LogCHidDevice)
            << "Result of the Datafields.readDataFieldValue() could not be cast to Field.";
        finishFeatureExecution({}, report::Report::InvalidRequest, callback);
        return;
    }
    QVariant const descriptor = toDescriptorValue(*field);
    setDescriptorValue(descriptor);
    finishFeatureExecution(descriptor, report::Report::Ok, callback);
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
