#pragma once

#include "evaluation/platevalidator.h"

// Assigned wells must have been measured: an assigned well whose raw value is
// below 0.01 looks assigned but empty. Stateless; not part of the smart list,
// but a stored list may hold one.
class MissingAssignedWellValidator : public PlateValidator
{
public:
    static constexpr double Threshold = 0.01;

    MissingAssignedWellValidator();
    ~MissingAssignedWellValidator() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    Result validate(QSharedPointer<const Plate> plate,
                    QSharedPointer<const DataCollectionModel> data) override;
};
