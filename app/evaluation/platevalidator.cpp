#include "evaluation/platevalidator.h"

PlateValidator::PlateValidator() = default;

PlateValidator::~PlateValidator() = default;

QString PlateValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateValidator");
}

QStringList PlateValidator::interfaces() const
{
    return {QStringLiteral("com.zelvat.ostrel.PlateValidator")};
}

QJsonValue PlateValidator::serializeContent(ContentFlags) const
{
    return QJsonValue();
}

void PlateValidator::unserializeContent(UnserializationHelper&, const QJsonValue&, int, ContentFlags) {}
