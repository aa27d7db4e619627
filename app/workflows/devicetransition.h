#pragma once

#include "workflows/devicetransitionevent.h"

#include <QAbstractTransition>

#include <functional>

// A transition of a readout state machine that fires on a DeviceTransitionEvent
// of one type, for one feature (DF_None: any), when the optional guard accepts
// the event's value; the optional action gets the value.
class DeviceTransition : public QAbstractTransition
{
    Q_OBJECT

public:
    using Guard = std::function<bool(const QVariant&)>;
    using Action = std::function<void(const QVariant&)>;

    DeviceTransition(qel::devices::Device::DeviceFeature feature, DeviceTransitionEvent::Type type,
                     Guard guard, Action action);
    // The guard accepts values equal to `expected`.
    DeviceTransition(qel::devices::Device::DeviceFeature feature, DeviceTransitionEvent::Type type,
                     const QVariant& expected, Action action);
    DeviceTransition(qel::devices::Device::DeviceFeature feature, DeviceTransitionEvent::Type type,
                     Action action);
    DeviceTransition(DeviceTransitionEvent::Type type, Action action);
    ~DeviceTransition() override;

    qel::devices::Device::DeviceFeature feature() const { return m_feature; }
    DeviceTransitionEvent::Type eventType() const { return m_eventType; }

protected:
    bool eventTest(QEvent* event) override;
    void onTransition(QEvent* event) override;

private:
    qel::devices::Device::DeviceFeature m_feature;
    DeviceTransitionEvent::Type m_eventType;
    Guard m_guard;
    Action m_action;
};
