#include "tables/qualitativetablemodel.h"

QualitativeTableModel::QualitativeTableModel() = default;

QualitativeTableModel::~QualitativeTableModel() = default;

QString QualitativeTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeTableModel");
}

int QualitativeTableModel::version() const
{
    return m_kept.version(1);
}

QStringList QualitativeTableModel::interfaces() const
{
    return CompoundTableModel::interfaces() << QStringLiteral("com.zelvat.ostrel.QualitativeTableModel");
}

QJsonValue QualitativeTableModel::serializeContent(ContentFlags flags) const
{
    return m_kept.merged(CompoundTableModel::serializeContent(flags));
}

void QualitativeTableModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                               int version, ContentFlags flags)
{
    CompoundTableModel::unserializeContent(context, content, version, flags);
    m_kept.keep(content, version);
}
