#include "tables/samplestablemodel.h"

SamplesTableModel::SamplesTableModel() = default;

SamplesTableModel::~SamplesTableModel() = default;

QString SamplesTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.SamplesTableModel");
}

int SamplesTableModel::version() const
{
    return keptVersion(1);
}

QStringList SamplesTableModel::interfaces() const
{
    return CompoundTableModel::interfaces() << uri();
}
