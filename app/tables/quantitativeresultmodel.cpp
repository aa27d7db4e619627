#include "tables/quantitativeresultmodel.h"

QuantitativeResultModel::QuantitativeResultModel() = default;

QuantitativeResultModel::~QuantitativeResultModel() = default;

QString QuantitativeResultModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QuantitativeResultModel");
}

int QuantitativeResultModel::version() const
{
    return keptVersion(1);
}

QStringList QuantitativeResultModel::interfaces() const
{
    return CompoundTableModel::interfaces() << uri();
}
