#pragma once

#include "evaluation/compoundplatevalidator.h"

class Formula;
class FormulaPlateValidator;

// The list of the user's formula rules. Rows hold FormulaPlateValidators, whose
// formula and concentration switch are two more roles.
class FormulaPlateValidationCollection : public CompoundPlateValidator
{
    Q_OBJECT
    Q_PROPERTY(int maximumRules READ maximumRules CONSTANT)

public:
    enum Roles
    {
        FormulaRole = 356,
        UseConcentration = 357,
    };
    Q_ENUM(Roles)

    // The rules a user may add; files of earlier versions with more still load, up to
    // CompoundPlateValidator::MaximumStoredRules.
    static constexpr int MaximumRules = 1000;

    FormulaPlateValidationCollection();
    ~FormulaPlateValidationCollection() override;

    int maximumRules() const { return MaximumRules; }
    // The stored text of the rules' formulas, all but `except`'s.
    qint64 formulaText(const Formula* except) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QString uri() const override;
    QStringList interfaces() const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    // Does nothing once the list holds MaximumRules rows.
    void appendRow();

private:
    FormulaPlateValidator* rule(const QModelIndex& index) const;
    void connectRule(FormulaPlateValidator* rule);
};
