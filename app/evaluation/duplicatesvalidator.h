#pragma once

#include "evaluation/platevalidator.h"

// Replicate wells must agree: the %CV of the raw values of the wells assigned
// to one row of one table may not exceed 10 %. Stateless.
class DuplicatesValidator : public PlateValidator
{
public:
    static constexpr double MaximumCv = 10.0;

    DuplicatesValidator();
    ~DuplicatesValidator() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    Result validate(QSharedPointer<const Plate> plate,
                    QSharedPointer<const DataCollectionModel> data) override;
};
