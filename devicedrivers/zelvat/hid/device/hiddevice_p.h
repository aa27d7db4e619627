#pragma once

#include "hid/device/datafieldsandrpcmodelprovider.h"
#include "hid/device/devicehandler.h"
#include "hid/device/hiddevice.h"
#include "hid/feature/featurehandler.h"

#include <QHash>

#include <functional>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

class HidDevicePrivate
{
public:
    HidDevicePrivate(HidDevice* q, QIODevice* device, DeviceInfo const& info,
                     std::unique_ptr<report::ProtocolHandler>&& engine);

    void registerCommonReports();
    void watchIdentity();
    void connectFeatureHandler();

    HidDevice* q;
    QList<int> supportedReportIds;
    DeviceHandler deviceHandler;
    DataFieldsAndRpcModelProvider dataFieldsAndRpcModelProvider;
    feature::FeatureHandler featureHandler;
    QHash<int, std::function<void(bool)>> pendingActions;
    // Engine callbacks that may run while the device is torn down check it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
