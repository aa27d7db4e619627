/*
 * Implements the evaluation item and its private part. The constructor creates the standard curve,
 * classification, four result tables and visibility options and routes their signals either to a
 * recalculation or to one of two kinds of dirtiness: markSetupViewDirty for changes of the set-up,
 * markDirty for changes of results only. initialize then binds these objects to the workspace's
 * first plate and its data collection, picks or creates the samples table and computes B0 once.
 * settleData forces fits on the calling thread and isSettled tells whether a curve fit is still
 * pending; the remaining methods hand out shared or raw pointers for C++ and QML.
 */
#include "evaluation/evaluation.h"

#include "curves/curvefitter.h"
#include "curves/standardcurve.h"
#include "curves/standardstablemodel.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/classification.h"
#include "evaluation/evaluation_p.h"
#include "evaluation/evaluationvisibility.h"
#include "serialization/factories.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/qualitativesamplestablemodel.h"
#include "tables/samplestablemodel.h"
#include "translation.h"
#include "workflows/tabulardisplay.h"
#include "workspace/workspaceitemmodel.h"

#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Roles of a sample whose change alters what the setup view shows.
const QVector<int> SampleSetupRoles{DataRoles::ShortNameRole,          DataRoles::LongNameRole,
                                    DataRoles::KnownConcentrationRole, DataRoles::AssignedRole,
                                    DataRoles::DilutionFactorRole,     DataRoles::ClassificationInputRole,
                                    DataRoles::ClassificationTextRole, DataRoles::ClassificationColorRole,
                                    DataRoles::LabelRoleRole};

// True only for a change that reports the highlight role alone; an empty role list, which means
// any role may have changed, does not count.
bool onlyHighlight(const QVector<int>& roles)
{
    return roles.size() == 1 && roles.first() == DataRoles::HighlightedRole;
}
} // namespace

// Starts with no usable curve function and a NaN B0 until a fit and updateB0 provide values.
EvaluationPrivate::EvaluationPrivate(Evaluation* q)
    : q(q)
    , standardCurve(new_shared<StandardCurve>())
    , standardsTable(new_shared<StandardsTableModel>())
    , samplesTable(new_shared<SamplesTableModel>())
    , qualitativeLabelsTable(new_shared<QualitativeLabelsTableModel>())
    , qualitativeSamplesTable(new_shared<QualitativeSamplesTableModel>())
    , curveFunction(CurveFitter::nullfunc)
    , classification(new_shared<Classification>())
    , b0MeasuredQuantity(std::numeric_limits<double>::quiet_NaN())
    , visibility(new_shared<EvaluationVisibility>())
{
}

Evaluation::Evaluation()
    : d(new EvaluationPrivate(this))
{
    // Kept in C++ ownership so the QML engine never deletes the filter it receives through the
    // controls property.
    d->controlsFilter = EvaluationPrivate::makeControlsFilter();
    QQmlEngine::setObjectOwnership(d->controlsFilter.data(), QQmlEngine::CppOwnership);
    d->standardsTable->setStandardCurve(d->standardCurve);
    // The tables are given the curve before any signal is connected, so they never run without
    // one.
    d->giveCurveToTables();

    const StandardCurve* curve = d->standardCurve.data();
    connect(curve, &StandardCurve::standardCurveFunctionChanged, this, [this] { d->updateStandardCurve(); });
    connect(curve, &StandardCurve::staleChanged, this, [this] { d->recalculateResultData(); });
    // A curve that is already stale announces a further change of its data
    // only here; without this a curve never shown in a view would not refit.
    connect(curve, &StandardCurve::sourceDataChanged, this, [this] { d->recalculateResultData(); });
    connect(curve, &StandardCurve::fittingModeChanged, this, &AbstractWorkspaceItem::markSetupViewDirty);
    connect(curve, &StandardCurve::parameterSourceChanged, this, [this] {
        markSetupViewDirty();
        rebuildTables();
    });
    connect(curve, &StandardCurve::standardsModelChanged, this, [this] { d->watchStandardsModel(); });
    // Activating the item refreshes whichever result object the current template uses.
    connect(this, &AbstractWorkspaceItem::activeChanged, this, [this] { d->recalculateResultData(); });
    const Classification* classes = d->classification.data();
    connect(classes, &Classification::formulaeChanged, this, &AbstractWorkspaceItem::markSetupViewDirty);
    connect(classes, &Classification::limitModeChanged, this, &AbstractWorkspaceItem::markSetupViewDirty);
    // The bounds' values are worked out from the controls' readings at every
    // evaluation: a result, not a change of the set-up, which would abort the
    // readout that delivered them (in automatic mode, before the next plate).
    connect(classes, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                // Only when every reported role is a computed bound is the change a result; an
                // empty list or any other role is treated as a change of the set-up.
                const bool computed =
                    !roles.isEmpty() && std::all_of(roles.cbegin(), roles.cend(), [](int role) {
                        return role == Classification::UpperBoundValueRole ||
                               role == Classification::LowerBoundValueRole;
                    });
                if (computed) {
                    markDirty();
                } else {
                    markSetupViewDirty();
                }
            });
    connect(classes, &Classification::staleChanged, this, [this] { d->recalculateResultData(); });
    connect(classes, &Classification::tentativeChanged, this, [this] { d->recalculateResultData(); });

    d->giveClassificationToTables();
    // Single shot with a short interval: a burst of %B0 changes restarts the timer and yields one
    // updateB0 about 10 ms after the last of them.
    d->b0Timer.setSingleShot(true);
    d->b0Timer.setInterval(10);
    connect(&d->b0Timer, &QTimer::timeout, this, &Evaluation::updateB0);
    d->connectToVisibilityObject();
    // Runs last, after every connection above exists, so the default classification reaches the
    // tables through them.
    applyDefaultClassification();
}

