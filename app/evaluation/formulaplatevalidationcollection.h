#pragma once

#include "evaluation/compoundplatevalidator.h"

class FormulaPlateValidator;

// The list of the user's formula rules. Rows hold FormulaPlateValidators, whose
// formula and concentration switch are two more roles.
class FormulaPlateValidationCollection : public CompoundPlateValidator
{
    Q_OBJECT

public:
    enum Roles
    {
        FormulaRole = 356,
        UseConcentration = 357,
    };
    Q_ENUM(Roles)

    FormulaPlateValidationCollection();
    ~FormulaPlateValidationCollection() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QString uri() const override;
    QStringList interfaces() const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void appendRow();

private:
    FormulaPlateValidator* rule(const QModelIndex& index) const;
    void connectRule(FormulaPlateValidator* rule);
};
