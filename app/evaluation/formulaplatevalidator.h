#pragma once

#include "evaluation/platevalidator.h"

#include <QScopedPointer>

class Formula;
class FormulaPlateValidatorPrivate;

// A user's rule: a boolean formula over the plate's controls, each named by its
// short name and standing for the mean measured quantity (or concentration) of
// its wells. True passes, false fails.
class FormulaPlateValidator : public PlateValidator
{
    Q_GADGET
    Q_PROPERTY(Formula* formula READ formula_raw CONSTANT)
    Q_PROPERTY(bool useConcentration READ useConcentration WRITE setUseConcentration)

public:
    FormulaPlateValidator();
    ~FormulaPlateValidator() override;

    QSharedPointer<Formula> formula() const;
    Formula* formula_raw() const;
    bool useConcentration() const;
    void setUseConcentration(bool useConcentration);

    Result validate(QSharedPointer<const Plate> plate,
                    QSharedPointer<const DataCollectionModel> data) override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

private:
    QScopedPointer<FormulaPlateValidatorPrivate> d;
};
