#include "tables/qualitativesamplestablemodel.h"

QualitativeSamplesTableModel::QualitativeSamplesTableModel() = default;

QualitativeSamplesTableModel::~QualitativeSamplesTableModel() = default;

QString QualitativeSamplesTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeSamplesTableModel");
}

int QualitativeSamplesTableModel::version() const
{
    return keptVersion(2);
}

QStringList QualitativeSamplesTableModel::interfaces() const
{
    return CompoundTableModel::interfaces() << uri();
}
