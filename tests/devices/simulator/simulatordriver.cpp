/*
 * Reports the plug-in's current reader list and creates a SimulatedDevice for each reader of this
 * driver, registering the device with the plug-in. The plug-in is held through a QPointer, so once
 * it is destroyed the driver reports no readers and creates nothing.
 */
#include "simulator/simulatordriver.h"

#include "simulator/simulateddevice.h"
#include "simulator/simulatorplugin.h"

namespace qel::devices::simulator {

SimulatorDriver::SimulatorDriver(SimulatorPlugin* plugin)
    : m_plugin(plugin)
{
}

SimulatorDriver::~SimulatorDriver() = default;

QString SimulatorDriver::uri() const
{
    return QString::fromLatin1(DriverUri);
}

Device* SimulatorDriver::createDevice(const DeviceInfo& info, bool /*flag*/) const
{
    if (!m_plugin || m_plugin->createFails() || info.driver() != uri()) {
        return nullptr;
    }
    // Has no parent, so it lives until whoever receives it deletes it.
    auto* device = new SimulatedDevice(info, nullptr);
    m_plugin->track(device);
    return device;
}

QList<DeviceInfo> SimulatorDriver::availableDevices()
{
    return m_plugin ? m_plugin->readers() : QList<DeviceInfo>();
}

} // namespace qel::devices::simulator
