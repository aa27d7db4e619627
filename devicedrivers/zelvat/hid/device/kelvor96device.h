#pragma once

#include "hid/device/hiddevice.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

// The 96-well luminescence reader: HID API version 1, with measurement, plate
// detection, orientation, temperature, LED bar and diagnostics.
class Kelvor96Device : public HidDevice
{
    Q_OBJECT
public:
    Kelvor96Device(QIODevice* device, DeviceInfo const& info, QObject* parent = nullptr);
    ~Kelvor96Device() override;

public slots:
    // Also asks for a fresh environment reading.
    void update() override;
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
