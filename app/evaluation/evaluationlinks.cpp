// What the evaluation's stored links resolved to, checked once the whole workspace was read.
//
// Every link is read on its own, and a link that resolves to an object of the right type
// reads as if the program had written it. Whether the object is the one the assay type
// uses (the standards table, the plate blank, the tables' own curve and classification)
// shows only in the whole graph: a link to the null uuid where the assay uses one, a link
// to the samples table where the standards belong, a control given another control's role,
// two displays of one table. Each would give other results without a word; each is named
// in the load's warning and left out of use.

#include "curves/standardcurve.h"
#include "curves/standardstablemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/labeldata.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "evaluation/classification.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/evaluation_p.h"
#include "serialization/persistantobjectcache.h"
#include "serialization/s11n.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/qualitativesamplestablemodel.h"
#include "tables/samplestablemodel.h"
#include "workflows/tabulardisplay.h"

#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

QJsonValue uuidOf(const Serializeable* object)
{
    return s11n::uuidStringOf(object);
}

// The controls the program makes for an assay type, by their roles.
QList<DataRoles::LabelRole> controlRolesOf(Workspace::EvaluationTemplate kind)
{
    switch (kind) {
    case Workspace::QualitativeTemplate:
        return {DataRoles::PositiveControlLabelRole, DataRoles::NegativeControlLabelRole,
                DataRoles::CutOffControlLabelRole,   DataRoles::NSBControlLabelRole,
                DataRoles::TAControlLabelRole,       DataRoles::PlateBlankLabelRole};
    case Workspace::QuantitativeTemplate:
        return {DataRoles::S0LabelRole, DataRoles::NSBControlLabelRole, DataRoles::B0LabelRole,
                DataRoles::TAControlLabelRole, DataRoles::PlateBlankLabelRole};
    default:
        return {};
    }
}

// The table types a workspace's data collection holds.
bool isStoredType(DataModel::ModelType type)
{
    return type == DataModel::Unknown || type == DataModel::Known || type == DataModel::Label;
}

bool isBuiltInControl(DataRoles::LabelRole role)
{
    return role >= DataRoles::PlateBlankLabelRole && role < DataRoles::UserLabelRole;
}

} // namespace

void EvaluationPrivate::keepStoredPlate(Workspace& workspace)
{
    const auto plates = workspace.plates();
    if (!storedPlate || !plates || !plates->plates().contains(storedPlate)) {
        return;
    }
    for (const auto& plate : plates->plates()) {
        if (plate != storedPlate) {
            platesLeftOut << plate;
            plates->remove(plate);
        }
    }
}

