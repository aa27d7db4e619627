/*
 * Holds the state that tests steer through SimulatorControl: the readers to report, whether
 * creation fails, and weak pointers to the devices made. registerDrivers hands the plug-in to a
 * SimulatorDriver through the broker. The driver consults readers(), createFails() and track() on
 * each call, so changes apply to the next lookup or creation.
 */
#include "simulator/simulatorplugin.h"

#include "simulator/simulatordriver.h"

#include "devices/devicebroker.h"

namespace qel::devices::simulator {

SimulatorPlugin::SimulatorPlugin()
    : m_readers(defaultReaders())
{
}

SimulatorPlugin::~SimulatorPlugin() = default;

QList<DeviceInfo> SimulatorPlugin::defaultReaders()
{
    return {DeviceInfo(DeviceInfo::Simulator, QString::fromLatin1(DriverUri), QStringLiteral("simulator:1"),
                       QStringLiteral("Kelvor96 Simulator"), QStringLiteral("SIM-0001"))};
}

void SimulatorPlugin::registerDrivers()
{
    DeviceBroker::registerDriver<SimulatorDriver>(this);
}

QList<DeviceInfo> SimulatorPlugin::readers() const
{
    return m_readers;
}

void SimulatorPlugin::setReaders(const QList<DeviceInfo>& readers)
{
    m_readers = readers;
}

void SimulatorPlugin::setCreateFails(bool fails)
{
    m_createFails = fails;
}

bool SimulatorPlugin::createFails() const
{
    return m_createFails;
}

QList<Device*> SimulatorPlugin::devices() const
{
    QList<Device*> alive;
    for (const QPointer<Device>& device : m_devices) {
        if (device) {
            alive << device.data();
        }
    }
    return alive;
}

void SimulatorPlugin::track(Device* device)
{
    // Pointers to destroyed devices are pruned as each device is added, so dead entries do not
    // pile up.
    m_devices.removeAll(QPointer<Device>());
    m_devices << device;
}

void SimulatorPlugin::resetToDefaults()
{
    // Devices already made are left alone; only the readers and the creation flag return to their
    // defaults.
    m_readers = defaultReaders();
    m_createFails = false;
}

} // namespace qel::devices::simulator
