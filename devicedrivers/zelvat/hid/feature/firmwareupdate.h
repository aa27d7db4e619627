#pragma once

#include "firmware/fwupdate.h"
#include "hid/feature/feature.h"

#include <string>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// Installs a firmware package file on the reader: the configuration names the
// package as a local file URL; the engine does the work, this feature passes
// its progress on as transient {current, max} values and ends with ok or not.
class FirmwareUpdate : public Feature
{
public:
    FirmwareUpdate(Device& device, bool withNetworkModule, std::string const& referenceNumber,
                   std::string const& stmRevision, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_FirmwareUpdate; }
    void trigger(OptionalResultCallback&& callback) override;

    void setReferenceNo(std::string const& referenceNumber);
    void setSTMRevisionNo(std::string const& revision);
    FwUpdate& engine() { return m_update; }

    // Whether a progress step is passed on: whole permille steps of ten (whole
    // percent) for large transfers, every step for small ones, and the last.
    static bool passesProgress(int current, int max);

private:
    FwUpdate m_update;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
