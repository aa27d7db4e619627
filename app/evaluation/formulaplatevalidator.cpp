#include "evaluation/formulaplatevalidator.h"

#include <QJsonObject>

FormulaPlateValidator::FormulaPlateValidator()
    : m_stored(QJsonObject())
{
}

FormulaPlateValidator::~FormulaPlateValidator() = default;

QString FormulaPlateValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.FormulaPlateValidator");
}

int FormulaPlateValidator::version() const
{
    return m_stored.version(1);
}

QStringList FormulaPlateValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}

QJsonValue FormulaPlateValidator::serializeContent(ContentFlags) const
{
    return m_stored.content();
}

void FormulaPlateValidator::unserializeContent(UnserializationHelper&, const QJsonValue& content, int version,
                                               ContentFlags)
{
    m_stored.keep(content, version);
}
