#pragma once

#include "tables/quantitativeresultmodel.h"

// The result table of the standards of a standard curve: one row per row of
// the curve's standards model (the wells the layout assigns to it are the
// replicates), with their measured quantities, %B0 values, %CV and the
// concentration the curve gives for their mean. Every cell asks the bound
// curve when it is read; the table stores nothing of its own.
//
// A hand-entered curve shrinks the table to one row: the first standard, or a
// "Predefined" row when there are no standards. Without a curve the table
// shows the base's rows with empty curve cells. GUI thread only.
class StandardsTableModel : public QuantitativeResultModel
{
    Q_OBJECT

public:
    StandardsTableModel();
    ~StandardsTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
