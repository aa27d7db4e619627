#include "tables/qualitativetablemodel.h"

QualitativeTableModel::QualitativeTableModel() = default;

QualitativeTableModel::~QualitativeTableModel() = default;

QString QualitativeTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeTableModel");
}

int QualitativeTableModel::version() const
{
    return keptVersion(1);
}

QStringList QualitativeTableModel::interfaces() const
{
    return CompoundTableModel::interfaces() << uri();
}
