#pragma once

#include "data/datamodel.h"
#include "tables/compoundtablemodel.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

class CompoundTableModelPrivate
{
public:
    explicit CompoundTableModelPrivate(CompoundTableModel* q)
        : q(q)
    {
    }

    void updateRowCount();
    void setColumnsVisible(const QList<QSharedPointer<CompoundTableColumn>>& columns, bool visible);
    void announceAllHeaders();
    int positionOf(const CompoundTableColumn* column) const;

    CompoundTableModel* const q;
    int rowCount = 0;
    QList<QSharedPointer<CompoundTableColumn>> columns;
    QSharedPointer<DataModel> rowCountProvider;
    CompoundTableModel::EvalType evalType = CompoundTableModel::NoEvaluation;
    bool measuredQuantityCvVisible = true;
    bool concentrationCvVisible = true;
    QString currentMeasuredQuantityName;
};
