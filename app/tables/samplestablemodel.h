#pragma once

#include "tables/compoundtablemodel.h"

class SamplesTableModel : public CompoundTableModel
{
    Q_OBJECT

public:
    SamplesTableModel();
    ~SamplesTableModel() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