Evaluation::~Evaluation()
{
    // The private part is owned solely by this object.
    delete d;
}

void Evaluation::registerTypes()
{
    qmlRegisterUncreatableType<Evaluation>("Zelvat.Infrastructure", 1, 0, "Evaluation",
                                           QStringLiteral("Can only be created by a workspace."));
    // Links the current type names with the older ones so documents stored under either still
    // load.
    Serializeable::registerAlias(QStringLiteral("com.zelvat.ostrel.Evaluation"),
                                 QStringLiteral("com.zelvat.ostrel.Oramix96Evaluation"));
    Serializeable::registerAlias(QStringLiteral("com.zelvat.ostrel.EvaluationVisibility"),
                                 QStringLiteral("com.zelvat.ostrel.Oramix96EvaluationVisibility"));
}

QString Evaluation::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Evaluation");
}

int Evaluation::version() const
{
    return 5;
}

// Null while the item has no workspace.
QSharedPointer<DataCollectionModel> EvaluationPrivate::dataModels() const
{
    const auto workspace = q->workspace();
    return workspace ? workspace->dataModels() : QSharedPointer<DataCollectionModel>();
}

void Evaluation::initialize(QSharedPointer<Workspace> workspace)
{
    // Without a workspace only the base class is initialised; nothing below is bound.
    AbstractWorkspaceItem::initialize(workspace);
    if (!workspace) {
        return;
    }
    d->keepStoredPlate(*workspace);
    const auto plate = this->plate();
    const auto tables = workspace->dataModels();
    if (plate) {
        const auto reduction = plate->dataReduction();
        reduction->setSource(tables);
        // Toggling a reduction step changes the set-up, not just the results.
        for (auto* step : reduction->steps()) {
            connect(step, &DataReductionStep::enabledChanged, this,
                    &AbstractWorkspaceItem::markSetupViewDirty);
        }
        // Only a change that may touch %B0 (or an unspecified one) restarts the B0 timer.
        connect(plate->layout()->model().data(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                    if (roles.isEmpty() || roles.contains(DataRoles::PercentB0Role)) {
                        d->b0Timer.start();
                    }
                });
    }
    // Invalidated so the filter re-evaluates its rows against the new source at once.
    d->controlsFilter->setSourceModel(tables.data());
    d->controlsFilter->invalidate();
    d->standardCurve->setPlate(plate);
    d->classification->setPlate(plate);
    d->classification->setDataCollectionModel(tables);
    d->bindTablesToWorkspace();

    d->standardsTable->setTitle(translatedText("evaluation-standards-table", "Standards"));
    d->qualitativeLabelsTable->setTitle(translatedText("evaluation-labels-table", "Controls"));
    const QString samplesTitle = translatedText("evaluation-samples-table", "Samples");
    d->samplesTable->setTitle(samplesTitle);
    d->qualitativeSamplesTable->setTitle(samplesTitle);

    if (!d->samplesModel && d->samplesLinkLost) {
        // A file whose samples link was lost still holds its samples table, with the wells
        // assigned to it: that one is used rather than a new, empty one.
        d->samplesModel = d->workspaceSamples();
    }
    // The flag applies to one initialisation only.
    d->samplesLinkLost = false;
    // Falls back to a fresh one-row samples table when neither a held nor a recovered one exists.
    d->useSamplesModel(d->samplesModel ? d->samplesModel : d->newSamplesModel());
    // A document without a valid template starts as an empty assay.
    if (d->evaluationTemplate == Workspace::InvalidTemplate) {
        d->changeTemplate(Workspace::EmptyTemplate);
    }
    // A change of workflow type resets any chosen assay type to the empty template.
    connect(workspace.data(), &Workspace::workflowTypeChanged, this, [this] {
        if (d->evaluationTemplate != Workspace::EmptyTemplate) {
            d->changeTemplate(Workspace::EmptyTemplate);
        }
    });
    // Queued, so updateUseDilution runs from the event loop once the insertion has completed.
    connect(workspace->itemModel().data(), &QAbstractItemModel::rowsInserted, this,
            &Evaluation::updateUseDilution, Qt::QueuedConnection);
    // Computes B0 now instead of waiting for the first data change.
    updateB0();
}

