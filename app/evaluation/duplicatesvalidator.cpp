#include "evaluation/duplicatesvalidator.h"

DuplicatesValidator::DuplicatesValidator() = default;

DuplicatesValidator::~DuplicatesValidator() = default;

QString DuplicatesValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.DuplicatesValidator");
}

int DuplicatesValidator::version() const
{
    return 1;
}

QStringList DuplicatesValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}
