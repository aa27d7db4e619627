#pragma once

#include "simulator/simulatorcontrol.h"

#include "devices/deviceplugin.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace qel::devices::simulator {

// Root object of the simulated reader plug-in. It keeps the state the tests
// script (the readers on offer) for the driver it registers.
class SimulatorPlugin : public QObject, public DevicePlugin, public SimulatorControl
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.zelvat.DevicePlugin/1.0" FILE "simulator.json")
    Q_INTERFACES(qel::devices::DevicePlugin qel::devices::simulator::SimulatorControl)

public:
    SimulatorPlugin();
    ~SimulatorPlugin() override;

    void registerDrivers() override;

    QList<DeviceInfo> readers() const override;
    void setReaders(const QList<DeviceInfo>& readers) override;
    void setCreateFails(bool fails) override;
    QList<Device*> devices() const override;
    void resetToDefaults() override;

    bool createFails() const;
    void track(Device* device);

    static QList<DeviceInfo> defaultReaders();

private:
    QList<DeviceInfo> m_readers;
    bool m_createFails = false;
    QList<QPointer<Device>> m_devices;
};

} // namespace qel::devices::simulator
