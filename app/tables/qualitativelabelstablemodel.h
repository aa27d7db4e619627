#pragma once

#include "tables/compoundtablemodel.h"

class QualitativeLabelsTableModel : public CompoundTableModel
{
    Q_OBJECT

public:
    QualitativeLabelsTableModel();
    ~QualitativeLabelsTableModel() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
