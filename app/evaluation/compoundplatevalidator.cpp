#include "evaluation/compoundplatevalidator.h"

#include <QJsonObject>

CompoundPlateValidator::CompoundPlateValidator()
    : QAbstractListModel(nullptr)
    , m_stored(QJsonObject())
{
}

CompoundPlateValidator::~CompoundPlateValidator() = default;

int CompoundPlateValidator::rowCount(const QModelIndex&) const
{
    return 0;
}

QVariant CompoundPlateValidator::data(const QModelIndex&, int) const
{
    return QVariant();
}

QString CompoundPlateValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.CompoundPlateValidator");
}

int CompoundPlateValidator::version() const
{
    return m_stored.version(1);
}

QStringList CompoundPlateValidator::interfaces() const
{
    return PlateValidator::interfaces() << QStringLiteral("com.zelvat.ostrel.CompoundPlateValidator");
}

QJsonValue CompoundPlateValidator::serializeContent(ContentFlags) const
{
    return m_stored.content();
}

void CompoundPlateValidator::unserializeContent(UnserializationHelper&, const QJsonValue& content,
                                                int version, ContentFlags)
{
    m_stored.keep(content, version);
}