void Evaluation::checkStoredLinks(PersistantObjectCache& context)
{
    const auto workspace = this->workspace();
    if (!workspace || !workspace->dataModels()) {
        return;
    }
    const auto tables = workspace->dataModels()->models();
    const auto kind = d->evaluationTemplate;
    const auto inWorkspace = [&tables](const QSharedPointer<DataModel>& table) {
        return table && tables.contains(table);
    };

    // The program keeps one plate per workspace. A read that gave more, none of them the one the
    // stored curve names, keeps the first: the plate every item bound to.
    if (const auto plates = workspace->plates()) {
        const auto all = plates->plates();
        for (int i = 1; i < all.size(); ++i) {
            d->platesLeftOut << all.at(i);
            plates->remove(all.at(i));
        }
    }
    for (const auto& plate : qAsConst(d->platesLeftOut)) {
        context.reportDamage(uuidOf(plate.data()), *this, QStringLiteral("plate"),
                             "a plate beside the one the evaluation uses");
    }
    d->platesLeftOut.clear();
    d->storedPlate.reset();

    // The tables of every assay type hold their evaluation's own curve and classification.
    bool curveLost = false;
    for (const auto& [table, curve] :
         {std::make_pair(static_cast<Serializeable*>(d->standardsTable.data()),
                         d->standardsTable->standardCurve()),
          std::make_pair(static_cast<Serializeable*>(d->samplesTable.data()),
                         d->samplesTable->standardCurve()),
          std::make_pair(static_cast<Serializeable*>(d->qualitativeLabelsTable.data()),
                         d->qualitativeLabelsTable->standardCurve())}) {
        if (curve != d->standardCurve) {
            context.reportDamage(uuidOf(curve.data()), *table, QStringLiteral("standard_curve"),
                                 "no curve of its evaluation", "is replaced by the evaluation's curve");
            curveLost = true;
        }
    }
    if (curveLost) {
        d->giveCurveToTables();
    }
    bool classificationLost = false;
    for (const auto& table : {static_cast<QualitativeTableModel*>(d->qualitativeLabelsTable.data()),
                              static_cast<QualitativeTableModel*>(d->qualitativeSamplesTable.data())}) {
        if (table->classification() != d->classification) {
            context.reportDamage(uuidOf(table->classification().data()), *table,
                                 QStringLiteral("classification"), "no classification of its evaluation",
                                 "is replaced by the evaluation's classification");
            classificationLost = true;
        }
    }
    if (classificationLost) {
        d->giveClassificationToTables();
    }

    // A table's type and label role say which wells it stands for; they must agree, and each
    // control of the program's is made once, for the assay types that use it. Where type and role
    // disagree, or the type is none the program stores, the evaluation's links decide: the table
    // its samples link names holds samples, the one its curve's standards link names standards,
    // and any other table with a role is a control. So the results use the table as its wells were
    // meant, and what a save writes opens again without a word.
    const auto standardsLink = d->standardCurve->standardsModel();
    const auto linkedType =
        [&](const QSharedPointer<DataModel>& table) -> std::optional<DataModel::ModelType> {
        // A table both link names neither: one of the links is wrong, and which is unknown.
        if (table == d->samplesModel && table != standardsLink) {
            return DataModel::Unknown;
        }
        if (table == standardsLink && table != d->samplesModel) {
            return DataModel::Known;
        }
        return std::nullopt;
    };
    QSet<int> rolesSeen;
    const auto kindRoles = controlRolesOf(kind);
    for (const auto& table : tables) {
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
        const auto role = table->labelRole();
        if (!isBuiltInControl(role)) {
            continue;
        }
        if (rolesSeen.contains(role) || !kindRoles.contains(role)) {
            context.reportDamage(QJsonValue(int(role)), *table, QStringLiteral("labelRole"),
                                 rolesSeen.contains(role) ? "the role of another control"
                                                          : "a control the assay type does not use",
                                 "is kept as a control of the user's own");
            // A control of the user's own keeps the table's wells and values, and it is what a
            // save writes back and the next load takes without a word.
            table->setLabelRole(DataRoles::UserLabelRole);
            continue;
        }
        rolesSeen.insert(role);
    }
    // The samples: one table of them, shown by the samples table wherever the type shows it. A link
    // to another table is given the workspace's samples table, or a new one as a new assay gets.
    if (!inWorkspace(d->samplesModel) || d->samplesModel->type() != DataModel::Unknown) {
        const auto replacement = d->workspaceSamples();
        context.reportDamage(uuidOf(d->samplesModel.data()), *this, QStringLiteral("sample_model"),
                             "no samples table of the workspace",
                             replacement ? "is replaced by the workspace's samples"
                                         : "is replaced by a new table");
        d->useSamplesModel(replacement ? replacement : d->newSamplesModel());
    }
    const auto samplesSource =
        kind == Workspace::QualitativeTemplate ? QSharedPointer<DataModel>() : d->samplesModel;
    if (d->samplesTable->sampleDataModel() != samplesSource) {
        context.reportDamage(uuidOf(d->samplesTable->sampleDataModel().data()), *d->samplesTable,
                             QStringLiteral("sample_model"), "not the evaluation's samples",
                             "is replaced by them");
        d->setSamplesTableSource(samplesSource);
    }

    // The curve of an assay type without one keeps no link to a table that is no plate blank
    // now: its role was named above, and the curve's reader would name the link at every opening.
    // Nor does it keep one to standards that are none: the program links none there, and the
    // curve would be fitted to the wells of a control or of the samples.
    if (kind != Workspace::QuantitativeTemplate) {
        const auto blanks = d->standardCurve->blanksModel();
        if (blanks && blanks->labelRole() != DataRoles::PlateBlankLabelRole) {
            d->standardCurve->setBlanksModel({});
        }
        const auto standards = d->standardCurve->standardsModel();
        if (standards && (!inWorkspace(standards) || standards->type() != DataModel::Known)) {
            context.reportDamage(uuidOf(standards.data()), *d->standardCurve,
                                 QStringLiteral("standards_model"), "no standards table of the workspace");
            d->standardCurve->setStandardsModel({});
            d->standardsTable->setRowCountProvider({});
        }
    }

    // The curve's tables, where a quantitative assay uses them: the standards when the curve is
    // fitted to them, and always the plate blank. A link that is left out is given the workspace's own table
    // where there is one (or, for the plate blank, a new one, as a new assay gets), so that what a save
    // writes opens again without a word.
    if (kind == Workspace::QuantitativeTemplate) {
        const auto standards = d->standardCurve->standardsModel();
        const bool fitted = d->standardCurve->parameterSource() == StandardCurve::FittedFromStandards;
        if (fitted && (!inWorkspace(standards) || standards->type() != DataModel::Known)) {
            const auto known = std::find_if(tables.cbegin(), tables.cend(), [](const auto& table) {
                return table->type() == DataModel::Known;
            });
            const auto replacement = known != tables.cend() ? *known : QSharedPointer<DataModel>();
            context.reportDamage(uuidOf(standards.data()), *d->standardCurve,
                                 QStringLiteral("standards_model"), "no standards table of the workspace",
                                 replacement ? "is replaced by the workspace's standards" : "is left out");
            d->standardCurve->setStandardsModel(replacement);
            d->standardsTable->setRowCountProvider(replacement);
        }
        const auto blanks = d->standardCurve->blanksModel();
        if (!inWorkspace(blanks) || blanks->type() != DataModel::Label ||
            blanks->labelRole() != DataRoles::PlateBlankLabelRole) {
            context.reportDamage(uuidOf(blanks.data()), *d->standardCurve, QStringLiteral("blanks_model"),
                                 "no plate blank of the workspace",
                                 "is replaced by the workspace's plate blank");
            auto replacement = workspace->dataModels()->oneLabelByRole(DataRoles::PlateBlankLabelRole);
            d->standardCurve->setBlanksModel(replacement ? replacement
                                                         : createControl(DataRoles::PlateBlankLabelRole));
        }
    }

    // Each bound of a classification names its class once the classification has labels to
    // give it: the program gives every new bound one, and the editor keeps it. Which class a
    // bound without one divided off is unknown, so the bound is left out and its values fall to
    // the class next to it, rather than be shown under a class the user never chose.
    if (kind == Workspace::QualitativeTemplate && d->classification->boundLabels()->rowCount() >= 2) {
        for (int row = d->classification->rowCount() - 1; row >= 0; --row) {
            const QModelIndex index = d->classification->index(row);
            if (!index.data(Classification::LabelDataRole).value<LabelData*>()) {
                context.reportDamage(QJsonValue(QUuid().toString()), *d->classification,
                                     QStringLiteral("labeldata"), "no class of its bound");
                d->classification->removeRow(row);
            }
        }
    }

    // The result tables the type shows, each by one display.
    QList<QSharedPointer<CompoundTableModel>> shown;
    if (kind == Workspace::QuantitativeTemplate) {
        shown = {d->standardsTable, d->qualitativeLabelsTable, d->samplesTable};
    } else if (kind == Workspace::QualitativeTemplate) {
        shown = {d->qualitativeLabelsTable, d->qualitativeSamplesTable};
    } else {
        shown = {d->qualitativeLabelsTable, d->samplesTable};
    }
    QList<QSharedPointer<CompoundTableModel>> displayed;
    for (const auto& display : workspace->items<TabularDisplay>()) {
        const auto table = display->model();
        if (!shown.contains(table) || displayed.contains(table)) {
            context.reportDamage(uuidOf(table.data()), *display, QStringLiteral("model"),
                                 "no result table of the assay type, or one shown already", "is left out");
            workspace->removeItem(display);
            continue;
        }
        displayed << table;
    }
    for (const auto& table : shown) {
        if (!displayed.contains(table)) {
            context.reportDamage(uuidOf(table.data()), *this, QStringLiteral("items"),
                                 "a result table without its display", "is shown again");
            d->appendDisplay(table);
        }
    }
}
