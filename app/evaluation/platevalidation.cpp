#include "platevalidation.h"

#include <QJsonObject>
#include <QQmlEngine>

PlateValidation::PlateValidation()
    : m_stored(QJsonObject())
{
}

PlateValidation::~PlateValidation() = default;

void PlateValidation::registerTypes()
{
    qmlRegisterUncreatableType<PlateValidation>("Zelvat.Infrastructure", 1, 0, "PlateValidation",
                                                QStringLiteral("Can only be created by a workspace."));
    Serializeable::registerAlias(QStringLiteral("com.zelvat.ostrel.PlateValidation"),
                                 QStringLiteral("com.zelvat.ostrel.Oramix96PlateValidation"));
}

QString PlateValidation::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateValidation");
}

int PlateValidation::version() const
{
    return m_stored.version(2);
}

QJsonValue PlateValidation::serializeContent(ContentFlags) const
{
    return m_stored.content();
}

void PlateValidation::unserializeContent(UnserializationHelper&, const QJsonValue& content, int version,
                                         ContentFlags)
{
    m_stored.keep(content, version);
}

void PlateValidation::setSmartValidationEnabled(bool enabled)
{
    if (m_smartValidationEnabled == enabled) {
        return;
    }
    m_smartValidationEnabled = enabled;
    emit smartValidationEnabledChanged(enabled);
    markSetupViewDirty();
}
