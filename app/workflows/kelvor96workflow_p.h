#pragma once

#include "workflows/kelvor96workflow.h"

#include "workspace/connectionbundle.h"

#include <QTimer>
#include <QVector>

class Kelvor96WorkflowPrivate
{
public:
    explicit Kelvor96WorkflowPrivate(Kelvor96Workflow* q);

    Kelvor96Workflow::Orientation currentDeviceOrientation() const;
    void updateActualOrientation();
    void updateTemperature();
    void updateReadoutDurationEstimate();
    QVector<bool> selectedWells() const;
    static void commitDeviceConfiguration(qel::devices::Device* device, std::chrono::milliseconds time,
                                          const QVector<bool>& wells);
    void handleDeviceDescriptorChange(qel::devices::Device::DeviceFeature feature);
    void bindDevice();
    // Stores one measurement result in the plate, NaN for wells not selected.
    void storeResult(const QVariant& result, const QVector<bool>& wells);
    void recordMetadata(std::chrono::milliseconds time, Kelvor96Workflow::IntegrationTimePreset preset);
    bool storeIntegrationTime(std::chrono::milliseconds time);

    // The readout group of a well (index = row * 12 + column).
    static int wellGroup(int index);

    Kelvor96Workflow* const q;
    std::chrono::milliseconds integrationTime{0};
    Kelvor96Workflow::IntegrationTimePreset integrationTimePreset = Kelvor96Workflow::Standard;
    Kelvor96Workflow::Orientation desiredOrientation = Kelvor96Workflow::Whatever;
    Kelvor96Workflow::Orientation actualOrientation = Kelvor96Workflow::Whatever;
    Kelvor96Workflow::Orientation confirmedOrientation = Kelvor96Workflow::Whatever;
    double temperature;
    std::chrono::milliseconds readoutDurationEstimate{0};
    QSharedPointer<Kelvor96WorkflowVisibility> visibility;
    ConnectionBundle deviceConnections;
    QTimer retryTimer;
    // While the reader lies on its side the check asks it again: a reader that
    // refuses is told as a failed check, not as one still lying there.
    QTimer orientationRecheckTimer;
};
