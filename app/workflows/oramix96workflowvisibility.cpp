/*
 * Stores the absorbance workflow's one extra view switch, multipleWavelengths, in the same JSON
 * object as the base class's switches, under the key "multipleWavelengths"; reading restores the
 * base switches first and then this one.
 */
#include "workflows/oramix96workflowvisibility.h"

#include "serialization/unserializationhelper.h"

#include <QJsonObject>

namespace {
const QString KeyMultipleWavelengths = QStringLiteral("multipleWavelengths");
}

Oramix96WorkflowVisibility::Oramix96WorkflowVisibility() = default;
Oramix96WorkflowVisibility::~Oramix96WorkflowVisibility() = default;

QString Oramix96WorkflowVisibility::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Oramix96WorkflowVisbility");
}

QJsonValue Oramix96WorkflowVisibility::serializeContent(ContentFlags flags) const
{
    QJsonObject content = SingleDeviceWorkflowVisibility::serializeContent(flags).toObject();
    content.insert(KeyMultipleWavelengths, m_multipleWavelengths);
    return content;
}

void Oramix96WorkflowVisibility::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                                    int version, ContentFlags flags)
{
    SingleDeviceWorkflowVisibility::unserializeContent(context, content, version, flags);
    const QJsonValue stored = content.toObject().value(KeyMultipleWavelengths);
    // A missing key, or a value for which storedBool gives nothing, leaves the switch off.
    setMultipleWavelengths(!stored.isUndefined() &&
                           context.storedBool(stored, *this, KeyMultipleWavelengths).value_or(false));
}

void Oramix96WorkflowVisibility::setMultipleWavelengths(bool multipleWavelengths)
{
    // Emits only on a real change.
    if (m_multipleWavelengths == multipleWavelengths) {
        return;
    }
    m_multipleWavelengths = multipleWavelengths;
    emit multipleWavelengthsChanged(multipleWavelengths);
}
