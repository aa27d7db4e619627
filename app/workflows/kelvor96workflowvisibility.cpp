/*
 * Keeps the custom-integration-time switch in a saved workspace by adding one key to the base
 * content. On reading, a missing or unusable value turns the switch off. The colour scale switch
 * has a setter but is neither written nor read here. Both setters emit their signal only on a real
 * change.
 */
#include "workflows/kelvor96workflowvisibility.h"

#include "serialization/unserializationhelper.h"

#include <QJsonObject>

namespace {
const QString KeyCustomIntegrationTime = QStringLiteral("custom_integration_time");
}

Kelvor96WorkflowVisibility::Kelvor96WorkflowVisibility() = default;
Kelvor96WorkflowVisibility::~Kelvor96WorkflowVisibility() = default;

QString Kelvor96WorkflowVisibility::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Kelvor96WorkflowVisbility");
}

QJsonValue Kelvor96WorkflowVisibility::serializeContent(ContentFlags flags) const
{
    // The base content is written first. The key is then added to that object, and insert
    // overwrites any value under the same name.
    QJsonObject content = SingleDeviceWorkflowVisibility::serializeContent(flags).toObject();
    content.insert(KeyCustomIntegrationTime, m_customIntegrationTime);
    return content;
}

void Kelvor96WorkflowVisibility::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                                    int version, ContentFlags flags)
{
    // The base part is read first, in the same order it is written.
    SingleDeviceWorkflowVisibility::unserializeContent(context, content, version, flags);
    const QJsonValue stored = content.toObject().value(KeyCustomIntegrationTime);
    // A missing key gives false without asking storedBool. An empty result from storedBool gives
    // false too.
    setCustomIntegrationTime(!stored.isUndefined() &&
                             context.storedBool(stored, *this, KeyCustomIntegrationTime).value_or(false));
}

void Kelvor96WorkflowVisibility::setCustomIntegrationTime(bool on)
{
    // Setting the current value emits nothing, so bindings are not woken needlessly.
    if (m_customIntegrationTime == on) {
        return;
    }
    m_customIntegrationTime = on;
    emit customIntegrationTimeChanged();
}

void Kelvor96WorkflowVisibility::setLogarithmicColorScale(bool on)
{
    if (m_logarithmicColorScale == on) {
        return;
    }
    m_logarithmicColorScale = on;
    emit logarithmicColorScaleChanged();
}
