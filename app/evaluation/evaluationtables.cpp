// The assay type's tables: control tables, table displays, the default
// classification, the B0 mean, the plate set-up's dilution switch and the
// classification plot's points read from the tables.

#include "appcatalogues.h"
#include "curves/standardcurve.h"
#include "curves/standardstablemodel.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/labeldata.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "data/readings.h"
#include "evaluation/classification.h"
#include "evaluation/classificationlabels.h"
#include "evaluation/classificationplotdata.h"
#include "evaluation/evaluation_p.h"
#include "serialization/factories.h"
#include "tables/controlsfiltermodel.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/qualitativesamplestablemodel.h"
#include "tables/samplestablemodel.h"
#include "translation.h"
#include "workflows/platecollection.h"
#include "workflows/tabulardisplay.h"

#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include <cmath>
#include <limits>

namespace {

// One row per control role. It holds the short name, the translation ids with their fallback
// texts, and the background colour. controlShortName, controlRoleOf, createControl and
// retranslateControls all read it. Each role and each short name appears once, so a lookup's first
// match is the only one.
struct ControlKind
{
    DataRoles::LabelRole role;
    const char* shortName;
    const char* nameId;
    const char* name;
    const char* descriptionId;
    const char* description;
    const char* color;
};

// clang-format off
const ControlKind Controls[] = {
    {DataRoles::PlateBlankLabelRole, "BLK", "well-label-blank-long", "Blank",
     "data-table-description-blank",
     "Assign blanks. Their mean value will be subtracted from all other readings.", "#78c90d"},
    {DataRoles::S0LabelRole, "S0", "well-label-s0-control-long", "S0",
     "data-table-description-s0-control",
     "S0 is a negative control that contains zero standard (or any other form of analyte, e.g. sample), but all "
     "other components for a successful color reaction are being added.", "#c1e898"},
    {DataRoles::NSBControlLabelRole, "NSB", "well-label-nsb-control-long", "NSB",
     "data-table-description-nsb-control",
     "Non-Specific Binding (NSB) is used to determine the background occurring due to unspecific binding of the "
     "conjugated enzyme.", "#c1e898"},
    {DataRoles::B0LabelRole, "B0", "well-label-b0-control-long", "B0",
     "data-table-description-b0-control",
     "B0 is a specific denomination of zero standard controls in competitive ELISAs.", "#c1e898"},
    {DataRoles::TAControlLabelRole, "TA", "well-label-ta-control-long", "TA",
     "data-table-description-ta-control",
     "Total Activity (TA) Controls serve to ensure enzymatic activity of the enzyme-conjugated antibody, biotin "
     "or analyte.", "#c1e898"},
    {DataRoles::CutOffControlLabelRole, "CUT", "well-label-cutoff-control-long", "CUT",
     "data-table-description-cutoff-control", "Assign cut-off controls.", "#fcd766"},
    {DataRoles::PositiveControlLabelRole, "POS", "well-label-positive-control-long", "POS",
     "data-table-description-positive-control", "Assign positive controls.", "#ff4d56"},
    {DataRoles::NegativeControlLabelRole, "NEG", "well-label-negative-control-long", "NEG",
     "data-table-description-neg-control", "Assign negative controls.", "#c4d69b"},
};
// clang-format on

const ControlKind* controlKind(DataRoles::LabelRole role)
{
    // A linear search. A role not in Controls gives null, and createControl then makes a table
    // with empty names and an invalid colour.
    for (const auto& kind : Controls) {
        if (kind.role == role) {
            return &kind;
        }
    }
    return nullptr;
}

// rebuildTables and retranslateControls share this one text, so a language change renames the
// standards table consistently.
QString standardsName()
{
    return translatedText("evaluation-standard-Assignment", "Standard");
}

struct DefaultLabel
{
    const char* id;
    const char* text;
    const char* color;
};

// The order matters. applyDefaultClassification binds its two classification rows to indices 0 and
// 2 (Positive and Negative), and leaves Intermediate as a label with no row.
const DefaultLabel DefaultLabels[] = {
    {"qualitative-result-positive", "Positive", "#ff4d56"},
    {"qualitative-result-intermediate", "Intermediate", "#fcd766"},
    {"qualitative-result-negative", "Negative", "#c4d69b"},
};

} // namespace

// Example: NegativeControlLabelRole gives "NEG". A role without a row gives an empty string.
QString EvaluationPrivate::controlShortName(DataRoles::LabelRole role)
{
    const ControlKind* kind = controlKind(role);
    return kind ? QString::fromLatin1(kind->shortName) : QString();
}

