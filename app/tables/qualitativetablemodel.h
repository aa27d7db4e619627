#pragma once

#include "tables/compoundtablemodel.h"

class QualitativeTableModel : public CompoundTableModel
{
    Q_OBJECT

public:
    QualitativeTableModel();
    ~QualitativeTableModel() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
