#include "curves/standardstablemodel.h"

StandardsTableModel::StandardsTableModel() = default;

StandardsTableModel::~StandardsTableModel() = default;

QString StandardsTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.StandardsTableModel");
}

int StandardsTableModel::version() const
{
    return keptVersion(1);
}

QStringList StandardsTableModel::interfaces() const
{
    // Named here rather than through the base, whose own entry would name this class.
    return CompoundTableModel::interfaces()
           << QStringLiteral("com.zelvat.ostrel.QuantitativeResultModel") << uri();
}
