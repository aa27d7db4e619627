// The kinds and roles of a read workspace's tables, checked against the links that name them
// (see storedlinks.cpp).

#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "evaluation/evaluation_p.h"
#include "evaluation/storedlinks.h"
#include "serialization/persistantobjectcache.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// The kind of table a link names: the table the samples link names holds samples, the one the
// curve's standards link names standards. A table both links name is neither: one of the links
// is wrong, and which is unknown.
std::optional<DataModel::ModelType> StoredLinks::linkedType(const QSharedPointer<DataModel>& table) const
{
    const auto standardsLink = d.standardCurve->standardsModel();
    if (table == d.samplesModel && table != standardsLink) {
        return DataModel::Unknown;
    }
    if (table == standardsLink && table != d.samplesModel) {
        return DataModel::Known;
    }
    return std::nullopt;
}

// A table's type and label role say which wells it stands for; they must agree. Where they do
// not, or the type is none the program stores, the evaluation's links decide, and any other
// table with a role is a control. So the results use the table as its wells were meant.
bool StoredLinks::tableKindsSound() const
{
    const auto tables = this->tables();
    return std::all_of(tables.cbegin(), tables.cend(), [this](const QSharedPointer<DataModel>& table) {
        const auto type = table->type();
        const auto linked = linkedType(table);
        return isStoredType(type) &&
               (type == DataModel::Label) == (table->labelRole() != DataRoles::InvalidLabelRole) &&
               (type == DataModel::Label || !linked || linked == type);
    });
}

void StoredLinks::mendTableKinds()
{
    for (const auto& table : tables()) {
        const auto linked = linkedType(table);
        if (!isStoredType(table->type())) {
            const auto restored = linked ? linked
                                  : table->labelRole() != DataRoles::InvalidLabelRole
                                      ? std::optional<DataModel::ModelType>(DataModel::Label)
                                      : std::nullopt;
            context.reportDamage(QJsonValue(int(table->type())), *table, QStringLiteral("type"),
                                 "no kind of table the program stores",
                                 restored ? "is taken from the table's link or role" : "is kept as stored");
            if (restored) {
                table->restoreType(*restored);
            }
        }
        // The program keeps one table of samples and one of standards and links each: a table
        // of one of the two kinds that the other's link names is of the kind the link names.
        if ((table->type() == DataModel::Unknown || table->type() == DataModel::Known) &&
            table->labelRole() == DataRoles::InvalidLabelRole && linked && linked != table->type()) {
            context.reportDamage(QJsonValue(int(table->type())), *table, QStringLiteral("type"),
                                 "not the kind of table its link names", "is taken from the link");
            table->restoreType(*linked);
        }
        if (isStoredType(table->type()) &&
            (table->type() == DataModel::Label) != (table->labelRole() != DataRoles::InvalidLabelRole)) {
            // A samples or standards table its link names as such keeps its type, and a control
            // that nothing links as samples or standards its role.
            const auto storedRole = table->labelRole();
            const char* outcome = "is left out";
            if (table->type() != DataModel::Label && linked == table->type()) {
                table->setLabelRole(DataRoles::InvalidLabelRole);
            } else if (table->type() != DataModel::Label) {
                outcome = "makes the table a control";
                table->restoreType(DataModel::Label);
            } else if (linked) {
                table->restoreType(*linked);
            } else {
                outcome = "is kept as a control of the user's own";
                table->setLabelRole(DataRoles::UserLabelRole);
            }
            context.reportDamage(QJsonValue(int(storedRole)), *table, QStringLiteral("labelRole"),
                                 "not the role of the table's type", outcome);
        }
    }
}

// Each control of the program's is made once, for the assay types that use it.
bool StoredLinks::controlRolesSound() const
{
    QSet<int> seen;
    for (const auto& table : tables()) {
        const auto role = table->labelRole();
        if (!isBuiltInControl(role)) {
            continue;
        }
        if (seen.contains(role) || !kindRoles.contains(role)) {
            return false;
        }
        seen.insert(role);
    }
    return true;
}

bool StoredLinks::holdsRole(DataRoles::LabelRole role) const
{
    const auto tables = this->tables();
    return std::any_of(tables.cbegin(), tables.cend(),
                       [role](const QSharedPointer<DataModel>& table) { return table->labelRole() == role; });
}

// Of the tables that hold one control's role, the one that keeps it: the one a link names (the
// curve's plate blank), else the one whose short name, the name formulas know it by, is the
// control's; never merely the one listed first, which a damaged table may be.
QSharedPointer<DataModel> StoredLinks::keeperOf(DataRoles::LabelRole role) const
{
    QList<QSharedPointer<DataModel>> holders;
    for (const auto& table : tables()) {
        if (table->type() == DataModel::Label && table->labelRole() == role) {
            holders << table;
        }
    }
    if (holders.isEmpty()) {
        return {};
    }
    const auto blanks = d.standardCurve->blanksModel();
    if (role == DataRoles::PlateBlankLabelRole && kind == Workspace::QuantitativeTemplate &&
        holders.contains(blanks)) {
        return blanks;
    }
    const QString shortName = EvaluationPrivate::controlShortName(role);
    const auto named =
        std::find_if(holders.cbegin(), holders.cend(),
                     [&](const QSharedPointer<DataModel>& table) { return table->shortName() == shortName; });
    return named != holders.cend() ? *named : holders.first();
}

void StoredLinks::mendControlRoles()
{
    QHash<int, QSharedPointer<DataModel>> keepers;
    for (const auto role : kindRoles) {
        keepers.insert(role, keeperOf(role));
    }
    for (const auto& table : tables()) {
        const auto role = table->labelRole();
        if (!isBuiltInControl(role) || keepers.value(role) == table) {
            continue;
        }
        // A table whose short name is that of a control the assay uses and no table holds was
        // that control. Any other is kept as a control of the user's own: it keeps the table's
        // wells and values, and it is what a save writes back and the next load takes.
        const auto own = EvaluationPrivate::controlRoleOf(table->shortName());
        const bool ownFree = own && *own != role && kindRoles.contains(*own) && !holdsRole(*own);
        table->setLabelRole(ownFree ? *own : DataRoles::UserLabelRole);
        context.reportDamage(QJsonValue(int(role)), *table, QStringLiteral("labelRole"),
                             kindRoles.contains(role) ? "the role of another control"
                                                      : "a control the assay type does not use",
                             ownFree ? "is the role of the control its short name names"
                                     : "is kept as a control of the user's own");
    }
}
