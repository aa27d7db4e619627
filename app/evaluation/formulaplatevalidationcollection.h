#pragma once

#include "evaluation/compoundplatevalidator.h"

// The compound list of the user's formula rules; its content is the base's.
class FormulaPlateValidationCollection : public CompoundPlateValidator
{
    Q_OBJECT

public:
    FormulaPlateValidationCollection();
    ~FormulaPlateValidationCollection() override;

    QString uri() const override;
    QStringList interfaces() const override;
};
