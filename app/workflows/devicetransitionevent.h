#pragma once

#include "devices/device.h"

#include <QEvent>
#include <QVariant>

// A reader signal turned into an event of a readout state machine. The
// workflow posts it to its running machine; DeviceTransitions match it.
class DeviceTransitionEvent : public QEvent
{
public:
    // Used as the QEvent::Type number; 1001 to 1003 are reserved for this class.
    enum Type
    {
        DescriptorValue = 1001,     // value: the new descriptor
        FeatureExecuted = 1002,     // value: the result of a successful execution
        DeviceErrorOccurred = 1003, // value: the result of a failed execution, or invalid
    };

    DeviceTransitionEvent(Type type, qel::devices::Device::DeviceFeature feature, const QVariant& value);
    ~DeviceTransitionEvent() override;

    qel::devices::Device::DeviceFeature feature() const { return m_feature; }
    QVariant value() const { return m_value; }

    // Whether a QEvent is one of ours, so that feature and value may be read.
    static bool isDeviceTransitionEvent(const QEvent* event);

private:
    qel::devices::Device::DeviceFeature m_feature;
    QVariant m_value;
};
