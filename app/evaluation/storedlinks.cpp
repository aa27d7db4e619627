// What the evaluation's stored links resolved to, checked once the whole workspace was read.
//
// Every link is read on its own, and a link that resolves to an object of the right type
// reads as if the program had written it. Whether the object is the one the assay type
// uses (the standards table, the plate blank, the tables' own curve and classification)
// shows only in the whole graph: a link to the null uuid where the assay uses one, a link
// to the samples table where the standards belong, a control given another control's role,
// two displays of one table. Each would give other results without a word; each is named
// in the load's warning and mended from what the other links name, or left out of use.
//
// The links each assay type relies on form one table below, each with its check and its
// repair, walked once in order: a repair may rely on the links mended before it.

#include "evaluation/storedlinks.h"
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
#include <QUuid>

#include <algorithm>

QJsonValue StoredLinks::uuidOf(const Serializeable* object)
{
    return s11n::uuidStringOf(object);
}

QList<DataRoles::LabelRole> StoredLinks::controlRolesOf(Workspace::EvaluationTemplate kind)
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

bool StoredLinks::isStoredType(DataModel::ModelType type)
{
    return type == DataModel::Unknown || type == DataModel::Known || type == DataModel::Label;
}

bool StoredLinks::isBuiltInControl(DataRoles::LabelRole role)
{
    return role >= DataRoles::PlateBlankLabelRole && role < DataRoles::UserLabelRole;
}

// In the order they are walked: the kinds and roles of the tables before the links that take a
// table of a kind, the curve's tables before the table whose rows follow them.
const StoredLinks::Link StoredLinks::Links[] = {
    {{}, &StoredLinks::platesSound, &StoredLinks::leaveOutPlates},
    {{}, &StoredLinks::tablesCurveSound, &StoredLinks::giveTablesTheCurve},
    {{}, &StoredLinks::tablesClassificationSound, &StoredLinks::giveTablesTheClassification},
    {{}, &StoredLinks::tableKindsSound, &StoredLinks::mendTableKinds},
    {{}, &StoredLinks::controlRolesSound, &StoredLinks::mendControlRoles},
    {{}, &StoredLinks::samplesSound, &StoredLinks::mendSamples},
    {{}, &StoredLinks::samplesTableSound, &StoredLinks::mendSamplesTable},
    {{Workspace::EmptyTemplate, Workspace::QualitativeTemplate},
     &StoredLinks::unusedBlanksSound,
     &StoredLinks::dropUnusedBlanks},
    {{Workspace::EmptyTemplate, Workspace::QualitativeTemplate},
     &StoredLinks::unusedStandardsSound,
     &StoredLinks::dropUnusedStandards},
    {{Workspace::QuantitativeTemplate}, &StoredLinks::standardsSound, &StoredLinks::mendStandards},
    {{Workspace::QuantitativeTemplate}, &StoredLinks::blanksSound, &StoredLinks::mendBlanks},
    {{}, &StoredLinks::standardsRowsSound, &StoredLinks::mendStandardsRows},
    {{Workspace::QualitativeTemplate},
     &StoredLinks::boundClassesSound,
     &StoredLinks::leaveOutBoundsWithoutClass},
    {{}, &StoredLinks::displaysSound, &StoredLinks::mendDisplays},
};

QList<QSharedPointer<DataModel>> StoredLinks::tables() const
{
    return workspace.dataModels()->models();
}

bool StoredLinks::inWorkspace(const QSharedPointer<DataModel>& table) const
{
    return table && tables().contains(table);
}

bool StoredLinks::walk()
{
    bool mended = false;
    for (const Link& link : Links) {
        if ((link.kinds.isEmpty() || link.kinds.contains(kind)) && !(this->*link.sound)()) {
            (this->*link.mend)();
            mended = true;
        }
    }
    return mended;
}

// The program keeps one plate per workspace. A read that gave more, none of them the one the
// stored curve names, keeps the first: the plate every item bound to.
bool StoredLinks::platesSound() const
{
    const auto plates = workspace.plates();
    return d.platesLeftOut.isEmpty() && (!plates || plates->plates().size() <= 1);
}

void StoredLinks::leaveOutPlates()
{
    if (const auto plates = workspace.plates()) {
        const auto all = plates->plates();
        for (int i = 1; i < all.size(); ++i) {
            d.platesLeftOut << all.at(i);
            plates->remove(all.at(i));
        }
    }
    for (const auto& plate : qAsConst(d.platesLeftOut)) {
        context.reportDamage(uuidOf(plate.data()), q, QStringLiteral("plate"),
                             "a plate beside the one the evaluation uses");
    }
    d.platesLeftOut.clear();
}

// The tables of every assay type hold their evaluation's own curve and classification.
bool StoredLinks::tablesCurveSound() const
{
    return d.standardsTable->standardCurve() == d.standardCurve &&
           d.samplesTable->standardCurve() == d.standardCurve &&
           d.qualitativeLabelsTable->standardCurve() == d.standardCurve;
}

