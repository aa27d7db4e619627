#include "tables/qualitativesamplestablemodel.h"

QualitativeSamplesTableModel::QualitativeSamplesTableModel() = default;

QualitativeSamplesTableModel::~QualitativeSamplesTableModel() = default;

QString QualitativeSamplesTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel");
}

int QualitativeSamplesTableModel::version() const
{
    return m_kept.version(2);
}

QStringList QualitativeSamplesTableModel::interfaces() const
{
    return CompoundTableModel::interfaces()
           << QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel");
}

QJsonValue QualitativeSamplesTableModel::serializeContent(ContentFlags flags) const
{
    return m_kept.merged(CompoundTableModel::serializeContent(flags));
}

void QualitativeSamplesTableModel::unserializeContent(UnserializationHelper& context,
                                                      const QJsonValue& content, int version,
                                                      ContentFlags flags)
{
    CompoundTableModel::unserializeContent(context, content, version, flags);
    m_kept.keep(content, version);
}
