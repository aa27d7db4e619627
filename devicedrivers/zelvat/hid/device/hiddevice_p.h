#pragma once

#include "hid/device/datafieldsandrpcmodelprovider.h"
#include "hid/device/devicehandler.h"
#include "hid/device/hiddevice.h"
#include "hid/feature/featurehandler.h"

#include <QHash>
#include <QMap>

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
    void setFeatureAvailable(Device::DeviceFeature feature, bool available);

    HidDevice* q;
    QList<int> supportedReportIds;
    DeviceHandler deviceHandler;
    DataFieldsAndRpcModelProvider dataFieldsAndRpcModelProvider;
    feature::FeatureHandler featureHandler;
    QHash<int, std::function<void(bool)>> pendingActions;
    // A network reader offers its features only once it has started up: a
    // reader that answers half its start-up must not look usable.
    bool holdFeatures = false;
    QMap<Device::DeviceFeature, bool> heldFeatures;
    // Engine callbacks that may run while the device is torn down check it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
