/*
 * Sorts wells into classes by an input formula and a list of bound formulas, one class per row of
 * this list model. Changes of the plate, its layout, the table collection or any formula call
 * markStale; the single-shot refresh timer then runs evaluateBounds, which averages every
 * control's wells into variables, evaluates the bounds of rows 1 onward, rounds them to
 * thousandths and checks they strictly fall. updateModel then evaluates the input formula for
 * every well and writes its class, text and colour into the current measurement. classify refuses
 * to answer while the set-up is stale or tentative or its bounds are faulty.
 */
#include "evaluation/classification.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/labeldata.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "data/readings.h"
#include "evaluation/classification_p.h"
#include "evaluation/classificationdata.h"
#include "evaluation/classificationlabels.h"
#include "logging.h"
#include "serialization/factories.h"
#include "translation.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Name under which each well's measured quantity enters the input formula.
const QString InputVariable = QStringLiteral("RLU");
}

// A 1 ms single-shot refresh timer: evaluation runs once the current event has been handled, after
// any further changes made in it.
ClassificationPrivate::ClassificationPrivate(Classification* q)
    : q(q)
    , inputFormula(new_shared<Formula>())
    , boundLabels(new_shared<ClassificationLabels>())
{
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(1);
}

// Bounds and inputs are compared as whole thousandths, rounded half up: 0.0024 gives 2.4 + 0.5 =
// 2.9, floored to 2. Infinity and NaN give none.
std::optional<qint64> ClassificationPrivate::thousandths(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double scaled = std::floor(1000.0 * value + 0.5);
    // 2^63 is exactly representable; anything at or beyond it is clamped.
    constexpr double limit = 9223372036854775808.0;
    if (scaled >= limit) {
        return std::numeric_limits<qint64>::max();
    }
    if (scaled < -limit) {
        return std::numeric_limits<qint64>::min();
    }
    return qint64(scaled);
}

// Shared by the input formula and every bound: a new expression or an accepted text makes the
// classes stale, while a text change only reports itself.
void ClassificationPrivate::connectFormula(Formula* formula)
{
    QObject::connect(formula, &Formula::expressionChanged, q, &Classification::markStale);
    QObject::connect(formula, &Formula::textChanged, q, &Classification::formulaeChanged);
    QObject::connect(formula, &Formula::accepted, q, &Classification::markStale);
    QObject::connect(formula, &Formula::tentativeChanged, q, [this]() { updateTentativeState(); });
}

void ClassificationPrivate::connectRow(const QSharedPointer<ClassificationData>& row)
{
    connectFormula(row->bound().data());
    QObject::connect(row.data(), &ClassificationData::labelChanged, q, [this]() {
        // rows.size() - 1 would be -1 on an empty list; the whole list is refreshed because a
        // row's label or colour is shown by its neighbours too.
        if (!rows.isEmpty()) {
            emit q->dataChanged(q->index(0), q->index(rows.size() - 1), {Classification::LabelRole});
        }
    });
    QObject::connect(row.data(), &ClassificationData::colorChanged, q, [this]() {
        if (!rows.isEmpty()) {
            emit q->dataChanged(q->index(0), q->index(rows.size() - 1), {Classification::ColorRole});
        }
    });
}

// Cuts both the row's and its bound's links to this model, so a removed row no longer marks the
// classes stale.
void ClassificationPrivate::releaseRow(const QSharedPointer<ClassificationData>& row)
{
    QObject::disconnect(row.data(), nullptr, q, nullptr);
    QObject::disconnect(row->bound().data(), nullptr, q, nullptr);
    row->setLabelData(QSharedPointer<LabelData>());
}

void ClassificationPrivate::releaseAllRows()
{
    for (const auto& row : qAsConst(rows)) {
        releaseRow(row);
    }
    rows.clear();
}

// An empty role list stands for every role; only names and measured values feed the control means
// and the classes.
void ClassificationPrivate::handleSourceDataChanged(const QModelIndex&, const QModelIndex&,
                                                    const QVector<int>& roles)
{
    if (roles.isEmpty() || roles.contains(DataRoles::ShortNameRole) ||
        roles.contains(DataRoles::MeasuredQuantityRole)) {
        q->markStale();
    }
}

void ClassificationPrivate::connectLayoutModel()
{
    // Drops the previous layout's connection first, so a replaced layout no longer marks the
    // classes stale; with no plate or layout only the disconnect happens.
    QObject::disconnect(layoutModelConnection);
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    if (!layout) {
        return;
    }
    layoutModelConnection = QObject::connect(
        layout->model().data(), &QAbstractItemModel::dataChanged, q,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
            handleSourceDataChanged(topLeft, bottomRight, roles);
        });
}

