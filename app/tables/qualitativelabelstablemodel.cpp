#include "tables/qualitativelabelstablemodel.h"

QualitativeLabelsTableModel::QualitativeLabelsTableModel() = default;

QualitativeLabelsTableModel::~QualitativeLabelsTableModel() = default;

QString QualitativeLabelsTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel");
}

int QualitativeLabelsTableModel::version() const
{
    return keptVersion(3);
}

QStringList QualitativeLabelsTableModel::interfaces() const
{
    return CompoundTableModel::interfaces() << uri();
}
