#pragma once

#include "evaluation/platevalidator.h"

class MissingAssignedWellValidator : public PlateValidator
{
public:
    MissingAssignedWellValidator();
    ~MissingAssignedWellValidator() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
