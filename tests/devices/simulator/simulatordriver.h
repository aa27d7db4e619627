#pragma once

#include "devices/devicedriver.h"

#include <QPointer>

namespace qel::devices::simulator {

class SimulatorPlugin;

// Reports the readers the plug-in's control lists and makes simulated devices for them.
class SimulatorDriver : public DeviceDriver
{
public:
    explicit SimulatorDriver(SimulatorPlugin* plugin);
    ~SimulatorDriver() override;

    QString uri() const override;
    // Null when the control says so, or for a reader of another driver.
    Device* createDevice(const DeviceInfo& info, bool flag) const override;
    QList<DeviceInfo> availableDevices() override;

private:
    QPointer<SimulatorPlugin> m_plugin;
};

} // namespace qel::devices::simulator
