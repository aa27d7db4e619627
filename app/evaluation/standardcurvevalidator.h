#pragma once

#include "evaluation/platevalidator.h"

class StandardCurveValidator : public QObject, public PlateValidator
{
    Q_OBJECT
    Q_INTERFACES(PlateValidator)

public:
    StandardCurveValidator();
    ~StandardCurveValidator() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
};
