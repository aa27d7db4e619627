#include "workflows/singledeviceworkflowvisibility.h"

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

void SingleDeviceWorkflowVisibility::unserializeContent(UnserializationHelper&, const QJsonValue& content,
                                                        int, ContentFlags)
{
    setAutoMode(content.toObject().value(QStringLiteral("autoMode")).toBool(false));
}

void SingleDeviceWorkflowVisibility::setAutoMode(bool autoMode)
{
    if (m_autoMode == autoMode) {
        return;
    }
    m_autoMode = autoMode;
    emit autoModeChanged(autoMode);
}