// The mean of every control's wells as a variable named by the control's short
// name. A control with a well not measured yet, or none of whose wells has a
// reading, gets no variable; it is listed in controlsWithoutValue, and the
// result is false.
bool ClassificationPrivate::formLabelMeans()
{
    // Without a layout or a table collection no mean is formed and the result is true.
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    if (!layout || !dataCollectionModel) {
        return true;
    }
    const auto wellModel = layout->model();
    for (const auto& model : dataCollectionModel->modelsByType(DataModel::Label)) {
        const QList<int> wells = layout->assignedIndices(model, -1);
        // A control without wells is only noted; the bound naming it then fails to evaluate and is
        // reported as such in evaluateBounds.
        if (wells.isEmpty()) {
            controlsWithoutWells.append(model->shortName());
            continue;
        }
        const int role = DataRoles::measuredQuantityRoleForLabelRole(model->labelRole());
        // A well with no value at all has not been measured yet: the control waits for it. Over the
        // others the mean is that of the wells with a reading; one assigned after the readout counts
        // in no mean.
        const bool waiting = std::any_of(wells.cbegin(), wells.cend(), [&wellModel, role](int well) {
            return !wellModel->data(wellModel->index(well, 0), role).isValid();
        });
        const auto mean = waiting ? std::nullopt : meanReading(*wellModel, wells, role);
        if (mean) {
            boundVariables.insert(model->shortName(), formula::Value(*mean));
        } else {
            controlsWithoutValue.append(model->shortName());
        }
    }
    return controlsWithoutValue.isEmpty();
}

void ClassificationPrivate::evaluateBounds()
{
    bool ok = true;
    int errorRow = -1;
    // Every result of the previous run is dropped, so a bound or mean that no longer holds leaves
    // nothing behind.
    boundVariables.clear();
    controlsWithoutWells.clear();
    controlsWithoutValue.clear();
    boundsError.reset();
    roundedBounds.clear();
    for (const auto& row : qAsConst(rows)) {
        row->clearBoundValues();
    }

    // Without every control's mean the classes cannot be formed, but the bounds
    // that need no missing mean are still judged, so that a fault typed into
    // them shows at once and not only after a readout.
    const bool allMeasured = formLabelMeans();
    // The last bound judged, in thousandths; a later one must lie below it.
    std::optional<qint64> lastJudged;
    // A classification needs at least two rows, since the bound of row 0 is never used.
    if (rows.size() < 2) {
        qCCritical(LogCApp) << "Incomplete classification definition:" << rows.size();
        setBoundsError(0, "classification-error-underdefined", "Incomplete cut-off definition.");
        setStatus(Classification::Underdefined);
        ok = false;
    } else {
        // The bound of row k separates row k - 1 above it from row k below it.
        for (int k = 1; k < rows.size(); ++k) {
            const auto bound = rows.at(k)->bound();
            // A bound naming a control that still waits for its value is skipped and does not
            // become lastJudged.
            if (!allMeasured && !namesControl(*bound, controlsWithoutValue).isEmpty()) {
                continue;
            }
            const Formula::EvaluationResult result = bound->evaluate(boundVariables);
            if (const auto* error = std::get_if<QSharedPointer<FormulaError>>(&result)) {
                boundsError = *error;
                // A missing variable for a control without wells is reported by the control's name
                // instead of the formula's own message.
                const QString control = namesControl(*bound, controlsWithoutWells);
                if (!control.isEmpty()) {
                    boundsError =
                        new_shared<FormulaError>(0, bound->text().size(),
                                                 translatedText("classification-error-control-without-wells",
                                                                "No wells assigned to %1.")
                                                     .arg(control));
                }
                qCWarning(LogCApp) << "Error evaluating bound" << k;
                qCWarning(LogCApp).noquote() << "\t" + boundsError->message();
                setStatus(Classification::BoundsEvaluationError);
                ok = false;
                errorRow = k;
                break;
            }
            const formula::Value& value = std::get<formula::Value>(result);
            if (!Formula::isScalar(value)) {
                setBoundsError(bound->text().size(), "classification-error-non-scalar",
                               "Limit formula must evaluate to a scalar.");
                qCWarning(LogCApp) << "Error evaluating bound: Bound" << k << "is non-scalar.";
                setStatus(Classification::BoundsFormulaNonScalar);
                ok = false;
                errorRow = k;
                break;
            }
            const std::optional<qint64> t = thousandths(boost::get<double>(value));
            if (!t) {
                setBoundsError(bound->text().size(), "classification-error-non-finite",
                               "Limit bound is not a finite number.");
                qCWarning(LogCApp) << "Error evaluating bound: Bound" << k << "is not a finite number.";
                setStatus(Classification::BoundsEvaluationError);
                ok = false;
                errorRow = k;
                break;
            }
            // The comparison is on rounded values: 1.0004 and 1.0001 both become 1000 and count as
            // not decreasing.
            if (lastJudged && *t >= *lastJudged) {
                setBoundsError(0, "classification-error-non-monotonic",
                               "Limit bounds are not strictly decreasing.");
                qCWarning(LogCApp) << "Error evaluating bounds: not strictly decreasing: bound #" << k << ":"
                                   << *t << ">=" << *lastJudged;
                setStatus(Classification::NotStrictlyDecreasing);
                ok = false;
                errorRow = k;
                break;
            }
            lastJudged = t;
            if (!allMeasured) {
                // Rows and bounds must stay aligned for classify(); no class is given anyway.
                continue;
            }
            roundedBounds.append(*t);
            // The rounded bound is what is shown, so the shown bounds are the ones classify uses.
            const double b = double(*t) / 1000.0;
            q->setData(q->index(k - 1), b, Classification::LowerBoundValueRole);
            q->setData(q->index(k), b, Classification::UpperBoundValueRole);
        }
    }

    if (ok && !allMeasured) {
        // The bounds judged so far hold; the classes wait for the controls' values.
        ok = false;
        qCWarning(LogCApp) << "Classification bounds not evaluated: a control well has no measured value.";
        setBoundsError(0, "classification-error-control-without-value",
                       "A control well has no measured value.");
    }

    // Cleared before updateModel, which otherwise would wipe every well's class and give none.
    stale = false;
    markBoundsErrorRow(errorRow);
    updateModel();
    emit q->staleChanged(false);
    emit q->boundsChanged();
    // Ok is set last; any failure above has already set its own status.
    if (ok) {
        setStatus(Classification::Ok);
    }
}

