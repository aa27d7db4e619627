#pragma once

// The control seam of the simulated reader plug-in. Tests include this header
// (target qel_simulator_control) and never link the plug-in: they reach its
// objects through Qt's interface casts, as the application reaches a driver.
//
//     auto* simulator = qel::devices::simulator::loadSimulator();
//     std::unique_ptr<Device> device(DeviceBroker::createDevice(simulator->readers().first(), false));
//     device->open();
//     auto* control = qel::devices::simulator::control(device.get());
//     control->enqueueOutcome(Device::DF_LuminescenceMeasurement, Outcome::failure(ERROR_DEVICE_TIMEOUT));
//     device->execute(Device::DF_LuminescenceMeasurement); // executed(..., false) follows from the event
//     loop

#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/deviceinfo.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QPluginLoader>
#include <QString>
#include <QVariant>
#include <QVector>

namespace qel::devices::simulator {

// The simulator's driver; it counts as a luminescence reader for the application.
constexpr char DriverUri[] = "com.zelvat.kelvor96.simulator";
// The plug-in's "resource-id" metadata; its catalogues lie under ":/qel/devices/com.zelvat.simulator".
constexpr char ResourceId[] = "com.zelvat.simulator";

// Wavelengths (nm) the simulated reader offers for absorbance by default.
inline QList<int> defaultWavelengths()
{
    return {405, 450, 492, 620};
}

// Default luminescence result: well i reads 1000 + 10 * i, unselected wells 0.
inline QList<float> defaultLuminescenceResult(const QVector<bool>& selectedWells)
{
    QList<float> values;
    for (int well = 0; well < 96; ++well) {
        values << (selectedWells.value(well, false) ? 1000.0f + 10.0f * well : 0.0f);
    }
    return values;
}

// Default absorbance result for a signal wavelength: well i reads 0.05 + 0.01 * i + (wavelength - 400) /
// 10000.
inline QList<float> defaultAbsorbanceResult(int signalWavelength)
{
    QList<float> values;
    for (int well = 0; well < 96; ++well) {
        values << 0.05f + 0.01f * well + (signalWavelength - 400) / 10000.0f;
    }
    return values;
}

// What one execution of a feature does, in this order: ask for the user action
// (and wait for it), wait for finish() when held, emit the transient values,
// set the descriptor, set the error, end with executed(feature, ok, result).
struct Outcome
{
    bool ok = true;
    QVariant result;              // invalid on success: the default result (the measurement defaults above,
                                  // for other features their descriptor at the end)
    QVariant descriptor;          // valid: becomes the feature's descriptor before the end
    QVariantList transientValues; // emitted as transientValue(feature, value)
    int errorCode = 0;            // non-zero: setError(errorCode, errorInfo) before the end
    QString errorInfo;
    QString action;    // non-empty: actionRequired first; confirmAction goes on, abortAction fails
    bool hold = false; // stays running until SimulatedDeviceControl::finish()

    static Outcome success(const QVariant& result = QVariant())
    {
        Outcome outcome;
        outcome.result = result;
        return outcome;
    }
    static Outcome failure(int errorCode, const QString& errorInfo = QString())
    {
        Outcome outcome;
        outcome.ok = false;
        outcome.errorCode = errorCode;
        outcome.errorInfo = errorInfo;
        return outcome;
    }
};

// One execution the simulated reader started, with the feature's configuration at the time.
struct Execution
{
    Device::DeviceFeature feature = Device::DF_None;
    QVariant configuration;
};

// Implemented by every device the simulator makes: qobject_cast a Device* to it (see control()).
// A device executes one feature at a time; further executions queue up. Results
// always arrive from the event loop, never inside execute().
class SimulatedDeviceControl
{
public:
    virtual ~SimulatedDeviceControl() = default;

    // Features open() makes available (default: every feature but DF_None);
    // an open reader offers the new list at once.
    virtual void setOfferedFeatures(const QList<Device::DeviceFeature>& features) = 0;
    // While set, open() fails with ERROR_DEVICE_CANT_OPEN.
    virtual void setOpenFails(bool fails) = 0;
    // Scripted outcomes per feature, used in order; without one a feature succeeds with its default result.
    virtual void enqueueOutcome(Device::DeviceFeature feature, const Outcome& outcome) = 0;
    virtual QList<Execution> executions() const = 0;
    // The feature running now, DF_None when idle.
    virtual Device::DeviceFeature runningFeature() const = 0;
    // The action the running feature waits for, -1 when none.
    virtual int pendingActionId() const = 0;
    // Ends a held execution with its outcome; false when nothing is held.
    virtual bool finish() = 0;
    // Loss of the reader: the running and queued executions fail, error
    // ERROR_DEVICE_DISCONNECTED, every feature is removed, the device closes.
    virtual void simulateDisconnect() = 0;
    // Loss of the connection as a network reader's driver has it: as simulateDisconnect(),
    // but the features stay listed until the device opens again.
    virtual void simulateConnectionLoss() = 0;
};

// Implemented by the plug-in's root object: the readers the driver reports.
class SimulatorControl
{
public:
    virtual ~SimulatorControl() = default;

    // Reported by the driver's availableDevices(). Default: one reader,
    // Simulator interface, driver DriverUri, location "simulator:1",
    // name "Kelvor96 Simulator", serial "SIM-0001".
    virtual QList<DeviceInfo> readers() const = 0;
    virtual void setReaders(const QList<DeviceInfo>& readers) = 0;
    // While set, the driver's createDevice returns null.
    virtual void setCreateFails(bool fails) = 0;
    // Devices made by the driver that still exist.
    virtual QList<Device*> devices() const = 0;
    // Back to the default readers, createDevice succeeding.
    virtual void resetToDefaults() = 0;
};

// The plug-ins folder beside the test binary.
inline QString pluginFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/devicedrivers");
}

} // namespace qel::devices::simulator

Q_DECLARE_INTERFACE(qel::devices::simulator::SimulatedDeviceControl,
                    "com.zelvat.kelvor96.simulator.SimulatedDeviceControl/1.0")
Q_DECLARE_INTERFACE(qel::devices::simulator::SimulatorControl,
                    "com.zelvat.kelvor96.simulator.SimulatorControl/1.0")

namespace qel::devices::simulator {

// The loaded simulator plug-in, or null when it is not loaded.
inline SimulatorControl* findSimulator()
{
    for (const auto& loader : qAsConst(DeviceBroker::LOADERS)) {
        const QJsonObject metaData = loader->metaData().value(QStringLiteral("MetaData")).toObject();
        if (loader->isLoaded() && metaData.value(QStringLiteral("resource-id")).toString() == ResourceId) {
            return qobject_cast<SimulatorControl*>(loader->instance());
        }
    }
    return nullptr;
}

// Loads the plug-ins beside the test binary unless the simulator is loaded already.
inline SimulatorControl* loadSimulator()
{
    if (SimulatorControl* simulator = findSimulator()) {
        return simulator;
    }
    DeviceBroker::loadAllDevicePlugins(pluginFolder());
    return findSimulator();
}

// The control of a simulated device, null for any other device.
inline SimulatedDeviceControl* control(Device* device)
{
    return qobject_cast<SimulatedDeviceControl*>(device);
}

} // namespace qel::devices::simulator
