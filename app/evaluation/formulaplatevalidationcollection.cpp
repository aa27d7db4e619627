/*
 * A list model of formula rules built on CompoundPlateValidator, adding two roles that expose each
 * row's Formula and its concentration switch. Rows are reached through rule(), which casts the
 * stored validator and gives null for anything that is not a formula rule. Every rule must pass
 * through connectRule, both when appendRow makes one and after unserializeContent restores the
 * list, so that accepting a formula refreshes the views. Loading also drops rows that hold no
 * formula rule.
 */
#include "evaluation/formulaplatevalidationcollection.h"

#include "evaluation/formulaplatevalidator.h"
#include "formula/formula.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>

FormulaPlateValidationCollection::FormulaPlateValidationCollection() = default;

FormulaPlateValidationCollection::~FormulaPlateValidationCollection() = default;

// An index with a parent, or a row outside 0..rowCount()-1, gives null before the base data() is
// asked. A row whose validator is not a FormulaPlateValidator also gives null, through the
// dynamic_cast.
FormulaPlateValidator* FormulaPlateValidationCollection::rule(const QModelIndex& index) const
{
    if (index.parent().isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return nullptr;
    }
    return dynamic_cast<FormulaPlateValidator*>(
        CompoundPlateValidator::data(index, ValidatorRole).value<PlateValidator*>());
}

void FormulaPlateValidationCollection::connectRule(FormulaPlateValidator* rule)
{
    // The handler holds no row, so an accepted formula marks FormulaRole changed on every row.
    // With an empty list there is no valid range, so nothing is emitted.
    connect(rule->formula_raw(), &Formula::accepted, this, [this]() {
        if (rowCount() > 0) {
            emit dataChanged(index(0), index(rowCount() - 1), {FormulaRole});
        }
    });
}

qint64 FormulaPlateValidationCollection::formulaText(const Formula* except) const
{
    qint64 text = 0;
    // Rows without a formula rule are skipped. Passing nullptr as `except` sums the stored text of
    // every rule.
    for (int row = 0; row < rowCount(); ++row) {
        const FormulaPlateValidator* rule = this->rule(index(row));
        if (rule && rule->formula_raw() != except) {
            text += rule->formula_raw()->storedTextLength();
        }
    }
    return text;
}

void FormulaPlateValidationCollection::appendRow()
{
    // Once the list holds MaximumRules rows (1000), the call returns without adding. Rows loaded
    // beyond that limit stay, but no more can be added.
    if (rowCount() >= MaximumRules) {
        return;
    }
    const auto rule = QSharedPointer<FormulaPlateValidator>::create();
    // The rule is connected before addValidator, so it is already wired when the model reports the
    // new row.
    connectRule(rule.data());
    addValidator(rule, QString());
}

QVariant FormulaPlateValidationCollection::data(const QModelIndex& index, int role) const
{
    if (index.parent().isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return QVariant();
    }
    // Only the two added roles are answered here. Every other role, including the validator role
    // itself, comes from the base.
    if (role != FormulaRole && role != UseConcentration) {
        return CompoundPlateValidator::data(index, role);
    }
    const FormulaPlateValidator* rule = this->rule(index);
    if (!rule) {
        return QVariant();
    }
    // The formula role hands out a raw pointer; the Formula stays owned by the rule's shared
    // pointer.
    return role == UseConcentration ? QVariant(rule->useConcentration())
                                    : QVariant::fromValue(rule->formula_raw());
}

bool FormulaPlateValidationCollection::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.parent().isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return false;
    }
    if (role != UseConcentration) {
        return CompoundPlateValidator::setData(index, value, role);
    }
    FormulaPlateValidator* rule = this->rule(index);
    if (!rule) {
        return false;
    }
    // The rule's setter emits nothing, so the collection reports the change for this one row and
    // role.
    rule->setUseConcentration(value.toBool());
    emit dataChanged(index, index, {UseConcentration});
    return true;
}

QHash<int, QByteArray> FormulaPlateValidationCollection::roleNames() const
{
    QHash<int, QByteArray> names = CompoundPlateValidator::roleNames();
    names.insert(FormulaRole, "formula");
    names.insert(UseConcentration, "useConcentration");
    return names;
}

QString FormulaPlateValidationCollection::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.FormulaPlateValidationCollection");
}

QStringList FormulaPlateValidationCollection::interfaces() const
{
    return CompoundPlateValidator::interfaces() << uri();
}

void FormulaPlateValidationCollection::unserializeContent(UnserializationHelper& context,
                                                          const QJsonValue& content, int version,
                                                          ContentFlags flags)
{
    CompoundPlateValidator::unserializeContent(context, content, version, flags);
    QList<int> leftOut;
    // Surviving rules are connected here, because the base restores them without the
    // accepted-formula handler.
    for (int row = 0; row < rowCount(); ++row) {
        if (FormulaPlateValidator* rule = this->rule(index(row))) {
            connectRule(rule);
        } else {
            // Every rule the program makes has its formula: a row without one judges nothing,
            // and a rule that failed the plate would pass it. Named, and left out, so that a
            // save does not write it back to be named at every opening.
            context.reportDamage(content.toObject().value(QLatin1String("entries")).toArray().at(row), *this,
                                 QStringLiteral("entries"), "no rule with a formula");
            // Prepending keeps leftOut in descending order. With bad rows 1 and 3, leftOut is [3,
            // 1]; removing row 3 first leaves row 1 where it was.
            leftOut.prepend(row);
        }
    }
    for (const int row : qAsConst(leftOut)) {
        removeRow(row);
    }
}
