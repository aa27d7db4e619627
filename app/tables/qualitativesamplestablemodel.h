#pragma once

#include "tables/compoundtablemodel.h"

class QualitativeSamplesTableModel : public CompoundTableModel
{
    Q_OBJECT

public:
    QualitativeSamplesTableModel();
    ~QualitativeSamplesTableModel() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
