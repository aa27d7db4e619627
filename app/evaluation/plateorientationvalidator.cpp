#include "evaluation/plateorientationvalidator.h"

PlateOrientationValidator::PlateOrientationValidator() = default;

PlateOrientationValidator::~PlateOrientationValidator() = default;

QString PlateOrientationValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateOrientationValidator");
}

int PlateOrientationValidator::version() const
{
    return 1;
}

QStringList PlateOrientationValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}
