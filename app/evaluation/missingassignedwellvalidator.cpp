#include "evaluation/missingassignedwellvalidator.h"

MissingAssignedWellValidator::MissingAssignedWellValidator() = default;

MissingAssignedWellValidator::~MissingAssignedWellValidator() = default;

QString MissingAssignedWellValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.MissingAssignedWellValidator");
}

int MissingAssignedWellValidator::version() const
{
    return 1;
}

QStringList MissingAssignedWellValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}
