#pragma once

#include "tables/qualitativetablemodel.h"

class DataModel;

// The samples of a qualitative evaluation: one row per row of the data
// collection's samples table, with the sample's wells, measured values, their
// mean and %CV, the classification's input value and result. The rows follow
// the samples table from the first refresh after it exists. GUI thread only.
class QualitativeSamplesTableModel : public QualitativeTableModel
{
    Q_OBJECT

public:
    QualitativeSamplesTableModel();
    ~QualitativeSamplesTableModel() override;

    // The samples table of the data collection; null when there is none.
    QSharedPointer<DataModel> model() const;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;

public slots:
    // Also makes the samples table the row-count provider; without one the
    // previous provider stays.
    void refresh() override;
};
