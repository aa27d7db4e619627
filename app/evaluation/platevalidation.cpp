/*
 * Workspace item that judges the first plate with two lists: a smart list of orientation,
 * replicate and standards rules, rebuilt on each run, and a list of user formula rules. Every
 * trigger (layout roles, rule edits, template change, a freshly fitted curve, the smart switch)
 * only starts a 1 ms single-shot timer, so a burst of triggers leads to one validate(). validate
 * numbers each run and lets the smart list prepare, possibly asynchronously; finish then judges
 * both lists, but only for the newest run, and records it in judged. settleData runs a validation
 * at once with a forced refit, and isSettled reports whether nothing is pending. The item also
 * prints both lists into a report and serializes the custom rules, the switch and, on request, the
 * judged smart rules.
 */
#include "evaluation/platevalidation.h"

#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/dataroles.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "data/platewelldata.h"
#include "evaluation/compoundplatevalidator.h"
#include "evaluation/duplicatesvalidator.h"
#include "evaluation/evaluation.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/plateorientationvalidator.h"
#include "evaluation/standardcurvevalidator.h"
#include "evaluation/validationcontrolsfiltermodel.h"
#include "formula/formula.h"
#include "logging.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "report/tableelement.h"
#include "report/textelement.h"
#include "serialization/factories.h"
#include "translation.h"
#include "workspace/workspace.h"

#include <QJsonObject>
#include <QQmlEngine>
#include <QTimer>

namespace {
// JSON keys read by unserializeContent; changing one leaves stored documents unreadable for that
// entry.
const QString KeySmart = QStringLiteral("smartValidation");
const QString KeyCustom = QStringLiteral("customValidation");
const QString KeyUseSmart = QStringLiteral("useSmartValidation");

// Only these layout roles restart validation. A dataChanged that lists only other roles, or no
// roles at all, is ignored by the layout watch in initialize.
const QVector<int> LayoutTriggerRoles{DataRoles::AssignedRole, DataRoles::MeasuredQuantityRole,
                                      DataRoles::KnownConcentrationRole};
} // namespace

class PlateValidationPrivate
{
public:
    explicit PlateValidationPrivate(PlateValidation* q);

    void validate(bool refresh);
    void finish(quint64 run, const QSharedPointer<const Plate>& plate,
                const QSharedPointer<const DataCollectionModel>& data);
    void watchStandardsModel(const QSharedPointer<StandardCurve>& curve);
    void printValidationTable(const QString& title, const CompoundPlateValidator& list, int detailRole,
                              qel::report::Report& report, const FontCollection& fonts) const;

    PlateValidation* const q;
    QTimer timer;
    bool smartValidationEnabled = false;
    QSharedPointer<CompoundPlateValidator> smartValidation;
    QSharedPointer<FormulaPlateValidationCollection> customValidation;
    QSharedPointer<ValidationControlsFilterModel> validationControls;
    // Counts validations; a finishing step judges only for the newest one, so
    // a superseded run never judges rules that a newer run has not prepared.
    quint64 generation = 0;
    // The newest run whose finishing step has judged.
    quint64 judged = 0;
    // The single connection from the curve's current standards model to concentrationUnitChanged;
    // watchStandardsModel replaces it whenever the curve's model changes.
    QMetaObject::Connection standardsConnection;
};

PlateValidationPrivate::PlateValidationPrivate(PlateValidation* q)
    : q(q)
    , smartValidation(new_shared<CompoundPlateValidator>())
    , customValidation(new_shared<FormulaPlateValidationCollection>())
    , validationControls(QSharedPointer<ValidationControlsFilterModel>::create())
{
    // The shared pointer owns the filter model, so QML must not delete it when a view drops its
    // reference.
    QQmlEngine::setObjectOwnership(validationControls.data(), QQmlEngine::CppOwnership);
    // A named child, so the views' and tests' tools can see whether a validation is pending.
    timer.setParent(q);
    timer.setObjectName(QStringLiteral("revalidationTimer"));
    timer.setSingleShot(true);
    // Single-shot at 1 ms: each start() restarts the countdown, so triggers arriving in one event
    // loop pass collapse into a single validation.
    timer.setInterval(1);
}

