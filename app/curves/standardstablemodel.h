#pragma once

#include "tables/quantitativeresultmodel.h"

// The result table of the standards of a standard curve. For now only its
// stored identity: the content is the base's and is kept as read, so a
// workspace read and saved again loses nothing.
class StandardsTableModel : public QuantitativeResultModel
{
    Q_OBJECT
public:
    StandardsTableModel();
    ~StandardsTableModel() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
