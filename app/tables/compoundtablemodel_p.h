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
    // The column belongs to the groups of an assay type other than the one set.
    bool outsideAssay(const QSharedPointer<CompoundTableColumn>& column) const;

    CompoundTableModel* const q;
    int rowCount = 0;
    QList<QSharedPointer<CompoundTableColumn>> columns;
    QSharedPointer<DataModel> rowCountProvider;
    CompoundTableModel::EvalType evalType = CompoundTableModel::NoEvaluation;
    // Whether an assay type was set at all: a table no evaluation typed shows every group.
    bool evalTypeSet = false;
    bool measuredQuantityCvVisible = true;
    bool concentrationCvVisible = true;
    QString currentMeasuredQuantityName;
};