void StoredLinks::giveTablesTheCurve()
{
    for (const auto& [table, curve] :
         {std::make_pair(static_cast<Serializeable*>(d.standardsTable.data()),
                         d.standardsTable->standardCurve()),
          std::make_pair(static_cast<Serializeable*>(d.samplesTable.data()), d.samplesTable->standardCurve()),
          std::make_pair(static_cast<Serializeable*>(d.qualitativeLabelsTable.data()),
                         d.qualitativeLabelsTable->standardCurve())}) {
        if (curve != d.standardCurve) {
            context.reportDamage(uuidOf(curve.data()), *table, QStringLiteral("standard_curve"),
                                 "no curve of its evaluation", "is replaced by the evaluation's curve");
        }
    }
    d.giveCurveToTables();
}

bool StoredLinks::tablesClassificationSound() const
{
    return d.qualitativeLabelsTable->classification() == d.classification &&
           d.qualitativeSamplesTable->classification() == d.classification;
}

void StoredLinks::giveTablesTheClassification()
{
    for (const auto& table : {static_cast<QualitativeTableModel*>(d.qualitativeLabelsTable.data()),
                              static_cast<QualitativeTableModel*>(d.qualitativeSamplesTable.data())}) {
        if (table->classification() != d.classification) {
            context.reportDamage(uuidOf(table->classification().data()), *table,
                                 QStringLiteral("classification"), "no classification of its evaluation",
                                 "is replaced by the evaluation's classification");
        }
    }
    d.giveClassificationToTables();
}

// The samples: one table of them, shown by the samples table wherever the type shows it. A link
// to another table is given the workspace's samples table, or a new one as a new assay gets.
bool StoredLinks::samplesSound() const
{
    return inWorkspace(d.samplesModel) && d.samplesModel->type() == DataModel::Unknown;
}

void StoredLinks::mendSamples()
{
    const auto replacement = d.workspaceSamples();
    context.reportDamage(
        uuidOf(d.samplesModel.data()), q, QStringLiteral("sample_model"), "no samples table of the workspace",
        replacement ? "is replaced by the workspace's samples" : "is replaced by a new table");
    d.useSamplesModel(replacement ? replacement : d.newSamplesModel());
}

bool StoredLinks::samplesTableSound() const
{
    const auto source = kind == Workspace::QualitativeTemplate ? QSharedPointer<DataModel>() : d.samplesModel;
    return d.samplesTable->sampleDataModel() == source;
}

void StoredLinks::mendSamplesTable()
{
    context.reportDamage(uuidOf(d.samplesTable->sampleDataModel().data()), *d.samplesTable,
                         QStringLiteral("sample_model"), "not the evaluation's samples",
                         "is replaced by them");
    d.setSamplesTableSource(kind == Workspace::QualitativeTemplate ? QSharedPointer<DataModel>()
                                                                   : d.samplesModel);
}

// The curve of an assay type without one keeps no link to a table that is no plate blank now:
// its role was named above, and the curve's reader would name the link at every opening.
bool StoredLinks::unusedBlanksSound() const
{
    const auto blanks = d.standardCurve->blanksModel();
    return !blanks || blanks->labelRole() == DataRoles::PlateBlankLabelRole;
}

void StoredLinks::dropUnusedBlanks()
{
    d.standardCurve->setBlanksModel({});
}

// Nor does it keep one to standards that are none: the program links none there, and the curve
// would be fitted to the wells of a control or of the samples.
bool StoredLinks::unusedStandardsSound() const
{
    const auto standards = d.standardCurve->standardsModel();
    return !standards || (inWorkspace(standards) && standards->type() == DataModel::Known);
}

void StoredLinks::dropUnusedStandards()
{
    context.reportDamage(uuidOf(d.standardCurve->standardsModel().data()), *d.standardCurve,
                         QStringLiteral("standards_model"), "no standards table of the workspace");
    d.standardCurve->setStandardsModel({});
    d.standardsTable->setRowCountProvider({});
}

// The curve's tables, where a quantitative assay uses them: the standards when the curve is
// fitted to them, and always the plate blank. A link that is left out is given the workspace's
// own table where there is one (or, for the plate blank, a new one, as a new assay gets).
bool StoredLinks::standardsSound() const
{
    const auto standards = d.standardCurve->standardsModel();
    return d.standardCurve->parameterSource() != StandardCurve::FittedFromStandards ||
           (inWorkspace(standards) && standards->type() == DataModel::Known);
}

void StoredLinks::mendStandards()
{
    const auto tables = this->tables();
    const auto known =
        std::find_if(tables.cbegin(), tables.cend(), [](const QSharedPointer<DataModel>& table) {
            return table->type() == DataModel::Known;
        });
    const auto replacement = known != tables.cend() ? *known : QSharedPointer<DataModel>();
    context.reportDamage(uuidOf(d.standardCurve->standardsModel().data()), *d.standardCurve,
                         QStringLiteral("standards_model"), "no standards table of the workspace",
                         replacement ? "is replaced by the workspace's standards" : "is left out");
    d.standardCurve->setStandardsModel(replacement);
    d.standardsTable->setRowCountProvider(replacement);
}

