#pragma once

#include "devices/devicedriver.h"

#include <memory>

namespace qel {
namespace devices {
namespace zelvat {

class NodeDiscoveryHelper;
class Kelvor96DriverPrivate;

// The luminescence reader's driver: lists readers attached over USB and those
// the network discovery found, and makes a device for one of them (over the
// HID adapter or a TCP socket). Every listing starts the next discovery scan.
class Kelvor96Driver : public DeviceDriver
{
public:
    static constexpr char const* Uri = "com.zelvat.kelvor96";
    static constexpr unsigned short UsbVendorId = 0x16D0;
    static constexpr unsigned short UsbProductId = 0x119B;
    static constexpr char const* NetworkService = "device:com.zelvat.kelvor96";
    static constexpr char const* NetworkDisplayName = "Zelvat Kelvor 96";

    // The discovery belongs to the plug-in and outlives the driver.
    explicit Kelvor96Driver(NodeDiscoveryHelper& discovery);
    ~Kelvor96Driver() override;

    QString uri() const override;
    Device* createDevice(DeviceInfo const& info, bool flag) const override;
    QList<DeviceInfo> availableDevices() override;

private:
    std::unique_ptr<Kelvor96DriverPrivate> d;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
