/*
 * Turns the standards of a plate into a fitted curve and writes each well's concentration to the
 * plate's measurement model. StandardCurve is the public object, and StandardCurvePrivate holds
 * the plate, the standards and blanks models, their connections and an AsyncCurveFitter. Source
 * changes call markStale, which invalidates a fitted curve and sets the stale flag. refresh starts
 * a 50 ms single-shot timer whose timeout rebuilds asynchronously, while forceRefresh rebuilds at
 * once. rebuild averages each standard's wells into points and either starts a fit or publishes
 * stored parameters; the fitter's finished signal then clears the stale flag and writes the
 * concentrations.
 */
#include "curves/standardcurve.h"

#include "curves/fiveplcurvefitter.h"
#include "curves/fourplcurvefitter.h"
#include "curves/naturalcubicsplinefitter.h"
#include "curves/pointtopointfitter.h"
#include "curves/polynomialcurvefitter.h"
#include "curves/standardcurve_p.h"
#include "data/aggregatemodel.h"
#include "data/dataroles.h"
#include "data/numberdisplay.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "data/readings.h"
#include "logging.h"
#include "translation.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A number or NaN: a value that does not convert is no value, not 0.
double toNumber(const QVariant& value)
{
    // An empty or text value gives NaN, which fails isfinite tests and carries through arithmetic.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : qQNaN();
}

