#pragma once

#include "evaluation/platevalidator.h"

class DuplicatesValidator : public PlateValidator
{
public:
    DuplicatesValidator();
    ~DuplicatesValidator() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