PlateValidation::PlateValidation()
    : d(new PlateValidationPrivate(this))
{
    // A timer-driven run does not force the curve to refit; only settleData asks for that.
    connect(&d->timer, &QTimer::timeout, this, [this] { d->validate(false); });
}

PlateValidation::~PlateValidation()
{
    delete d;
}

void PlateValidation::registerTypes()
{
    qmlRegisterUncreatableType<PlateValidation>("Zelvat.Infrastructure", 1, 0, "PlateValidation",
                                                QStringLiteral("Can only be created by a workspace."));
    Serializeable::registerAlias(QStringLiteral("com.zelvat.ostrel.PlateValidation"),
                                 QStringLiteral("com.zelvat.ostrel.Oramix96PlateValidation"));
}

QString PlateValidation::resultTypeToSymbol(PlateValidator::ResultType type)
{
    switch (type) {
    case PlateValidator::Pass:
        return QStringLiteral("\u2713");
    case PlateValidator::Warning:
        return QStringLiteral("!");
    case PlateValidator::Fail:
        return QStringLiteral("-");
    case PlateValidator::NotApplicable:
        // A rule that did not apply has no mark; its word says so.
        return {};
    // Reached only for a value outside the four known result types.
    default:
        qWarning() << "No symbolic representation available for validation result type" << type;
        return {};
    }
}

QString PlateValidation::resultTypeToLocalizedString(PlateValidator::ResultType type)
{
    switch (type) {
    case PlateValidator::Pass:
        return translatedText("status-pass", "Pass");
    case PlateValidator::Warning:
        return translatedText("status-warning", "Warning");
    case PlateValidator::Fail:
        return translatedText("status-fail", "Fail");
    case PlateValidator::NotApplicable:
        return translatedText("status-not-applicable", "Not applicable");
    default:
        qWarning() << "No string representation available for validation result type" << type;
        return {};
    }
}

QString PlateValidation::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateValidation");
}

int PlateValidation::version() const
{
    return 2;
}

QSharedPointer<CompoundPlateValidator> PlateValidation::smartValidation() const
{
    return d->smartValidation;
}

CompoundPlateValidator* PlateValidation::smartValidation_raw() const
{
    return d->smartValidation.data();
}

QSharedPointer<FormulaPlateValidationCollection> PlateValidation::customValidation() const
{
    return d->customValidation;
}

FormulaPlateValidationCollection* PlateValidation::customValidation_raw() const
{
    return d->customValidation.data();
}

QAbstractItemModel* PlateValidation::validationControls_raw() const
{
    return d->validationControls.data();
}

bool PlateValidation::smartValidationEnabled() const
{
    return d->smartValidationEnabled;
}

void PlateValidation::setSmartValidationEnabled(bool enabled)
{
    // Setting the same value emits nothing and starts no validation.
    if (d->smartValidationEnabled == enabled) {
        return;
    }
    d->smartValidationEnabled = enabled;
    emit smartValidationEnabledChanged(enabled);
    markSetupViewDirty();
    d->timer.start();
}

void PlateValidation::updateValidation()
{
    d->timer.start();
}

// Runs a validation at once, with the evaluation curve force-refitted, instead of waiting for the
// timer.
void PlateValidation::settleData()
{
    d->timer.stop();
    d->validate(true);
    // Holds only when the smart list prepared synchronously and finish ran for this run. If its
    // preparation is still pending, the timer is left as it is.
    if (d->judged == d->generation) {
        // Judged now; what asked for a validation meanwhile (the curve this
        // settle refitted) has nothing newer to show.
        d->timer.stop();
    }
}

// For example, generation 5 with judged 4 means run 5 still waits for its preparation, so the item
// is not settled.
bool PlateValidation::isSettled() const
{
    return !d->timer.isActive() && d->judged == d->generation;
}

qint64 PlateValidation::formulaText(const Formula* except) const
{
    return d->customValidation ? d->customValidation->formulaText(except) : 0;
}

