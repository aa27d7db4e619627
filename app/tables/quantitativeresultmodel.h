#pragma once

#include "tables/compoundtablemodel.h"

class QuantitativeResultModel : public CompoundTableModel
{
    Q_OBJECT

public:
    QuantitativeResultModel();
    ~QuantitativeResultModel() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
