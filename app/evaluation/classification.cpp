#include "evaluation/classification.h"

#include <QJsonObject>

Classification::Classification(QObject* parent)
    : QAbstractListModel(parent)
    , m_stored(QJsonObject())
{
}

Classification::~Classification() = default;

int Classification::rowCount(const QModelIndex&) const
{
    return 0;
}

QVariant Classification::data(const QModelIndex&, int) const
{
    return QVariant();
}

QString Classification::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Classification");
}

int Classification::version() const
{
    return m_stored.version(2);
}

QJsonValue Classification::serializeContent(ContentFlags) const
{
    return m_stored.content();
}

void Classification::unserializeContent(UnserializationHelper&, const QJsonValue& content, int version,
                                        ContentFlags)
{
    m_stored.keep(content, version);
}
