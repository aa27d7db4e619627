/*
 * Builds reader events whose QEvent type is one of the three reserved numbers, and recognises them
 * by that number alone.
 */
#include "workflows/devicetransitionevent.h"

DeviceTransitionEvent::DeviceTransitionEvent(Type type, qel::devices::Device::DeviceFeature feature,
                                             const QVariant& value)
    : QEvent(static_cast<QEvent::Type>(type))
    , m_feature(feature)
    , m_value(value)
{
}

DeviceTransitionEvent::~DeviceTransitionEvent() = default;

bool DeviceTransitionEvent::isDeviceTransitionEvent(const QEvent* event)
{
    // A null event maps to 0, which is outside the range, so it never counts; every event numbered
    // 1001 to 1003 does.
    const int type = event ? static_cast<int>(event->type()) : 0;
    return type >= DescriptorValue && type <= DeviceErrorOccurred;
}