// Added through addTable, so it joins the workspace's data collection; the one row is where sample
// wells get assigned.
QSharedPointer<DataModel> EvaluationPrivate::newSamplesModel()
{
    const auto table =
        q->addTable(DataModel::Unknown, translatedText("evaluation-sample-assignment", "Sample"),
                    QColor(QStringLiteral("#7f7f7f")));
    table->appendOneRow();
    return table;
}

// The first table of type Unknown in the workspace's collection; null if there is none or no
// workspace.
QSharedPointer<DataModel> EvaluationPrivate::workspaceSamples() const
{
    const auto tables = dataModels();
    for (const auto& table : tables ? tables->models() : QList<QSharedPointer<DataModel>>()) {
        if (table && table->type() == DataModel::Unknown) {
            return table;
        }
    }
    return {};
}

// The previous connection is dropped first, so only the current samples table drives
// reactToSampleChange.
void EvaluationPrivate::useSamplesModel(QSharedPointer<DataModel> model)
{
    QObject::disconnect(samplesConnection);
    samplesModel = std::move(model);
    samplesConnection = QObject::connect(samplesModel.data(), &QAbstractItemModel::dataChanged, q,
                                         [this](const QModelIndex&, const QModelIndex&,
                                                const QVector<int>& roles) { reactToSampleChange(roles); });
}

// Example: a change of KnownConcentrationRole marks the set-up dirty, a change of
// RawMeasuredQuantityRole only the results, and a change of HighlightedRole alone nothing.
void EvaluationPrivate::reactToSampleChange(const QVector<int>& roles)
{
    if (onlyHighlight(roles)) {
        return;
    }
    const bool setup = roles.isEmpty() || std::any_of(roles.cbegin(), roles.cend(), [](int role) {
                           return SampleSetupRoles.contains(role);
                       });
    if (setup) {
        q->markSetupViewDirty();
    } else {
        q->markDirty();
    }
}

// Follows the curve's current standards model; when it has none, no connection is left.
void EvaluationPrivate::watchStandardsModel()
{
    QObject::disconnect(standardsConnection);
    const auto standards = standardCurve->standardsModel();
    if (!standards) {
        return;
    }
    standardsConnection =
        QObject::connect(standards.data(), &QAbstractItemModel::dataChanged, q,
                         [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                             // Any change of a standard except a highlight makes the results
                             // stale.
                             if (!onlyHighlight(roles)) {
                                 q->markDirty();
                             }
                         });
}

// Only the object of the active template refreshes; the empty template refreshes nothing.
void EvaluationPrivate::recalculateResultData()
{
    if (evaluationTemplate == Workspace::QualitativeTemplate) {
        classification->refresh();
    } else if (evaluationTemplate == Workspace::QuantitativeTemplate) {
        standardCurve->refresh();
    }
}

// Caches the curve's function for standardCurveMapConcentration and tells the result view to
// redraw.
void EvaluationPrivate::updateStandardCurve()
{
    curveFunction = standardCurve->standardCurveFunction();
    emit q->standardCurveDataChanged();
}

