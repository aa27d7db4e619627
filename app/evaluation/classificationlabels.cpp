#include "evaluation/classificationlabels.h"

#include <QJsonObject>

ClassificationLabels::ClassificationLabels(QObject* parent)
    : QAbstractListModel(parent)
    , m_stored(QJsonObject())
{
}

ClassificationLabels::~ClassificationLabels() = default;

int ClassificationLabels::rowCount(const QModelIndex&) const
{
    return 0;
}

QVariant ClassificationLabels::data(const QModelIndex&, int) const
{
    return QVariant();
}

QString ClassificationLabels::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.ClassificationLabels");
}

int ClassificationLabels::version() const
{
    return m_stored.version(1);
}

QJsonValue ClassificationLabels::serializeContent(ContentFlags) const
{
    return m_stored.content();
}

void ClassificationLabels::unserializeContent(UnserializationHelper&, const QJsonValue& content, int version,
                                              ContentFlags)
{
    m_stored.keep(content, version);
}