// The inverse lookup. It is case-sensitive, so "cut" gives nullopt while "CUT" gives
// CutOffControlLabelRole.
std::optional<DataRoles::LabelRole> EvaluationPrivate::controlRoleOf(const QString& shortName)
{
    for (const auto& kind : Controls) {
        if (shortName == QLatin1String(kind.shortName)) {
            return kind.role;
        }
    }
    return std::nullopt;
}

QSharedPointer<QSortFilterProxyModel> EvaluationPrivate::makeControlsFilter()
{
    return QSharedPointer<ControlsFilterModel>::create();
}

void EvaluationPrivate::giveCurveToTables()
{
    standardsTable->setStandardCurve(standardCurve);
    samplesTable->setStandardCurve(standardCurve);
    qualitativeLabelsTable->setStandardCurve(standardCurve);
}

// Only the two qualitative tables are bound here. A null plate or collection is passed on as it
// is.
void EvaluationPrivate::bindTablesToWorkspace()
{
    const auto plate = q->plate();
    const auto tables = dataModels();
    for (QualitativeTableModel* table :
         {static_cast<QualitativeTableModel*>(qualitativeLabelsTable.data()),
          static_cast<QualitativeTableModel*>(qualitativeSamplesTable.data())}) {
        table->setPlate(plate);
        table->setDataCollectionModel(tables);
    }
}

void EvaluationPrivate::giveClassificationToTables()
{
    qualitativeSamplesTable->setClassification(classification);
    qualitativeLabelsTable->setClassification(classification);
}

void EvaluationPrivate::setSamplesTableSource(QSharedPointer<DataModel> model)
{
    samplesTable->setSampleDataModel(std::move(model));
}

QSharedPointer<DataModel> Evaluation::blanksModel() const
{
    if (d->evaluationTemplate == Workspace::QuantitativeTemplate) {
        return d->standardCurve->blanksModel();
    }
    if (d->evaluationTemplate == Workspace::QualitativeTemplate) {
        return d->qualitativeLabelsTable->blanksModel();
    }
    return {};
}

// The same-value guard skips the signals and the rebuild. A rebuild clears every table of the
// workspace except the samples table.
void Evaluation::setTemplate(Workspace::EvaluationTemplate evaluationTemplate)
{
    if (evaluationTemplate == d->evaluationTemplate) {
        return;
    }
    d->changeTemplate(evaluationTemplate);
}

// rebuildTables runs before recalculateResultData, so the curve or classification refresh sees the
// new tables. The dilution switch follows the new template.
void EvaluationPrivate::changeTemplate(Workspace::EvaluationTemplate value)
{
    evaluationTemplate = value;
    emit q->evaluationTemplateChanged(value);
    emit q->visibilityChanged();
    q->rebuildTables();
    q->updateUseDilution();
    q->markSetupViewDirty();
    recalculateResultData();
}

// Removes every TabularDisplay in the workspace, not only those this item appended. Both callers,
// rebuildTables and restructureVersion1, check that the workspace exists first.
void EvaluationPrivate::removeDisplays()
{
    const auto workspace = q->workspace();
    for (const auto& display : workspace->items<TabularDisplay>()) {
        workspace->removeItem(display);
    }
}

void EvaluationPrivate::appendDisplay(QSharedPointer<CompoundTableModel> table)
{
    // A display that cannot be made (its type unregistered) is logged by the
    // workspace; the table then simply has no display.
    if (const auto display = appendWorkspaceItem<TabularDisplay>(q->workspace())) {
        display->setModel(std::move(table));
    }
}