// Skipped while a formula is being typed; the roles are left as they were.
void ClassificationPrivate::updateModel()
{
    if (tentative || !plate) {
        return;
    }
    const auto layout = plate->layout();
    const auto measured = plate->currentMeasurementModel();
    if (!layout || !layout->model() || !measured) {
        return;
    }
    const auto wellModel = layout->model();
    layout->beginBulkUpdate();
    Formula::Environment env;
    QString firstInputError;
    // Well i of the measurement is read through well i of the layout model.
    for (int i = 0; i < measured->rowCount(); ++i) {
        const QModelIndex index = measured->index(i);
        // Old classes are wiped first, so a well that no longer gets one shows none.
        measured->setData(index, QVariant(), DataRoles::ClassificationInputRole);
        measured->setData(index, QVariant(), DataRoles::ClassificationTextRole);
        measured->setData(index, QVariant(), DataRoles::ClassificationColorRole);
        if (stale) {
            continue;
        }
        bool ok = false;
        const double value =
            wellModel->data(wellModel->index(i, 0), DataRoles::MeasuredQuantityRole).toDouble(&ok);
        // The environment is reused from well to well; each well replaces the previous input value
        // before it is classified.
        env.insert(InputVariable, formula::Value(value));
        if (!ok) {
            continue;
        }
        double input = 0.0;
        const Classification::ClassResult result = q->classify(env, &input);
        if (const auto* error = std::get_if<QSharedPointer<FormulaError>>(&result)) {
            measured->setData(index, (*error)->message(), DataRoles::ClassificationTextRole);
            // Only the first input error is kept, and not at all when the bounds themselves
            // failed, since every well then carries the bounds error.
            if (!boundsError && firstInputError.isEmpty()) {
                firstInputError = (*error)->message();
            }
        } else if (const auto& cls = std::get<QSharedPointer<ClassificationData>>(result)) {
            measured->setData(index, input, DataRoles::ClassificationInputRole);
            measured->setData(index, cls->label(), DataRoles::ClassificationTextRole);
            measured->setData(index, cls->color(), DataRoles::ClassificationColorRole);
        }
    }
    layout->finishBulkUpdate();
    if (firstInputError != inputError) {
        inputError = firstInputError;
        emit q->inputErrorChanged();
    }
}

// Tentative while the input formula or any bound is; the signal fires only on a change.
void ClassificationPrivate::updateTentativeState()
{
    bool now = inputFormula->isTentative();
    for (int i = 0; !now && i < rows.size(); ++i) {
        now = rows.at(i)->bound()->isTentative();
    }
    if (now != tentative) {
        tentative = now;
        emit q->tentativeChanged(tentative);
    }
}

