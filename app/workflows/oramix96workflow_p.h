/*
 * Private state behind Oramix96Workflow, reached through q and d: the wavelength selection and
 * modes, the plate-monitoring and recalibration timers, the steady-clock times of the last and
 * next calibration, and the derived wavelength choice lists. The readout states read
 * signalWavelengths, referenceWavelength and nextCalibrationDue both when they are built and when
 * they are entered.
 */
#pragma once

#include "workflows/oramix96workflow.h"

#include "workspace/connectionbundle.h"

#include <QTimer>

#include <functional>

class QAbstractState;

class Oramix96WorkflowPrivate
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using ActionFactory = std::function<std::function<void(const QVariant&)>(int wavelength)>;

    explicit Oramix96WorkflowPrivate(Oramix96Workflow* q);

    // A state that stops the readout with a set-up error, or null when the set-up is fine.
    QState* makeMisconfigurationTrap();
    // Builds one state per signal wavelength under parent, chained in list order and ending in
    // target; actionFactory, when set, gives the action run as each wavelength's result arrives.
    QList<QState*> makeMeasurementExecutionChain(qel::devices::Device* device,
                                                 qel::devices::Device::DeviceFeature feature, QState* parent,
                                                 QAbstractState* target, const ActionFactory& actionFactory);
    void commitDeviceConfiguration(qel::devices::Device* device, int signal, int reference) const;
    bool effectiveRapidMode() const;
    void updateGradient();
    void handleDeviceDescriptorChange(qel::devices::Device::DeviceFeature feature);
    void setInCalibrationProgressText();
    qint64 nextRecalibrationTrigger() const;
    void setOramix96Automate(bool automate);
    void bindDevice();
    void updateWavelengthChoices();
    void storeResult(int wavelength, const QVariant& result);
    void recordMetadata(const QString& serial);

    Oramix96Workflow* const q;
    QList<int> signalWavelengths;
    // -1 means no reference; only values above zero are checked or recorded.
    int referenceWavelength = -1;
    bool multipleSignalWavelengths = false;
    bool rapidMode = false;
    QTimer plateMonitoringTimer;
    QTimer recalibrationTimer;
    TimePoint lastCalibration{};
    TimePoint nextCalibrationDue{};
    QSharedPointer<Oramix96WorkflowVisibility> visibility;
    bool oramix96Automate = false;
    int minimumKineticInterval = 5;
    ConnectionBundle deviceConnections;
    QList<int> wavelengthChoices;
    QList<int> unavailableWavelengths;
    // Every signal or reference wavelength the workflow has held.
    QList<int> heldBefore;
};