// Tears down the previous assay and then builds the tables and displays of the current template.
// Plate assignments are cleared for every table except the samples table, so sample wells survive
// a change of assay type. The three change signals are emitted after the new tables are in place.
void Evaluation::rebuildTables()
{
    const auto workspace = this->workspace();
    if (!workspace) {
        return;
    }
    const auto tables = workspace->dataModels();
    d->removeDisplays();
    d->standardCurve->setStandardsModel({});
    d->standardCurve->setBlanksModel({});
    d->standardsTable->setRowCount(0);
    d->samplesTable->setRowCount(0);
    d->setSamplesTableSource({});
    if (const auto plate = this->plate()) {
        const auto layout = plate->layout();
        for (const auto& table : tables->models()) {
            if (table != d->samplesModel) {
                layout->clear(table);
            }
        }
    }
    // This also removes the samples table from the collection, which is why every branch appends
    // it again.
    tables->clear();

    switch (d->evaluationTemplate) {
    case Workspace::QualitativeTemplate:
        for (auto role : {DataRoles::PositiveControlLabelRole, DataRoles::NegativeControlLabelRole,
                          DataRoles::CutOffControlLabelRole, DataRoles::NSBControlLabelRole,
                          DataRoles::TAControlLabelRole, DataRoles::PlateBlankLabelRole}) {
            createControl(role);
        }
        addTable(d->samplesModel);
        d->qualitativeLabelsTable->setExtraColumnsVisible(CompoundTableModel::QualitativeEvaluation);
        d->appendDisplay(d->qualitativeLabelsTable);
        d->appendDisplay(d->qualitativeSamplesTable);
        break;
    case Workspace::QuantitativeTemplate: {
        QSharedPointer<DataModel> standards;
        // With manually entered parameters no standards table is made. The curve and the row-count
        // provider then get a null table.
        if (d->standardCurve->parameterSource() == StandardCurve::FittedFromStandards) {
            standards = addTable(DataModel::Known, standardsName(), QColor(QStringLiteral("#ff4d56")));
            // A new standards table starts with one row.
            standards->appendOneRow();
        }
        addTable(d->samplesModel);
        d->setSamplesTableSource(d->samplesModel);
        d->samplesTable->setExtraColumnsVisible(CompoundTableModel::QuantitativeEvaluation);
        d->standardCurve->setStandardsModel(standards);
        d->standardsTable->setRowCountProvider(standards);
        for (auto role : {DataRoles::S0LabelRole, DataRoles::NSBControlLabelRole, DataRoles::B0LabelRole,
                          DataRoles::TAControlLabelRole}) {
            createControl(role);
        }
        // The returned blank control also serves as the curve's blanks model.
        d->standardCurve->setBlanksModel(createControl(DataRoles::PlateBlankLabelRole));
        d->appendDisplay(d->standardsTable);
        d->qualitativeLabelsTable->setExtraColumnsVisible(CompoundTableModel::QuantitativeEvaluation);
        d->appendDisplay(d->qualitativeLabelsTable);
        d->appendDisplay(d->samplesTable);
        break;
    }
    // The empty and invalid templates keep only the samples table and two displays, with no
    // evaluation columns.
    default:
        addTable(d->samplesModel);
        d->qualitativeLabelsTable->setExtraColumnsVisible(CompoundTableModel::NoEvaluation);
        d->appendDisplay(d->qualitativeLabelsTable);
        d->samplesTable->setExtraColumnsVisible(CompoundTableModel::NoEvaluation);
        d->setSamplesTableSource(d->samplesModel);
        d->appendDisplay(d->samplesTable);
        break;
    }
    emit samplesTableModelChanged();
    emit standardsTableModelChanged();
    emit samplesModelChanged();
}

// An unknown role still gets a table with empty names and an invalid colour. The table is added to
// the collection and returned.
QSharedPointer<DataModel> Evaluation::createControl(DataRoles::LabelRole role)
{
    const ControlKind* kind = controlKind(role);
    const auto table =
        DataModel::createLabel(kind ? QString::fromLatin1(kind->shortName) : QString(),
                               kind ? translatedText(kind->nameId, kind->name) : QString(), role);
    table->setDescription(kind ? translatedText(kind->descriptionId, kind->description) : QString());
    table->setBackground(kind ? QColor(QString::fromLatin1(kind->color)) : QColor());
    addTable(table);
    return table;
}

// When the item has no collection, the table is still made and returned, but it belongs to no
// collection.
QSharedPointer<DataModel> Evaluation::addTable(DataModel::ModelType type, const QString& name,
                                               const QColor& background)
{
    const auto table = new_shared<DataModel>(type);
    table->setName(name);
    table->setBackground(background);
    addTable(table);
    return table;
}

void Evaluation::addTable(QSharedPointer<DataModel> model)
{
    if (const auto tables = d->dataModels()) {
        tables->append(std::move(model));
    }
}

// Clears the classification and its labels, then adds Positive, Intermediate and Negative with
// their translated texts and colours. Each label's usage count is raised once. Two classification
// rows are made and bound to the labels at indices 0 and 2.
void Evaluation::applyDefaultClassification()
{
    const auto labels = d->classification->boundLabels();
    d->classification->clear();
    labels->clearLabels();
    for (int row = 0; row < 3; ++row) {
        labels->addRow(row);
    }
    for (int row = 0; row < 3; ++row) {
        const DefaultLabel& label = DefaultLabels[row];
        const QModelIndex index = labels->index(row);
        labels->setData(index, translatedText(label.id, label.text), ClassificationLabels::LabelRole);
        labels->setData(index, QColor(QString::fromLatin1(label.color)), ClassificationLabels::ColorRole);
        labels->labelAt(row)->incrementUsageCount();
    }
    d->classification->addRow(0);
    d->classification->addRow(1);
    d->classification->setData(d->classification->index(0), QVariant::fromValue(labels->labelAt(0).data()),
                               Classification::LabelDataRole);
    d->classification->setData(d->classification->index(1), QVariant::fromValue(labels->labelAt(2).data()),
                               Classification::LabelDataRole);
}

