/*
 * Defines a state-machine transition that fires on a DeviceTransitionEvent of one type, can be
 * limited by feature and by a test on the event's value, and passes that value to an optional
 * action. The shorter constructors all delegate to the first one, filling in an equality guard, an
 * empty guard or DF_None.
 */
#include "workflows/devicetransition.h"

using qel::devices::Device;

DeviceTransition::DeviceTransition(Device::DeviceFeature feature, DeviceTransitionEvent::Type type,
                                   Guard guard, Action action)
    : m_feature(feature)
    , m_eventType(type)
    , m_guard(std::move(guard))
    , m_action(std::move(action))
{
}

// The expected value is captured by copy into the lambda, so each event's value is compared with
// that copy using QVariant equality.
DeviceTransition::DeviceTransition(Device::DeviceFeature feature, DeviceTransitionEvent::Type type,
                                   const QVariant& expected, Action action)
    : DeviceTransition(
          feature, type, [expected](const QVariant& value) { return value == expected; }, std::move(action))
{
}

DeviceTransition::DeviceTransition(Device::DeviceFeature feature, DeviceTransitionEvent::Type type,
                                   Action action)
    : DeviceTransition(feature, type, Guard(), std::move(action))
{
}

// DF_None makes eventTest skip the feature check, so events for every feature match.
DeviceTransition::DeviceTransition(DeviceTransitionEvent::Type type, Action action)
    : DeviceTransition(Device::DF_None, type, Guard(), std::move(action))
{
}

DeviceTransition::~DeviceTransition() = default;

bool DeviceTransition::eventTest(QEvent* event)
{
    // Only an event of the awaited type is known to be a DeviceTransitionEvent.
    if (!event || static_cast<int>(event->type()) != static_cast<int>(m_eventType) ||
        !DeviceTransitionEvent::isDeviceTransitionEvent(event)) {
        return false;
    }
    const auto* deviceEvent = static_cast<const DeviceTransitionEvent*>(event);
    if (m_feature != Device::DF_None && m_feature != deviceEvent->feature()) {
        return false;
    }
    // An empty guard accepts every value.
    return !m_guard || m_guard(deviceEvent->value());
}

void DeviceTransition::onTransition(QEvent* event)
{
    // An empty action is skipped, and the type check comes before the static_cast that reads the
    // value.
    if (m_action && DeviceTransitionEvent::isDeviceTransitionEvent(event)) {
        m_action(static_cast<const DeviceTransitionEvent*>(event)->value());
    }
}
