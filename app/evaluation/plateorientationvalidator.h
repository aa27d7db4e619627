#pragma once

#include "evaluation/platevalidator.h"

#include <QObject>
#include <QScopedPointer>

class PlateOrientationValidatorPrivate;

// Detects a plate put into the reader turned by 180 degrees: a copy of the
// plate with its values in reverse well order is fitted with the evaluation
// curve's mode, and a turned copy that fits strictly better (R²) warns.
class PlateOrientationValidator : public QObject, public PlateValidator
{
    Q_OBJECT
    Q_INTERFACES(PlateValidator)

public:
    PlateOrientationValidator();
    ~PlateOrientationValidator() override;

    Result validate(QSharedPointer<const Plate> plate,
                    QSharedPointer<const DataCollectionModel> data) override;
    // Calls `done` once, after prepare() has returned, when both curves are
    // fitted; at once when there is nothing to fit. A turned copy whose
    // standards lie in wells that were not read is not fitted: `done` then
    // waits for the plate's curve alone.
    void prepare(QSharedPointer<const Plate> plate, QSharedPointer<const DataCollectionModel> data,
                 QSharedPointer<const StandardCurve> curve, std::function<void()>&& done,
                 bool force) override;

    // The layout of the plate and its current measurement in reverse well order.
    static QSharedPointer<Plate> turnPlate(QSharedPointer<const Plate> plate,
                                           QSharedPointer<const DataCollectionModel> data);

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;

private:
    QScopedPointer<PlateOrientationValidatorPrivate> d;
    friend class PlateOrientationValidatorPrivate;
};