// The value starts as NaN and stays so without a plate, without a B0 table, or when no B0 well has
// a reading. The signal is emitted on every call, even when the value is unchanged.
void Evaluation::updateB0()
{
    d->b0MeasuredQuantity = std::numeric_limits<double>::quiet_NaN();
    const auto plate = this->plate();
    const auto tables = d->dataModels();
    const auto b0 = tables ? tables->oneLabelByRole(DataRoles::B0LabelRole) : QSharedPointer<DataModel>();
    if (plate && b0) {
        const auto layout = plate->layout();
        // A well without a reading (not measured yet, or unread) does not pull the mean
        // towards 0; with none left there is no B0 value.
        const auto mean =
            meanReading(*layout->model(), layout->assignedIndices(b0, -1), DataRoles::MeasuredQuantityRole);
        if (mean) {
            d->b0MeasuredQuantity = *mean;
        }
    }
    emit b0MeasuredQuantityChanged(d->b0MeasuredQuantity);
}

// Dilution is used for every template except qualitative. A workspace without a PlateCollection is
// left as it is.
void Evaluation::updateUseDilution()
{
    const auto workspace = this->workspace();
    if (const auto plates =
            workspace ? workspace->item<PlateCollection>() : QSharedPointer<PlateCollection>()) {
        plates->setUseDilution(d->evaluationTemplate != Workspace::QualitativeTemplate);
    }
}

// Sets each control's name and description, and the standards table's name, in the current
// language.
void Evaluation::retranslateControls()
{
    if (const auto standards = d->standardCurve->standardsModel()) {
        standards->setName(standardsName());
    }
    const auto tables = d->dataModels();
    if (!tables) {
        return;
    }
    for (const auto& kind : Controls) {
        if (const auto table = tables->oneLabelByRole(kind.role)) {
            table->setName(translatedText(kind.nameId, kind.name));
            table->setDescription(translatedText(kind.descriptionId, kind.description));
        }
    } // The samples' name and a custom label's "Label N" as the program gave them under the
    // language of an earlier start follow this one; a name the user typed stays.
    if (d->samplesModel && AppCatalogues::textInEveryLanguage("evaluation-sample-assignment", "Sample")
                               .contains(d->samplesModel->name())) {
        d->samplesModel->setName(translatedText("evaluation-sample-assignment", "Sample"));
    }
    const QStringList labelNames =
        AppCatalogues::textInEveryLanguage("custom-label-default-name", "Label %1");
    for (const auto& table : tables->models()) {
        if (!table || table->labelRole() != DataRoles::UserLabelRole) {
            continue;
        }
        for (const QString& given : labelNames) {
            // A translation without exactly one %1 is skipped. "Label %1" splits into "Label " and
            // "", giving the pattern ^Label (\d+)$. So "Label 3" becomes the current language's
            // text with 3 filled in.
            const QStringList around = given.split(QStringLiteral("%1"));
            if (around.size() != 2) {
                continue;
            }
            const QRegularExpression pattern(QLatin1Char('^') + QRegularExpression::escape(around.at(0)) +
                                             QStringLiteral("(\\d+)") +
                                             QRegularExpression::escape(around.at(1)) + QLatin1Char('$'));
            const QRegularExpressionMatch match = pattern.match(table->name());
            if (match.hasMatch()) {
                table->setName(
                    translatedText("custom-label-default-name", "Label %1").arg(match.captured(1)));
                // The first language that matches decides the name; later ones are not tried.
                break;
            }
        }
    }
}

QVariantList Evaluation::classificationPlotSamples() const
{
    return ClassificationPlotData::samples(d->qualitativeSamplesTable.data());
}

QVariantList Evaluation::classificationPlotControls() const
{
    return ClassificationPlotData::controls(d->qualitativeLabelsTable.data());
}

// Gives an empty list when there is no plate or no layout.
QStringList Evaluation::classificationFailingWells() const
{
    const auto plate = this->plate();
    const auto layout = plate ? plate->layout() : nullptr;
    return layout ? ClassificationPlotData::failingWells(*layout) : QStringList();
}
