/*
 * Reports the system firmware version as an unsigned int descriptor value, taken from the Versions
 * report and, when that report is missing or unsupported, from data field 4 through
 * DataFieldFeature. The constructor hooks both reports as they become available, with guarded
 * callbacks that do nothing once the feature is gone. trigger() picks its path anew on each call.
 */
#include "hid/feature/firmwareinfo.h"

#include "hid/report/request/versions.h"
#include "logcategories.h"

#include <fmt/format.h>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::DataFields;
using report::request::Versions;

FirmwareInfo::FirmwareInfo(Device& device, FeatureHandler& handler)
    : DataFieldFeature(device, handler, false)
{
    reportHandler().callWhenAvailable<Versions>([this](Versions& report) {
        report.addVersionsChangedCallback(guarded([this](Versions::VersionsResult const& versions) {
            setDescriptorValue(QVariant::fromValue(static_cast<unsigned int>(versions.system)));
            qCDebug(LogCHidDevice).noquote()
                << QString::fromStdString(fmt::format("Setting firmware version to {}", versions.system));
        }));
        Versions* versionsReport = &report;
        report.addSupportedChangedCallback(guarded([this, versionsReport](bool supported) {
            setFeatureAvailable(supported);
            // A request is sent on every support change, whether support turned on or off.
            versionsReport->request();
        }));
    });
    reportHandler().callWhenAvailable<DataFields>([this](DataFields& report) {
        report.addDataFieldChangedCallback(guarded([this](unsigned short id, Field const& field) {
            // Data field updates are ignored while Versions is supported, for other ids and for an
            // empty value, so only one source sets the descriptor.
            if (versionsSupported() || id != dataFieldId() || !field.value)
                return;
            setDescriptorValue(toDescriptorValue(field));
            setFeatureAvailable(true);
        }));
        // Only availability drops; the last descriptor value stays.
        report.addDataFieldsClearedCallback(guarded([this]() { setFeatureAvailable(false); }));
    });
}

bool FirmwareInfo::versionsSupported() const
{
    auto report = reportHandler().reportPointer<Versions>();
    return report && report->supported();
}

void FirmwareInfo::trigger(OptionalResultCallback&& callback)
{
    if (!versionsSupported()) {
        DataFieldFeature::trigger(std::move(callback));
        return;
    }
    reportHandler().report<Versions>().request(
        replyHandler([this, callback = std::move(callback)](ReturnCode code, std::any const& value) {
            QVariant result;
            // A failed request or an unexpected result type leaves result invalid, and that
            // invalid value is still set as the descriptor.
            if (code == report::Report::Ok) {
                if (auto const* versions = std::any_cast<Versions::VersionsResult>(&value))
                    result = QVariant::fromValue(static_cast<unsigned int>(versions->system));
            }
            setDescriptorValue(result);
            finishFeatureExecution(result, code, callback);
        }));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