// Takes the unit from the first row of the evaluation curve's standards model. It is empty when
// there is no workspace, evaluation, curve or standards model, or when that model has no rows.
QString PlateValidation::concentrationUnit() const
{
    const auto workspace = this->workspace();
    const auto evaluation = workspace ? workspace->item<Evaluation>() : QSharedPointer<Evaluation>();
    const auto curve = evaluation ? evaluation->standardCurve() : QSharedPointer<StandardCurve>();
    const auto standards = curve ? curve->standardsModel() : QSharedPointer<DataModel>();
    if (!standards || standards->rowCount() == 0) {
        return {};
    }
    return standards->data(standards->index(0, 0), DataRoles::ConcentrationUnitRole).toString();
}

QString PlateValidation::delegateSource(ViewMode viewMode) const
{
    switch (viewMode) {
    case SetupView:
        return QStringLiteral("qrc:/app/PlateValidationSetup.qml");
    case ResultView:
        return QStringLiteral("qrc:/app/PlateValidationResult.qml");
    default:
        return AbstractWorkspaceItem::delegateSource(viewMode);
    }
}

bool PlateValidation::delegateVisible(ViewMode viewMode) const
{
    switch (viewMode) {
    case SetupView:
        return true;
    case ResultView:
        // The result view shows when the enabled smart list, or the custom list, has an overall
        // result other than NotApplicable; finish emits visibilityChanged after each judgement
        // because this depends on the results.
        return (d->smartValidationEnabled &&
                d->smartValidation->overallResult() != PlateValidator::NotApplicable) ||
               d->customValidation->overallResult() != PlateValidator::NotApplicable;
    default:
        return false;
    }
}

void PlateValidation::initialize(QSharedPointer<Workspace> workspace)
{
    AbstractWorkspaceItem::initialize(workspace);
    if (!workspace) {
        return;
    }
    // The controls filter draws from the workspace's data models; invalidate refilters at once for
    // the new source.
    d->validationControls->setSourceModel(workspace->dataModels().data());
    d->validationControls->invalidate();
    // Only the workspace's first plate is watched and validated.
    const auto plate = workspace->plates() ? workspace->plates()->first() : QSharedPointer<Plate>();
    if (plate) {
        connect(plate->layout()->model().data(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                    for (int role : roles) {
                        if (LayoutTriggerRoles.contains(role)) {
                            d->timer.start();
                            return;
                        }
                    }
                });
    }
    // Used for changes to the rule list: the setup view is redrawn and the plate judged anew.
    const auto restart = [this] {
        markSetupViewDirty();
        d->timer.start();
    };
    const FormulaPlateValidationCollection* custom = d->customValidation.data();
    connect(custom, &QAbstractItemModel::rowsRemoved, this, restart);
    connect(custom, &QAbstractItemModel::modelReset, this, restart);
    connect(custom, &QAbstractItemModel::dataChanged, this,
            [this, restart](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                // An empty role list means every role may have changed. A change limited to other
                // roles, such as a title, does not rerun validation.
                if (roles.isEmpty() || roles.contains(CompoundPlateValidator::EnabledRole) ||
                    roles.contains(FormulaPlateValidationCollection::FormulaRole) ||
                    roles.contains(FormulaPlateValidationCollection::UseConcentration)) {
                    restart();
                }
            });
    // Another assay type brings other variables and other rules' meaning: the
    // plate is judged anew.
    connect(workspace.data(), &Workspace::evaluationTemplateChanged, this, [this] { d->timer.start(); });
    // Results live only in memory: a read document is judged anew.
    d->timer.start();
    // Without an evaluation the curve-dependent watches are left out; the
    // item still validates by its other triggers.
    const auto evaluation = workspace->item<Evaluation>();
    // The curve-dependent watches below are skipped when there is no evaluation.
    if (!evaluation) {
        return;
    }
    const auto curve = evaluation->standardCurve();
    connect(curve.data(), &StandardCurve::staleChanged, this, [this](bool stale) {
        // Only the change to not stale, meaning the curve has been refitted, restarts validation;
        // going stale does not.
        if (!stale) {
            d->timer.start();
        }
    });
    connect(curve.data(), &StandardCurve::standardsModelChanged, this,
            [this, curve] { d->watchStandardsModel(curve); });
    // Watches the model the curve has now, and every later one through the connection above.
    d->watchStandardsModel(curve);
}

