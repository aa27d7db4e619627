#include "evaluation/standardcurvevalidator.h"

StandardCurveValidator::StandardCurveValidator() = default;

StandardCurveValidator::~StandardCurveValidator() = default;

QString StandardCurveValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.StandardCurveValidator");
}

int StandardCurveValidator::version() const
{
    return 1;
}

QStringList StandardCurveValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}
