#include "tables/compoundtablemodel.h"

#include <QJsonObject>

CompoundTableModel::CompoundTableModel()
    : SerializeableTableModel(nullptr)
    , m_stored(QJsonObject())
{
}

CompoundTableModel::~CompoundTableModel() = default;

int CompoundTableModel::rowCount(const QModelIndex&) const
{
    return 0;
}

int CompoundTableModel::columnCount(const QModelIndex&) const
{
    return 0;
}

QVariant CompoundTableModel::data(const QModelIndex&, int) const
{
    return QVariant();
}

QString CompoundTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.CompoundTableModel");
}

QStringList CompoundTableModel::interfaces() const
{
    return SerializeableTableModel::interfaces() << QStringLiteral("com.zelvat.ostrel.CompoundTableModel");
}

QJsonValue CompoundTableModel::serializeContent(ContentFlags flags) const
{
    QJsonObject content = m_stored.content().toObject();
    const QJsonObject base = SerializeableTableModel::serializeContent(flags).toObject();
    for (auto it = base.constBegin(); it != base.constEnd(); ++it) {
        content.insert(it.key(), it.value());
    }
    return content;
}

void CompoundTableModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                            int version, ContentFlags flags)
{
    SerializeableTableModel::unserializeContent(context, content, version, flags);
    m_stored.keep(content, version);
}

int CompoundTableModel::keptVersion(int currentVersion) const
{
    return m_stored.version(currentVersion);
}
