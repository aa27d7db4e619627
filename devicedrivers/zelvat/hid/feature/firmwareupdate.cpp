/*
 * Wraps the FwUpdate engine as a feature: the constructor gives it revision-name data field 10
 * and, with a network module, 12, sets the default reference and STM revision numbers, ties
 * availability to the BootloaderReboot report and thins the engine's flash progress. trigger()
 * reads the package path and two further settings from the device configuration and hands them to
 * flash(); its completion ends the execution.
 */
#include "hid/feature/firmwareupdate.h"

#include "hid/report/request/bootloaderreboot.h"

#include "devices/firmwareupdate_config.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::BootloaderReboot;

namespace {
constexpr unsigned short RevisionNameField = 10;
constexpr unsigned short EspRevisionNameField = 12;
} // namespace

FirmwareUpdate::FirmwareUpdate(Device& device, bool withNetworkModule, std::string const& referenceNumber,
                               std::string const& stmRevision, FeatureHandler& handler)
    : Feature(device, handler)
    , m_update(reportHandler(), RevisionNameField,
               withNetworkModule ? std::optional<unsigned short>(EspRevisionNameField) : std::nullopt)
{
    m_update.setDefaultReferenceNumber(referenceNumber);
    m_update.setDefaultSTMRevisionNumber(stmRevision);
    reportHandler().callWhenAvailable<BootloaderReboot>([this](BootloaderReboot& report) {
        setFeatureAvailable(report.supported());
        report.addSupportedChangedCallback(
            guarded([this](bool supported) { setFeatureAvailable(supported); }));
    });
    m_update.addFlashProgressChangedCallback(guarded([this](int current, int max) {
        if (passesProgress(current, max))
            setTransientValue(QVariant::fromValue(QList<int>{current, max}));
    }));
}

bool FirmwareUpdate::passesProgress(int current, int max)
{
    // Example: max 2000 passes current 200 (100 permille) and 20 (10 permille) but not 150 (75
    // permille); with max 50 every step passes.
    if (current == max || max < 100)
        return true;
    // long long keeps current * 1000 from overflowing int on large transfers.
    return (static_cast<long long>(current) * 1000 / max) % 10 == 0;
}

void FirmwareUpdate::setReferenceNo(std::string const& referenceNumber)
{
    m_update.setDefaultReferenceNumber(referenceNumber);
}

void FirmwareUpdate::setSTMRevisionNo(std::string const& revision)
{
    m_update.setDefaultSTMRevisionNumber(revision);
}

void FirmwareUpdate::trigger(OptionalResultCallback&& callback)
{
    QVariant const configuration = device().configuration(type());
    FirmwareUpdate_config config;
    // A configuration of any other type leaves the default-constructed config in use.
    if (configuration.userType() == qMetaTypeId<FirmwareUpdate_config>())
        config = configuration.value<FirmwareUpdate_config>();
    std::string const path = std::get<0>(config).toLocalFile().toUtf8().toStdString();
    auto pending = std::make_shared<OptionalResultCallback>(std::move(callback));
    m_update.flash(path, guarded([this, pending](FwUpdate::Error error) {
                       // Any engine error ends as InvalidRequest with no value, which the handler
                       // reports as a refusal rather than as unfinished.
                       finishFeatureExecution(QVariant(),
                                              error == FwUpdate::NoError ? ReturnCode::Ok
                                                                         : ReturnCode::InvalidRequest,
                                              *pending);
                   }),
                   std::get<1>(config), std::get<2>(config));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
