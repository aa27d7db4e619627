#pragma once

#include "hid/feature/diagnostics.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// The luminescence reader's diagnostics: the data-field table, a one-second
// measurement of all wells without a plate and the reader's shutter test file.
class Kelv96Diagnostics : public Diagnostics
{
public:
    static constexpr unsigned short ShutterTestFile = 0x1065;

    Kelv96Diagnostics(Device& device, FeatureHandler& handler);

    bool isAvailable() const override;
    int maxProgress() const override { return Diagnostics::maxProgress() + 2; }
    void doDeviceSpecificDiagnostics(Done&& done) override;

protected:
    bool conflictingExecution() const override;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