bool StoredLinks::blanksSound() const
{
    const auto blanks = d.standardCurve->blanksModel();
    return inWorkspace(blanks) && blanks->type() == DataModel::Label &&
           blanks->labelRole() == DataRoles::PlateBlankLabelRole;
}

void StoredLinks::mendBlanks()
{
    context.reportDamage(uuidOf(d.standardCurve->blanksModel().data()), *d.standardCurve,
                         QStringLiteral("blanks_model"), "no plate blank of the workspace",
                         "is replaced by the workspace's plate blank");
    const auto replacement = keeperOf(DataRoles::PlateBlankLabelRole);
    d.standardCurve->setBlanksModel(replacement ? replacement
                                                : q.createControl(DataRoles::PlateBlankLabelRole));
}

// The standards table has a row per standard of the curve: its rows follow the curve's standards.
bool StoredLinks::standardsRowsSound() const
{
    return d.standardsTable->rowCountProvider() == d.standardCurve->standardsModel();
}

void StoredLinks::mendStandardsRows()
{
    context.reportDamage(uuidOf(d.standardsTable->rowCountProvider().data()), *d.standardsTable,
                         QStringLiteral("rowCountProvider"), "not the curve's standards",
                         "is replaced by them");
    if (const auto standards = d.standardCurve->standardsModel()) {
        d.standardsTable->setRowCountProvider(standards);
    } else {
        d.standardsTable->setRowCount(0);
    }
}

// Each bound of a classification names its class once the classification has labels to give
// it: the program gives every new bound one, and the editor keeps it. Which class a bound
// without one divided off is unknown, so the bound is left out and its values fall to the class
// next to it, rather than be shown under a class the user never chose.
bool StoredLinks::boundClassesSound() const
{
    if (d.classification->boundLabels()->rowCount() < 2) {
        return true;
    }
    for (int row = 0; row < d.classification->rowCount(); ++row) {
        if (!d.classification->index(row).data(Classification::LabelDataRole).value<LabelData*>()) {
            return false;
        }
    }
    return true;
}

void StoredLinks::leaveOutBoundsWithoutClass()
{
    for (int row = d.classification->rowCount() - 1; row >= 0; --row) {
        if (!d.classification->index(row).data(Classification::LabelDataRole).value<LabelData*>()) {
            context.reportDamage(QJsonValue(QUuid().toString()), *d.classification,
                                 QStringLiteral("labeldata"), "no class of its bound");
            d.classification->removeRow(row);
        }
    }
}

// The result tables the type shows, each by one display.
QList<QSharedPointer<CompoundTableModel>> StoredLinks::shownTables() const
{
    if (kind == Workspace::QuantitativeTemplate) {
        return {d.standardsTable, d.qualitativeLabelsTable, d.samplesTable};
    }
    if (kind == Workspace::QualitativeTemplate) {
        return {d.qualitativeLabelsTable, d.qualitativeSamplesTable};
    }
    return {d.qualitativeLabelsTable, d.samplesTable};
}

bool StoredLinks::displaysSound() const
{
    const auto shown = shownTables();
    QList<QSharedPointer<CompoundTableModel>> displayed;
    for (const auto& display : workspace.items<TabularDisplay>()) {
        const auto table = display->model();
        if (!shown.contains(table) || displayed.contains(table)) {
            return false;
        }
        displayed << table;
    }
    return displayed.size() == shown.size();
}

void StoredLinks::mendDisplays()
{
    const auto shown = shownTables();
    QList<QSharedPointer<CompoundTableModel>> displayed;
    for (const auto& display : workspace.items<TabularDisplay>()) {
        const auto table = display->model();
        if (shown.contains(table) && !displayed.contains(table)) {
            displayed << table;
        }
    }
    // A display of no result table of the type, or of one shown already, shows in its place a
    // table that has none, as the program orders them; else it is left out.
    QList<QSharedPointer<CompoundTableModel>> without;
    for (const auto& table : shown) {
        if (!displayed.contains(table)) {
            without << table;
        }
    }
    displayed.clear();
    for (const auto& display : workspace.items<TabularDisplay>()) {
        const auto table = display->model();
        if (shown.contains(table) && !displayed.contains(table)) {
            displayed << table;
            continue;
        }
        context.reportDamage(uuidOf(table.data()), *display, QStringLiteral("model"),
                             "no result table of the assay type, or one shown already",
                             without.isEmpty() ? "is left out" : "is a table without its display");
        if (without.isEmpty()) {
            workspace.removeItem(display);
        } else {
            display->setModel(without.takeFirst());
        }
    }
    for (const auto& table : qAsConst(without)) {
        context.reportDamage(uuidOf(table.data()), q, QStringLiteral("items"),
                             "a result table without its display", "is shown again");
        d.appendDisplay(table);
    }
}
