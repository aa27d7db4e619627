#include "tables/samplestablemodel.h"

SamplesTableModel::SamplesTableModel() = default;

SamplesTableModel::~SamplesTableModel() = default;

QString SamplesTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.SamplesTableModel");
}

int SamplesTableModel::version() const
{
    return m_kept.version(1);
}

QStringList SamplesTableModel::interfaces() const
{
    return CompoundTableModel::interfaces() << QStringLiteral("com.zelvat.ostrel.SamplesTableModel");
}

QJsonValue SamplesTableModel::serializeContent(ContentFlags flags) const
{
    return m_kept.merged(CompoundTableModel::serializeContent(flags));
}

void SamplesTableModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                           int version, ContentFlags flags)
{
    CompoundTableModel::unserializeContent(context, content, version, flags);
    m_kept.keep(content, version);
}
