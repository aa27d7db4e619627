#pragma once

#include "devices/device.h"

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

// Raises the application's plate warning when a plate is still in the reader
// some time after an endpoint readout, and clears it as soon as the slot is
// seen empty, the reader's parts are apart, a calibration completes, or the
// checker is stopped or destroyed. One checker per bound reader; main thread.
class PlateWarningChecker : public QObject
{
    Q_OBJECT

public:
    // `device` must not be null.
    explicit PlateWarningChecker(QSharedPointer<qel::devices::Device> device);
    ~PlateWarningChecker() override;

    // Starts (or restarts) the delay after which the slot is checked.
    void start();
    // Stops the delay and clears the warning.
    void stop();
    // Asks an open reader for its slot now.
    void checkNow();

    bool isDelayRunning() const { return m_delayTimer.isActive(); }

protected slots:
    void handleWarningDelayTimeout();
    void handleDeviceDescriptorChange(qel::devices::Device::DeviceFeature feature);
    void handleDeviceResult(qel::devices::Device::DeviceFeature feature, bool ok, const QVariant& result);

private:
    void clearWarning();

    bool m_checkPending = false;
    QTimer m_delayTimer;
    QSharedPointer<qel::devices::Device> m_device;
};
