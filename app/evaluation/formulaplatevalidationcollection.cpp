#include "evaluation/formulaplatevalidationcollection.h"

FormulaPlateValidationCollection::FormulaPlateValidationCollection() = default;

FormulaPlateValidationCollection::~FormulaPlateValidationCollection() = default;

QString FormulaPlateValidationCollection::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.FormulaPlateValidationCollection");
}

QStringList FormulaPlateValidationCollection::interfaces() const
{
    return CompoundPlateValidator::interfaces() << uri();
}
