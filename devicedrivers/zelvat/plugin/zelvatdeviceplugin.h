#pragma once

#include "network/nodediscoveryhelper.h"

#include "devices/deviceplugin.h"

#include <QObject>

namespace qel {
namespace devices {
namespace zelvat {

// Root object of the reader driver plug-in: registers the luminescence reader's
// driver and owns the network discovery that the driver reads.
class ZelvatDevicePlugin : public QObject, public DevicePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.zelvat.DevicePlugin" FILE "zelvatdeviceplugin.json")
    Q_INTERFACES(qel::devices::DevicePlugin)

public:
    explicit ZelvatDevicePlugin(QObject* parent = nullptr);
    ~ZelvatDevicePlugin() override;

    void registerDrivers() override;

private:
    NodeDiscoveryHelper discovery;
};

} // namespace zelvat
} // namespace devices
} // namespace qel