void Evaluation::settleData()
{
    // Fitted here, on this thread, and published before this returns.
    d->standardCurve->forceRefresh();
    if (d->evaluationTemplate == Workspace::QualitativeTemplate) {
        // The classification is only refreshed for a qualitative assay, while the curve always is.
        d->classification->forceRefresh();
    }
    // The tables refresh their titles and cells on timers; an export right
    // after a readout must not read the titles of the plate as it was before.
    d->standardsTable->update();
    d->samplesTable->update();
    d->qualitativeLabelsTable->update();
    d->qualitativeSamplesTable->update();
}

// Quantitative assays with a fitting method must wait for the fit; every other case is settled at
// once.
bool Evaluation::isSettled() const
{
    // A curve without a model is never fitted; nothing waits for it.
    const bool curveInUse = d->evaluationTemplate == Workspace::QuantitativeTemplate &&
                            d->standardCurve->hasFittingMethod();
    return !curveInUse || !d->standardCurve->isStale();
}

qint64 Evaluation::formulaText(const Formula* except) const
{
    // Zero while no classification exists.
    return d->classification ? d->classification->formulaText(except) : 0;
}

QString Evaluation::delegateSource(ViewMode viewMode) const
{
    switch (viewMode) {
    case SetupView:
        return QStringLiteral("qrc:/app/EvaluationSetup.qml");
    case ResultView:
        return QStringLiteral("qrc:/app/EvaluationResult.qml");
    default:
        return AbstractWorkspaceItem::delegateSource(viewMode);
    }
}

bool Evaluation::delegateVisible(ViewMode viewMode) const
{
    switch (viewMode) {
    case SetupView:
        return true;
    case ResultView:
        // The result view is hidden while no assay type is chosen.
        return d->evaluationTemplate != Workspace::EmptyTemplate;
    default:
        return false;
    }
}

bool Evaluation::delegateEditable(ViewMode viewMode) const
{
    return viewMode == SetupView;
}

QSharedPointer<Plate> Evaluation::plate() const
{
    const auto workspace = this->workspace();
    // Null without a workspace or without a plate collection.
    return workspace && workspace->plates() ? workspace->plates()->first() : QSharedPointer<Plate>();
}

Plate* Evaluation::plate_raw() const
{
    return plate().data();
}

QSharedPointer<StandardCurve> Evaluation::standardCurve() const
{
    return d->standardCurve;
}

StandardCurve* Evaluation::standardCurve_raw() const
{
    return d->standardCurve.data();
}

QSharedPointer<QAbstractItemModel> Evaluation::standardsTableModel() const
{
    return d->standardsTable;
}

QAbstractItemModel* Evaluation::standardsTableModel_raw() const
{
    return d->standardsTable.data();
}

QSharedPointer<QAbstractItemModel> Evaluation::samplesTableModel() const
{
    // Follows the template, so QML must re-read the property when the template changes.
    if (d->evaluationTemplate == Workspace::QualitativeTemplate) {
        return d->qualitativeSamplesTable;
    }
    return d->samplesTable;
}

QAbstractItemModel* Evaluation::samplesTableModel_raw() const
{
    return samplesTableModel().data();
}

QSharedPointer<QAbstractItemModel> Evaluation::controlsTableModel() const
{
    return d->qualitativeLabelsTable;
}

QAbstractItemModel* Evaluation::controlsTableModel_raw() const
{
    return d->qualitativeLabelsTable.data();
}

QSharedPointer<DataModel> Evaluation::samplesModel() const
{
    return d->samplesModel;
}

DataModel* Evaluation::samplesModel_raw() const
{
    return d->samplesModel.data();
}

QSharedPointer<Classification> Evaluation::classification() const
{
    return d->classification;
}

Classification* Evaluation::classification_raw() const
{
    return d->classification.data();
}

QSharedPointer<EvaluationVisibility> Evaluation::visibility() const
{
    return d->visibility;
}

EvaluationVisibility* Evaluation::visibility_raw() const
{
    return d->visibility.data();
}

QSharedPointer<QAbstractItemModel> Evaluation::controls() const
{
    return d->controlsFilter;
}

QAbstractItemModel* Evaluation::controls_raw() const
{
    return d->controlsFilter.data();
}

Workspace::EvaluationTemplate Evaluation::evaluationTemplate() const
{
    return d->evaluationTemplate;
}

double Evaluation::b0MeasuredQuantity() const
{
    return d->b0MeasuredQuantity;
}