// Emits only on a change of status.
void ClassificationPrivate::setStatus(Classification::Status value)
{
    if (status != value) {
        status = value;
        emit q->statusChanged(value);
    }
}

void ClassificationPrivate::setBoundsError(int end, const char* id, const char* english)
{
    boundsError = new_shared<FormulaError>(0, end, translatedText(id, english));
}

// A control "nc" is found by looking for "${NC}" in the canonical text; the first control found in
// the list is returned.
QString ClassificationPrivate::namesControl(const Formula& bound, const QStringList& controls)
{
    // Printed without values, every variable reads ${NAME}, upper-cased as the formulas compare names.
    const QString text = bound.canonicalText();
    for (const QString& control : controls) {
        if (text.contains(QLatin1String("${") + control.toUpper() + QLatin1Char('}'))) {
            return control;
        }
    }
    return QString();
}

// Emits boundsErrorChanged only when the row or the message differs from what was last shown.
void ClassificationPrivate::markBoundsErrorRow(int row)
{
    // Not a change of the model's rows: a dataChanged would count as an edit of the set-up.
    const QString message = boundsError ? boundsError->message() : QString();
    if (row == boundsErrorRow && message == shownBoundsError) {
        return;
    }
    boundsErrorRow = row;
    shownBoundsError = message;
    emit q->boundsErrorChanged();
}

QSharedPointer<FormulaError> ClassificationPrivate::pendingError() const
{
    return new_shared<FormulaError>(0, 0, translatedText("classification-error-pending", "Processing..."));
}

Classification::Classification(QObject* parent)
    : QAbstractListModel(parent)
    , d(new ClassificationPrivate(this))
{
    // Bound evaluation runs only from this timer.
    connect(&d->refreshTimer, &QTimer::timeout, this, [this]() { d->evaluateBounds(); });
    d->connectFormula(d->inputFormula.data());
    connect(d->boundLabels.data(), &QAbstractItemModel::dataChanged, this, [this]() {
        if (!d->rows.isEmpty()) {
            emit dataChanged(index(0), index(d->rows.size() - 1), {LabelRole, ColorRole});
        }
    });
}

Classification::~Classification() = default;

// Setting the same plate again changes nothing.
void Classification::setPlate(QSharedPointer<Plate> plate)
{
    if (plate == d->plate) {
        return;
    }
    if (d->plate) {
        // Every connection from the old plate to this model is cut before the new plate's are
        // made.
        disconnect(d->plate.data(), nullptr, this, nullptr);
    }
    d->plate = plate;
    d->connectLayoutModel();
    if (plate) {
        connect(plate.data(), &Plate::layoutChanged, this, &Classification::markStale);
        connect(plate.data(), &Plate::layoutChanged, this, [this]() { d->connectLayoutModel(); });
    }
    markStale();
}

// Has no early return; disconnecting before connecting keeps a repeated call with the same model
// from doubling its connections.
void Classification::setDataCollectionModel(QSharedPointer<DataCollectionModel> model)
{
    if (d->dataCollectionModel) {
        disconnect(d->dataCollectionModel.data(), nullptr, this, nullptr);
    }
    d->dataCollectionModel = model;
    if (model) {
        connect(model.data(), &QAbstractItemModel::dataChanged, this, &Classification::markStale);
        connect(model.data(), &QAbstractItemModel::modelReset, this, &Classification::markStale);
        connect(model.data(), &QAbstractItemModel::rowsInserted, this, &Classification::markStale);
        connect(model.data(), &QAbstractItemModel::rowsRemoved, this, &Classification::markStale);
    }
    markStale();
}

QSharedPointer<Formula> Classification::inputFormula() const
{
    return d->inputFormula;
}

Formula* Classification::inputFormula_raw() const
{
    return d->inputFormula.data();
}

QSharedPointer<ClassificationLabels> Classification::boundLabels() const
{
    return d->boundLabels;
}

QAbstractItemModel* Classification::boundLabels_raw() const
{
    return d->boundLabels.data();
}

Classification::LimitMode Classification::limitMode() const
{
    return d->limitMode;
}

Classification::Status Classification::status() const
{
    return d->status;
}

bool Classification::isStale() const
{
    return d->stale;
}

bool Classification::isTentative() const
{
    return d->tentative;
}

QString Classification::inputVariable() const
{
    return InputVariable;
}

QString Classification::boundsErrorString() const
{
    return d->boundsError ? d->boundsError->message() : QString();
}

QSharedPointer<ClassificationData> Classification::row(int row) const
{
    return row >= 0 && row < d->rows.size() ? d->rows.at(row) : QSharedPointer<ClassificationData>();
}

