#include "tables/qualitativelabelstablemodel.h"

QualitativeLabelsTableModel::QualitativeLabelsTableModel() = default;

QualitativeLabelsTableModel::~QualitativeLabelsTableModel() = default;

QString QualitativeLabelsTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel");
}

int QualitativeLabelsTableModel::version() const
{
    return m_kept.version(3);
}

QStringList QualitativeLabelsTableModel::interfaces() const
{
    return CompoundTableModel::interfaces()
           << QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel");
}

QJsonValue QualitativeLabelsTableModel::serializeContent(ContentFlags flags) const
{
    return m_kept.merged(CompoundTableModel::serializeContent(flags));
}

void QualitativeLabelsTableModel::unserializeContent(UnserializationHelper& context,
                                                     const QJsonValue& content, int version,
                                                     ContentFlags flags)
{
    CompoundTableModel::unserializeContent(context, content, version, flags);
    m_kept.keep(content, version);
}