QString formatConcentration(double value)
{
    return numberToString<double>(value, {'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange});
}

} // namespace

StandardCurvePrivate::StandardCurvePrivate(StandardCurve* q)
    : q(q)
    , fitter(new AsyncCurveFitter)
    , maxExtrapolationFactor(std::numeric_limits<double>::infinity())
    , maxDisplayConcentration(std::numeric_limits<double>::infinity())
{
    // Repeated refresh calls within 50 ms restart the same timer, so they lead to a single
    // rebuild.
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(50);
}

void StandardCurvePrivate::disconnectAll(QList<QMetaObject::Connection>& connections)
{
    // After the loop the list is empty, so a second call does nothing.
    for (const auto& c : qAsConst(connections))
        QObject::disconnect(c);
    connections.clear();
}

void StandardCurvePrivate::connectWellModel()
{
    disconnectAll(wellModelConnections);
    // This is called again whenever the plate's layout changes, so the connection always follows
    // the current well model.
    if (!plate || !plate->layout())
        return;
    const auto model = plate->layout()->model();
    if (!model)
        return;
    wellModelConnections << QObject::connect(model.data(), &QAbstractItemModel::dataChanged, q,
                                             [this](const QModelIndex&, const QModelIndex&,
                                                    const QVector<int>& roles) { sourceDataChanged(roles); });
}

void StandardCurvePrivate::connectPlate()
{
    disconnectAll(plateConnections);
    disconnectAll(wellModelConnections);
    if (!plate)
        return;
    // A new layout assigns different wells, so the curve goes stale and the well connection moves
    // to the new model.
    plateConnections << QObject::connect(plate.data(), &Plate::layoutChanged, q, [this] {
        q->markStale();
        connectWellModel();
    });
    connectWellModel();
}

void StandardCurvePrivate::connectModel(const QSharedPointer<DataModel>& model,
                                        QList<QMetaObject::Connection>& connections)
{
    disconnectAll(connections);
    if (!model)
        return;
    auto* m = model.data();
    connections << QObject::connect(
        m, &QAbstractItemModel::dataChanged, q,
        [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
            // Names and highlighting do not change the curve.
            if (roles.size() == 1 &&
                (roles.first() == DataRoles::ShortNameRole || roles.first() == DataRoles::LongNameRole ||
                 roles.first() == DataRoles::HighlightedRole))
                return;
            q->markStale();
        });
    connections << QObject::connect(m, &QAbstractItemModel::modelReset, q, &StandardCurve::markStale);
    connections << QObject::connect(m, &QAbstractItemModel::rowsInserted, q, &StandardCurve::markStale);
    connections << QObject::connect(m, &QAbstractItemModel::rowsRemoved, q, &StandardCurve::markStale);
    connections << QObject::connect(m, &QObject::destroyed, q, &StandardCurve::markStale);
}

void StandardCurvePrivate::sourceDataChanged(const QVector<int>& roles)
{
    // An empty role list counts like a change of concentration or reading. A dilution change alone
    // keeps the fit and only rewrites the concentrations, because the dilution multiplies the
    // result of the inverse.
    if (roles.isEmpty() || roles.contains(DataRoles::KnownConcentrationRole) ||
        roles.contains(DataRoles::MeasuredQuantityRole)) {
        q->markStale();
        emit q->sourceDataChanged();
    } else if (roles.contains(DataRoles::DilutionFactorRole)) {
        writeConcentrations();
        emit q->sourceDataChanged();
    }
}

// The timer calls this asynchronously and forceRefresh synchronously; stale stays set until
// finished runs.
void StandardCurvePrivate::rebuild(bool async)
{
    // This rebuild answers every refresh asked for so far.
    refreshTimer.stop();
    // Points and rows are rebuilt from scratch. A standard with no numeric reading in any well is
    // dropped, and one whose mean is missing keeps NaN.
    rows.clear();
    standardPoints.clear();
    double maxKnown = 0.0;
    // Without a plate there are no wells to read: no points.
    if (standardsModel && plate && plate->layout()) {
        const auto layout = plate->layout();
        const auto wells = layout->model();
        for (int i = 0; i < standardsModel->rowCount(); ++i) {
            StandardRow row;
            row.wells = layout->assignedIndices(standardsModel, i);
            // A standard's point is the mean of its wells that have a reading. One whose wells were
            // measured but not read stays a point without a value, which the fit names as left out.
            const auto mean = meanReading(*wells, row.wells, DataRoles::MeasuredQuantityRole);
            const bool measured = std::any_of(row.wells.cbegin(), row.wells.cend(), [&wells](int well) {
                bool number = false;
                wells->data(wells->index(well), DataRoles::MeasuredQuantityRole).toDouble(&number);
                return number;
            });
            if (!measured)
                continue;
            row.mean = mean.value_or(qQNaN());
            const double known =
                toNumber(standardsModel->data(standardsModel->index(i), DataRoles::KnownConcentrationRole));
            // x is the known concentration (NaN if it is not a number), and y is the mean reading.
            standardPoints.append(QPointF(known, row.mean));
            if (known > maxKnown)
                maxKnown = known;
            rows.append(row);
        }
    }
    // A largest known concentration of 1000 with a factor of 2 gives 2000 as the display limit.
    maxDisplayConcentration = maxKnown * maxExtrapolationFactor;
    emit q->maxDisplayConcentrationChanged(maxDisplayConcentration);
    emit q->standardPointsChanged(standardPoints);

    // Under FittedFromStandards, a fitter that is still valid is kept as it is, because markStale
    // invalidates it whenever the sources change.
    const bool valid = fitter->isValid();
    if (parameterSource == StandardCurve::FittedFromStandards && !valid) {
        fitter->setSamples(standardPoints);
        // Without a fitting method chosen there is nothing to fit yet.
        if (fitter->fitterImpl())
            fitter->startFitting(async);
    } else {
        // Entered or stored parameters, complete or not, need no fit: the curve is
        // settled now (without functions while a parameter is missing) and reads back
        // as it would after a fit of these standards.
        fitter->publishParameters(standardPoints);
    }
}

void StandardCurvePrivate::finished()
{
    // Stale is cleared before the write, so the concentrations come from the finished curve.
    stale = false;
    emit q->staleChanged(false);
    emit q->standardCurveFunctionChanged();
    writeConcentrations();
}

void StandardCurvePrivate::writeConcentrations()
{
    if (!plate)
        return;
    const auto measured = plate->currentMeasurementModel();
    if (!measured)
        return;
    // The unit is taken from the first standard's row; with no standards model it is an empty
    // QVariant.
    const QVariant unit =
        standardsModel ? standardsModel->data(standardsModel->index(0), DataRoles::ConcentrationUnitRole)
                       : QVariant();
    const auto layout = plate->layout();
    const auto wells = layout ? layout->model() : QSharedPointer<AggregateModel>();
    for (int r = 0; r < measured->rowCount(); ++r) {
        double concentration = qQNaN();
        // Measurement rows beyond the well model's rows get NaN and show "---".
        if (wells && r < wells->rowCount()) {
            const auto index = wells->index(r);
            const double quantity = toNumber(wells->data(index, DataRoles::MeasuredQuantityRole));
            const double dilution = toNumber(wells->data(index, DataRoles::DilutionFactorRole));
            // The inverse gives the concentration in the well, scaled up by its dilution factor; a
            // missing reading or dilution makes the result NaN.
            concentration = fitter->mapInverse(quantity) * dilution;
        }
        QString text;
        // With a display limit of 2000, a concentration of 2500 shows as ">" followed by 2000,
        // while ConcentrationRole keeps 2500.
        if (std::isnan(concentration))
            text = QStringLiteral("---");
        else if (concentration > maxDisplayConcentration)
            text = QLatin1Char('>') + formatConcentration(maxDisplayConcentration);
        else
            text = formatConcentration(concentration);
        const auto row = measured->index(r);
        measured->setData(row, concentration, DataRoles::ConcentrationRole);
        measured->setData(row, unit, DataRoles::ConcentrationUnitRole);
        measured->setData(row, text, DataRoles::DisplayConcentrationRole);
    }
}

// This returns a new fitter for setFitter. An unknown mode gives nullptr, which leaves the curve
// without a method.
CurveFitter* StandardCurvePrivate::makeModel(StandardCurve::FittingMode mode) const
{
    switch (mode) {
    case StandardCurve::PointToPoint:
        return new PointToPointFitter;
    case StandardCurve::LinearRegression:
        return new PolynomialCurveFitter(1);
    case StandardCurve::FourPLRegression:
        return new FourPLCurveFitter;
    case StandardCurve::FivePLRegression:
        return new FivePLCurveFitter;
    case StandardCurve::QuadraticRegression:
        return new PolynomialCurveFitter(2);
    case StandardCurve::CubicRegression:
        return new PolynomialCurveFitter(3);
    case StandardCurve::NaturalSplineInterpolation:
        return new NaturalCubicSplineFitter;
    default:
        return nullptr;
    }
}

StandardCurve::StandardCurve()
    : d(new StandardCurvePrivate(this))
{
    // Queued receivers and QML need the enums of the signals as meta-types.
    qRegisterMetaType<StandardCurve::FittingMode>();
    qRegisterMetaType<StandardCurve::ParameterSource>();
    // The timer only rebuilds a curve that is still stale when it fires.
    connect(&d->refreshTimer, &QTimer::timeout, this, [this] {
        if (d->stale)
            d->rebuild(true);
    });
    connect(d->fitter.data(), &AsyncCurveFitter::finished, this, [this] { d->finished(); });
    // noCurveReason depends on these four states, so a change to any of them re-announces it.
    connect(this, &StandardCurve::staleChanged, this, &StandardCurve::noCurveReasonChanged);
    connect(this, &StandardCurve::fittingModeChanged, this, &StandardCurve::noCurveReasonChanged);
    connect(this, &StandardCurve::parameterSourceChanged, this, &StandardCurve::noCurveReasonChanged);
    connect(this, &StandardCurve::standardPointsChanged, this, &StandardCurve::noCurveReasonChanged);
}

StandardCurve::~StandardCurve()
{
    // The connections and the fitter's signals are cut before the fitter is released, so no lambda
    // that captures this runs during destruction.
    StandardCurvePrivate::disconnectAll(d->standardsConnections);
    StandardCurvePrivate::disconnectAll(d->blanksConnections);
    StandardCurvePrivate::disconnectAll(d->plateConnections);
    StandardCurvePrivate::disconnectAll(d->wellModelConnections);
    disconnect(d->fitter.data(), nullptr, this, nullptr);
    d->fitter.reset();
}

void StandardCurve::setPlate(QSharedPointer<Plate> plate)
{
    // Setting the same plate again does nothing.
    if (plate == d->plate)
        return;
    d->plate = std::move(plate);
    d->connectPlate();
    emit plateChanged();
    // The curve only goes stale here; the rebuild waits for refresh or forceRefresh.
    markStale();
}

QSharedPointer<Plate> StandardCurve::plate() const
{
    return d->plate;
}

void StandardCurve::setStandardsModel(QSharedPointer<DataModel> model)
{
    StandardCurvePrivate::disconnectAll(d->standardsConnections);
    // Points are cleared and announced at once, so views stop showing the old standards before the
    // rebuild.
    d->standardPoints.clear();
    emit standardPointsChanged(d->standardPoints);
    d->standardsModel = std::move(model);
    d->connectModel(d->standardsModel, d->standardsConnections);
    markStale();
    emit standardsModelChanged();
}

QSharedPointer<DataModel> StandardCurve::standardsModel() const
{
    return d->standardsModel;
}

DataModel* StandardCurve::standardsModel_raw() const
{
    return d->standardsModel.data();
}

void StandardCurve::setBlanksModel(QSharedPointer<DataModel> model)
{
    StandardCurvePrivate::disconnectAll(d->blanksConnections);
    // Blanks are only watched: any change to them makes the curve stale.
    d->blanksModel = std::move(model);
    d->connectModel(d->blanksModel, d->blanksConnections);
    markStale();
}

QSharedPointer<DataModel> StandardCurve::blanksModel() const
{
    return d->blanksModel;
}

StandardCurve::FittingMode StandardCurve::fittingMode() const
{
    return d->fittingMode;
}

bool StandardCurve::hasFittingMethod() const
{
    return d->fitter->fitterImpl() != nullptr;
}

// The checks run from a missing method to a failed fit, and the first obstacle found is the one
// reported.
QString StandardCurve::noCurveReason() const
{
    const CurveFitter* model = d->fitter->fitterImpl();
    if (!model)
        return translatedText("curve-no-fitting-method", "No fitting method chosen");
    // Parameters typed by hand need no standards.
    if (d->parameterSource != FittedFromStandards)
        return {};
    const QString missing = d->missingStandards(*model);
    if (!missing.isEmpty())
        return missing;
    // Standards enough, and the fit ran through them without a curve: the model cannot be
    // fitted to these readings, which the user mends at the standards or the method.
    if (!d->stale && !d->fitter->busy() && !d->fitter->isValid())
        return translatedText("curve-fit-failed",
                              "The chosen fitting method found no curve through the "
                              "standards. Check their readings or choose another method.");
    return {};
}

QString StandardCurvePrivate::missingStandards(const CurveFitter& model) const
{
    // The counts cover standards with at least one assigned well: those with a known
    // concentration, those with a finite mean reading, those with no reading because their
    // readings are undefined, and those with both values that the model does not leave out.
    int assigned = 0;
    int known = 0;
    int read = 0;
    // Standards read whose values cannot be computed: the blank subtracted from them has none.
    int unblanked = 0;
    int usable = 0;
    if (standardsModel && plate && plate->layout()) {
        const auto layout = plate->layout();
        const auto wells = layout->model();
        for (int i = 0; i < standardsModel->rowCount(); ++i) {
            const QList<int> indices = layout->assignedIndices(standardsModel, i);
            // A standard without wells is not counted at all.
            if (indices.isEmpty())
                continue;
            ++assigned;
            const double concentration =
                toNumber(standardsModel->data(standardsModel->index(i), DataRoles::KnownConcentrationRole));
            const GroupReadings readings =
                wells ? GroupReadings(*wells, indices, DataRoles::MeasuredQuantityRole) : GroupReadings();
            const auto mean = readings.mean();
            const bool hasKnown = std::isfinite(concentration);
            const bool hasReading = mean && std::isfinite(*mean);
            unblanked += !hasReading && readings.undefined() ? 1 : 0;
            known += hasKnown ? 1 : 0;
            read += hasReading ? 1 : 0;
            usable += hasKnown && hasReading && model.leftOutReason(concentration).isEmpty() ? 1 : 0;
        }
    }
    // In the order the user mends them: the layout, the set-up, the readout.
    if (assigned == 0)
        return translatedText("curve-no-standard-wells", "No standard wells assigned");
    if (known == 0)
        return translatedText("curve-no-known-concentrations", "No known concentrations of the standards");
    if (read == 0 && unblanked > 0)
        return translatedText("value-blank-no-reading", "Blank has no reading");
    if (read == 0)
        return translatedText("curve-no-standard-readings", "The standards have no reading");
    // For example, 3 usable standards for a method that needs 4 give "Too few standards: 3 of the
    // 4 …".
    if (usable < model.minimumStandards())
        return translatedText("curve-too-few-standards",
                              "Too few standards: %1 of the %2 the fitting method needs have a known "
                              "concentration and a reading")
            .arg(usable)
            .arg(model.minimumStandards());
    return {};
}

StandardCurve::ParameterSource StandardCurve::parameterSource() const
{
    return d->parameterSource;
}

double StandardCurve::maxExtrapolationFactor() const
{
    return d->maxExtrapolationFactor;
}

double StandardCurve::maxDisplayConcentration() const
{
    return d->maxDisplayConcentration;
}

bool StandardCurve::parametersWithoutUnit() const
{
    return d->parametersWithoutUnit;
}

bool StandardCurve::isStale() const
{
    return d->stale;
}

QSharedPointer<AsyncCurveFitter> StandardCurve::fitter() const
{
    return d->fitter;
}

AsyncCurveFitter* StandardCurve::fitter_raw() const
{
    return d->fitter.data();
}

QVector<QPointF> StandardCurve::standardPoints() const
{
    return d->standardPoints;
}

std::function<double(double)> StandardCurve::standardCurveFunction() const
{
    return d->fitter->imageFunction();
}

double StandardCurve::concentration(double measuredQuantity) const
{
    return d->fitter->mapInverse(measuredQuantity);
}

QVector<double> StandardCurve::concentration(const QVector<double>& measuredQuantities) const
{
    QVector<double> result;
    result.reserve(measuredQuantities.size());
    // The inverse is fetched once and applied to each reading.
    const auto inverse = d->fitter->inverseImageFunction();
    for (double v : measuredQuantities)
        result.append(inverse(v));
    return result;
}

std::vector<double> StandardCurve::concentration(const std::vector<double>& measuredQuantities) const
{
    std::vector<double> result;
    result.reserve(measuredQuantities.size());
    const auto inverse = d->fitter->inverseImageFunction();
    for (double v : measuredQuantities)
        result.push_back(inverse(v));
    return result;
}

QString StandardCurve::leftOutReason(double concentration) const
{
    const CurveFitter* model = d->fitter->fitterImpl();
    // Manually entered parameters leave nothing out.
    return model && d->parameterSource != ManualEntry ? model->leftOutReason(concentration) : QString();
}

void StandardCurve::setFittingMode(StandardCurve::FittingMode mode)
{
    if (mode == d->fittingMode)
        return;
    // The fitter is replaced before the mode is stored and announced.
    d->fitter->setFitter(d->makeModel(mode));
    d->fittingMode = mode;
    emit fittingModeChanged(mode);
    markStale();
    // A curve that was stale already (waiting for a method, or its fit given up with the
    // previous model) tells nobody that it changed: the choice is fitted from here.
    refresh();
}

void StandardCurve::setParameterSource(StandardCurve::ParameterSource source)
{
    if (source == d->parameterSource)
        return;
    d->parameterSource = source;
    emit parameterSourceChanged(source);
    // The fitter is invalidated here whatever the new source is, because markStale invalidates
    // only under FittedFromStandards and returns early when the curve is already stale.
    d->fitter->invalidate();
    markStale();
}

void StandardCurve::setMaxExtrapolationFactor(double factor)
{
    const double old = d->maxExtrapolationFactor;
    // Factors equal to a relative 1e-12 count as the same: 2 and 2 + 1e-13 change nothing.
    if (std::abs(old - factor) * 1e12 <= std::min(std::abs(old), std::abs(factor)))
        return;
    d->maxExtrapolationFactor = factor;
    emit maxExtrapolationFactorChanged(factor);
    markStale();
}

void StandardCurve::markStale()
{
    // A curve that is already stale gets no second signal and no second invalidation.
    if (d->stale)
        return;
    if (d->parameterSource == FittedFromStandards)
        d->fitter->invalidate();
    d->stale = true;
    emit staleChanged(true);
}

void StandardCurve::refresh()
{
    // Only a stale curve is rebuilt, and each call restarts the timer.
    if (d->stale)
        d->refreshTimer.start();
}

void StandardCurve::forceRefresh()
{
    if (!d->stale)
        return;
    // The pending timer is stopped so that it does not rebuild a second time after this
    // synchronous rebuild.
    d->refreshTimer.stop();
    d->rebuild(false);
}

QString StandardCurve::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.StandardCurve");
}

int StandardCurve::version() const
{
    return 3;
}