void PlateValidationPrivate::watchStandardsModel(const QSharedPointer<StandardCurve>& curve)
{
    // Drops the watch on the previous standards model so that it no longer signals a unit change.
    QObject::disconnect(standardsConnection);
    if (const auto standards = curve->standardsModel()) {
        standardsConnection = QObject::connect(standards.data(), &QAbstractItemModel::dataChanged, q,
                                               &PlateValidation::concentrationUnitChanged);
    }
}

void PlateValidationPrivate::validate(bool refresh)
{
    qCInfo(LogCApp) << "Starting plate validation...";
    // Each run gets a new number, and this run's finish judges only while it is still the newest.
    const quint64 run = ++generation;
    const auto workspace = q->workspace();
    const auto plate =
        workspace && workspace->plates() ? workspace->plates()->first() : QSharedPointer<Plate>();
    const auto data = workspace ? workspace->dataModels() : QSharedPointer<DataCollectionModel>();
    if (!plate || !data) {
        // Nothing to judge: the lists keep their results, and nothing is pending.
        judged = run;
        return;
    }
    if (!smartValidationEnabled) {
        // With smart validation off, finish runs synchronously and only the custom rules are
        // judged.
        finish(run, plate, data);
        return;
    }
    // New validator objects each run, so no state from an earlier run's preparation (such as a
    // turned plate's curve) carries over.
    smartValidation->removeAll();
    smartValidation->addValidator(new_shared<PlateOrientationValidator>(),
                                  translatedText("plate-validation-smart-orientation", "Plate Orientation"));
    smartValidation->addValidator(new_shared<DuplicatesValidator>(),
                                  translatedText("plate-validation-smart-duplicates", "Replicates"));
    smartValidation->addValidator(new_shared<StandardCurveValidator>(),
                                  translatedText("plate-validation-smart-monotonestandards", "Standards"));
    const auto evaluation = workspace->item<Evaluation>();
    const auto curve = evaluation ? evaluation->standardCurve() : QSharedPointer<StandardCurve>();
    if (refresh && curve) {
        // Refitting before prepare lets the smart rules wait for and judge the refitted curve.
        curve->forceRefresh();
    }
    // The callback may fire after this item is destroyed; the guard then skips finish.
    QPointer<PlateValidation> self(q);
    // prepare may call back at once or later, once curves are fitted. The refresh flag is passed
    // on so the smart rules refit their own curves too.
    smartValidation->prepare(
        plate, data, curve,
        [self, run, plate, data] {
            if (self) {
                self->d->finish(run, plate, data);
            }
        },
        refresh);
}

void PlateValidationPrivate::finish(quint64 run, const QSharedPointer<const Plate>& plate,
                                    const QSharedPointer<const DataCollectionModel>& data)
{
    // A superseded run leaves the judgement to the newer one. For example, if run 4 starts before
    // run 3's callback, that callback sees generation 4 and returns, and only run 4 judges.
    if (run != generation) {
        return;
    }
    if (smartValidationEnabled) {
        smartValidation->validate(plate, data);
    }
    // The custom rules are judged whether or not smart validation is on.
    customValidation->validate(plate, data);
    judged = run;
    emit q->visibilityChanged();
    qCInfo(LogCApp) << "Plate validation finished";
}

void PlateValidation::print(qel::report::Report& report, const FontCollection& fonts)
{
    using namespace qel::report;
    TextElement heading(translatedText("plate-validation-section", "Assay Validation"));
    heading.setFont(fonts.font(FontCollection::Heading));
    report.addElement(heading, Qt::AlignLeft);
    report.addVerticalSpacing(1.0);
    // A list whose overall result is NotApplicable prints no table at all.
    if (d->smartValidation->overallResult() != PlateValidator::NotApplicable) {
        d->printValidationTable(translatedText("plate-validation-smart", "Smart Validation"),
                                *d->smartValidation, CompoundPlateValidator::MessageRole, report, fonts);
    }
    if (d->customValidation->overallResult() != PlateValidator::NotApplicable) {
        d->printValidationTable(translatedText("plate-validation-custom", "Custom Validation"),
                                *d->customValidation, FormulaPlateValidationCollection::FormulaRole, report,
                                fonts);
    }
}

