/*
 * Stores one switch, autoMode, as a JSON object with a single key and reads it back. setAutoMode
 * emits autoModeChanged only when the value actually changes, so reading an unchanged value sends
 * no signal.
 */
#include "workflows/singledeviceworkflowvisibility.h"

#include "serialization/unserializationhelper.h"

#include <QJsonObject>

SingleDeviceWorkflowVisibility::SingleDeviceWorkflowVisibility() = default;
SingleDeviceWorkflowVisibility::~SingleDeviceWorkflowVisibility() = default;

QString SingleDeviceWorkflowVisibility::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.SingleDeviceWorkflowVisibility");
}

int SingleDeviceWorkflowVisibility::version() const
{
    return 1;
}

QJsonValue SingleDeviceWorkflowVisibility::serializeContent(ContentFlags) const
{
    return QJsonObject{{QStringLiteral("autoMode"), m_autoMode}};
}

void SingleDeviceWorkflowVisibility::unserializeContent(UnserializationHelper& context,
                                                        const QJsonValue& content, int, ContentFlags)
{
    const QJsonValue autoMode = content.toObject().value(QStringLiteral("autoMode"));
    // A missing key, or a value storedBool cannot read, turns the switch off instead of keeping
    // the current value.
    setAutoMode(!autoMode.isUndefined() &&
                context.storedBool(autoMode, *this, QStringLiteral("autoMode")).value_or(false));
}

void SingleDeviceWorkflowVisibility::setAutoMode(bool autoMode)
{
    if (m_autoMode == autoMode) {
        return;
    }
    m_autoMode = autoMode;
    emit autoModeChanged(autoMode);
}
