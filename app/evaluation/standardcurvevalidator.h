#pragma once

#include "evaluation/platevalidator.h"

#include <QObject>
#include <QScopedPointer>

class StandardCurveValidatorPrivate;

// The standards' means must be strictly monotonic in their concentration, and
// the fit must be good by the test of its fitting mode. Preparing waits until
// the evaluation's curve has been refitted.
class StandardCurveValidator : public QObject, public PlateValidator
{
    Q_OBJECT
    Q_INTERFACES(PlateValidator)

public:
    StandardCurveValidator();
    ~StandardCurveValidator() override;

    Result validate(QSharedPointer<const Plate> plate,
                    QSharedPointer<const DataCollectionModel> data) override;
    // Calls `done` once, when the curve is fresh (at once when nothing is to be fitted).
    void prepare(QSharedPointer<const Plate> plate, QSharedPointer<const DataCollectionModel> data,
                 QSharedPointer<const StandardCurve> curve, std::function<void()>&& done,
                 bool force) override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;

private:
    QScopedPointer<StandardCurveValidatorPrivate> d;
    friend class StandardCurveValidatorPrivate;
};