void PlateValidationPrivate::printValidationTable(const QString& title, const CompoundPlateValidator& list,
                                                  int detailRole, qel::report::Report& report,
                                                  const FontCollection& fonts) const
{
    using namespace qel::report;
    const auto overall = list.overallResult();
    // For example, a smart list whose overall result is Warning gets the heading "Smart Validation
    // (! Warning)" in English.
    TextElement heading(QStringLiteral("%1 (%2 %3)")
                            .arg(title, PlateValidation::resultTypeToSymbol(overall),
                                 PlateValidation::resultTypeToLocalizedString(overall)));
    heading.setFont(fonts.font(FontCollection::Subheading));
    report.addElement(heading, Qt::AlignLeft);
    TableElement table;
    table.setBorder(0);
    const QFont body = fonts.font(FontCollection::Body);
    // Table rows are counted apart from list entries, so skipped entries leave no empty rows; with
    // entry 1 of 0..2 skipped, entries 0 and 2 fill rows 0 and 1.
    int row = 0;
    for (int entry = 0; entry < list.rowCount(); ++entry) {
        const QModelIndex index = list.index(entry);
        const auto type = static_cast<PlateValidator::ResultType>(
            list.data(index, CompoundPlateValidator::ResultTypeRole).toInt());
        // A rule that did not apply is listed only when it says why (a check that could not
        // compare), without a mark.
        if (type == PlateValidator::NotApplicable &&
            list.data(index, CompoundPlateValidator::MessageRole).toString().isEmpty()) {
            continue;
        }
        QString detail;
        // A formula rule's reason (why it could not be evaluated, or which of its controls'
        // wells it left out) stands under its formula, so that it is not taken for a false rule.
        QString reason;
        // Formula rules show their formula text in upper case as the detail, while other lists
        // show the value of detailRole.
        if (detailRole == FormulaPlateValidationCollection::FormulaRole) {
            const auto* formula = list.data(index, detailRole).value<Formula*>();
            detail = formula ? formula->text().toUpper() : QString();
            reason = list.data(index, CompoundPlateValidator::MessageRole).toString();
        } else {
            detail = list.data(index, detailRole).toString();
        }
        const QString cells[] = {PlateValidation::resultTypeToSymbol(type),
                                 PlateValidation::resultTypeToLocalizedString(type),
                                 list.data(index, CompoundPlateValidator::TitleRole).toString(), detail};
        // Columns: mark, result word, rule title, detail; the mark is centred.
        for (int column = 0; column < 4; ++column) {
            TextElement text(cells[column]);
            text.setFont(body);
            table.cell(row, column).addElement(text, column == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        // Each non-empty line of a formula rule's reason is added under the detail in column 3;
        // other lists have no reason, so nothing is added for them.
        for (const QString& line : reason.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            TextElement text(line);
            text.setFont(body);
            table.cell(row, 3).addElement(text, Qt::AlignLeft);
        }
        ++row;
    }
    report.addElement(table, Qt::AlignLeft);
}

QJsonValue PlateValidation::serializeContent(ContentFlags flags) const
{
    // The custom rules and the switch are always written.
    QJsonObject content{
        {KeyCustom, d->customValidation->serialize(flags)},
        {KeyUseSmart, d->smartValidationEnabled},
    };
    // The smart rules follow from the switch and the assay: every judgement makes them anew,
    // titled in the language the program runs in. The file keeps them as judged.
    if (flags.testFlag(ComputedContent)) {
        content.insert(KeySmart, d->smartValidation->serialize(flags));
    }
    return content;
}

void PlateValidation::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                         int version, ContentFlags flags)
{
    const QJsonObject object = content.toObject();
    QSharedPointer<CompoundPlateValidator> smart = d->smartValidation;
    Serializeable::unserialize(context, object.value(KeySmart), flags, smart);
    QSharedPointer<FormulaPlateValidationCollection> custom = d->customValidation;
    Serializeable::unserialize(context, object.value(KeyCustom), flags, custom);
    // The first form had no switch: smart validation stays off there.
    const QJsonValue useSmart = object.value(KeyUseSmart);
    // A version-1 document without the key keeps smart validation off. Otherwise the stored value
    // is read through context, and it falls back to false when none comes back.
    d->smartValidationEnabled = version < 2 && useSmart.isUndefined()
                                    ? false
                                    : context.storedBool(useSmart, *this, KeyUseSmart).value_or(false);
}
