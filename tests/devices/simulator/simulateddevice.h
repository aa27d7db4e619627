#pragma once

#include "simulator/simulatorcontrol.h"

#include "devices/device.h"

#include <QHash>
#include <QList>
#include <QQueue>

namespace qel::devices::simulator {

// A reader without hardware: opens at once, publishes plausible descriptors
// and ends every execution from the event loop with a scripted or default outcome.
class SimulatedDevice : public Device, public SimulatedDeviceControl
{
    Q_OBJECT
    Q_INTERFACES(qel::devices::simulator::SimulatedDeviceControl)

public:
    SimulatedDevice(const DeviceInfo& info, QObject* parent);
    ~SimulatedDevice() override;

    bool open() override;
    void close() override;
    // Nothing to refresh: the simulated state changes only when a test changes it.
    void update() override;
    // Ends the running and queued executions unsuccessfully and clears the error.
    void reset() override;

    void setOfferedFeatures(const QList<DeviceFeature>& features) override;
    void setOpenFails(bool fails) override;
    void enqueueOutcome(DeviceFeature feature, const Outcome& outcome) override;
    QList<Execution> executions() const override;
    DeviceFeature runningFeature() const override;
    int pendingActionId() const override;
    bool finish() override;
    void simulateDisconnect() override;
    void simulateConnectionLoss() override;

protected:
    void executeImpl(DeviceFeature feature) override;
    void confirmActionImpl(int actionId) override;
    void abortActionImpl(int actionId) override;

private:
    void publishDefaultDescriptors();
    void startNext();
    void scheduleStart();
    void scheduleCompletion();
    void complete();
    // Ends the running and queued executions; false when a receiver destroyed the device meanwhile.
    bool failAll();
    Outcome takeOutcome(DeviceFeature feature);
    Outcome defaultOutcome(DeviceFeature feature);

    QList<DeviceFeature> m_offeredFeatures;
    bool m_openFails = false;
    QHash<int, QQueue<Outcome>> m_scripted;
    QList<Execution> m_executions;
    QQueue<DeviceFeature> m_queue;
    DeviceFeature m_running = DF_None;
    Outcome m_outcome;
    int m_pendingAction = -1;
    bool m_startScheduled = false;
    // Invalidates completions scheduled for an execution that has ended meanwhile.
    quint64 m_generation = 0;
};

} // namespace qel::devices::simulator