QQuickPaintedItem* Evaluation::plotItem() const
{
    return d->plotItem.data();
}

void Evaluation::setPlotItem(QQuickPaintedItem* item)
{
    d->plotItem = item;
}

bool Evaluation::limitExtrapolation() const
{
    return d->limitExtrapolation;
}

double Evaluation::extrapolationFactor() const
{
    return d->extrapolationFactor;
}

void Evaluation::setLimitExtrapolation(bool enable)
{
    // Unchanged values neither emit nor dirty the set-up.
    if (d->limitExtrapolation == enable) {
        return;
    }
    d->limitExtrapolation = enable;
    // Turning the limit off hands the curve an infinite factor, that is no limit; the stored
    // factor is kept for when it is turned on again.
    d->standardCurve->setMaxExtrapolationFactor(enable ? d->extrapolationFactor
                                                       : std::numeric_limits<double>::infinity());
    emit limitExtrapolationChanged(enable);
    markSetupViewDirty();
}

void Evaluation::setExtrapolationFactor(double factor)
{
    // A factor the file would not keep is not taken: the field says why before it gets here.
    if (d->extrapolationFactor == factor || !settingranges::ExtrapolationFactor.contains(factor)) {
        return;
    }
    d->extrapolationFactor = factor;
    // A new factor reaches the curve only while limiting is on.
    if (d->limitExtrapolation) {
        d->standardCurve->setMaxExtrapolationFactor(factor);
    }
    emit extrapolationFactorChanged(factor);
    markSetupViewDirty();
}

double Evaluation::standardCurveMapConcentration(double x) const
{
    // A curve without a fit hands out no callable function: no value then.
    if (!d->curveFunction) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double y = d->curveFunction(x);
    const auto plate = this->plate();
    const DataReductionStep* step = plate ? plate->dataReduction()->step(Plate::BB0ConversionStep) : nullptr;
    // With the B/B0 conversion enabled and available the value is scaled to percent of B0: for
    // example y = 0.5 and B0 = 2 give 25. A NaN B0 yields NaN.
    if (step && step->isEnabled() && step->isAvailable()) {
        return y / d->b0MeasuredQuantity * 100;
    }
    return y;
}

void Evaluation::setVisibility(QSharedPointer<EvaluationVisibility> visibility)
{
    // A null object is ignored; the current options stay in force.
    if (!visibility) {
        return;
    }
    if (d->visibility) {
        const QObject* held = d->visibility.data();
        // Connections from the old options to this item and to each table are cut, so the old
        // object stops steering the tables before the new one is wired.
        held->disconnect(this);
        for (const QObject* table : std::initializer_list<const QObject*>{
                 d->standardsTable.data(), d->samplesTable.data(), d->qualitativeLabelsTable.data(),
                 d->qualitativeSamplesTable.data()}) {
            QObject::disconnect(held, nullptr, table, nullptr);
        }
    }
    d->visibility = std::move(visibility);
    d->connectToVisibilityObject();
    emit visibilityOptionsChanged();
}

void EvaluationPrivate::connectToVisibilityObject()
{
    // The order matters: the first three of these are also the tables that show concentrations.
    const QList<CompoundTableModel*> all{standardsTable.data(), samplesTable.data(),
                                         qualitativeLabelsTable.data(), qualitativeSamplesTable.data()};
    EvaluationVisibility* options = visibility.data();
    for (CompoundTableModel* table : all) {
        // Each table first takes the options' current value, then the two stay in step through
        // connections in both directions.
        table->setMeasuredQuantityCvColumnsVisible(options->measuredQuantityCv());
        QObject::connect(table, &CompoundTableModel::measuredQuantityCvVisibleChanged, options,
                         &EvaluationVisibility::setMeasuredQuantityCv);
        QObject::connect(options, &EvaluationVisibility::measuredQuantityCvChanged, table,
                         &CompoundTableModel::setMeasuredQuantityCvColumnsVisible);
    }
    // The qualitative samples table has no concentration.
    for (CompoundTableModel* table : all.mid(0, 3)) {
        table->setConcentrationCvColumnsVisible(options->concentrationCv());
        QObject::connect(table, &CompoundTableModel::concentrationCvVisibleChanged, options,
                         &EvaluationVisibility::setConcentrationCv);
        QObject::connect(options, &EvaluationVisibility::concentrationCvChanged, table,
                         &CompoundTableModel::setConcentrationCvColumnsVisible);
    }
}
