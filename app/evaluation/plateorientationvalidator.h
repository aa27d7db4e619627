#pragma once

#include "evaluation/platevalidator.h"

class PlateOrientationValidator : public QObject, public PlateValidator
{
    Q_OBJECT
    Q_INTERFACES(PlateValidator)

public:
    PlateOrientationValidator();
    ~PlateOrientationValidator() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