// Sums the stored text lengths of the input formula and all bounds, leaving out the formula
// passed; a null pointer leaves out none.
qint64 Classification::formulaText(const Formula* except) const
{
    qint64 text = d->inputFormula.data() != except ? d->inputFormula->storedTextLength() : 0;
    for (const auto& row : qAsConst(d->rows)) {
        if (row->bound().data() != except) {
            text += row->bound()->storedTextLength();
        }
    }
    return text;
}

// Gives a pending error rather than a value while the set-up is stale or tentative.
Classification::InputValue Classification::evaluateInputValue(Formula::Environment env)
{
    if (d->stale || d->tentative) {
        return d->pendingError();
    }
    // Older evaluations name the well's value by its unit ("OD"); the unit
    // symbol of the measurement stands for the input variable too.
    const auto measurement = d->plate ? d->plate->currentMeasurement() : QSharedPointer<Measurement>();
    const QString unit = measurement ? measurement->unitSymbol() : QString();
    const auto input = env.constFind(InputVariable);
    // With unit "OD" and an RLU entry, the same value is added as "OD" unless some entry already
    // has that name in any case.
    if (!unit.isEmpty() && input != env.constEnd() && unit.compare(InputVariable, Qt::CaseInsensitive) != 0) {
        bool named = false;
        for (auto it = env.constBegin(); !named && it != env.constEnd(); ++it) {
            named = it.key().compare(unit, Qt::CaseInsensitive) == 0;
        }
        if (!named) {
            env.insert(unit, input.value());
        }
    }
    // Control means are inserted last, after the caller's entries and the unit alias.
    for (auto it = d->boundVariables.constBegin(); it != d->boundVariables.constEnd(); ++it) {
        env.insert(it.key(), it.value());
    }
    const Formula::EvaluationResult result = d->inputFormula->evaluate(env);
    if (const auto* error = std::get_if<QSharedPointer<FormulaError>>(&result)) {
        return *error;
    }
    const formula::Value& value = std::get<formula::Value>(result);
    if (Formula::isScalar(value)) {
        return boost::get<double>(value);
    }
    qCWarning(LogCApp) << "Error evaluating input formula: result is non-scalar.";
    return new_shared<FormulaError>(
        0, d->inputFormula->text().size(),
        translatedText("classification-error-non-scalar", "Limit formula must evaluate to a scalar."));
}

// Errors come in this order: pending, then faulty bounds, then a failing input formula; the input
// value is written only when a class is sought.
Classification::ClassResult Classification::classify(Formula::Environment env, double* inputValue)
{
    if (d->stale || d->tentative) {
        return d->pendingError();
    }
    if (d->boundsError) {
        return d->boundsError;
    }
    const InputValue value = evaluateInputValue(std::move(env));
    if (const auto* error = std::get_if<QSharedPointer<FormulaError>>(&value)) {
        return *error;
    }
    const double x = std::get<double>(value);
    if (inputValue) {
        *inputValue = x;
    }
    return classify(x);
}

Classification::ClassResult Classification::classify(Formula::Environment env)
{
    return classify(std::move(env), nullptr);
}

// Gives a null row when the set-up is not usable or the input is not finite.
QSharedPointer<ClassificationData> Classification::classify(double input) const
{
    if (d->stale || d->tentative || d->boundsError || d->rows.isEmpty()) {
        return QSharedPointer<ClassificationData>();
    }
    const std::optional<qint64> t = ClassificationPrivate::thousandths(input);
    if (!t) {
        return QSharedPointer<ClassificationData>();
    }
    // With bounds 5.0 and 2.0 (5000, 2000) and three rows, input 5.0 goes to row 0 under
    // IncludeInUpper and to row 1 otherwise; 3.0 goes to row 1.
    for (int k = 0; k < d->roundedBounds.size(); ++k) {
        const qint64 bound = d->roundedBounds.at(k);
        if (d->limitMode == IncludeInUpper ? bound <= *t : bound < *t) {
            return d->rows.at(k);
        }
    }
    // An input at or below every bound falls in the last class, e.g. 1.0 in the example above goes
    // to row 2.
    return d->rows.last();
}

// True only when the last evaluation of the bounds set Ok.
bool Classification::hasUsableBounds() const
{
    return status() == Ok;
}

// Gives none wherever classify gives no row.
std::optional<TableClassifier::Class> Classification::classOf(double inputValue) const
{
    const QSharedPointer<ClassificationData> row = classify(inputValue);
    if (!row) {
        return std::nullopt;
    }
    return TableClassifier::Class{row->label(), row->color()};
}
