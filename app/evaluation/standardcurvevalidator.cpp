/*
 * Smart rule that judges the standards and the fitted standard curve. prepare() stores the curve
 * and, when a refit is due, holds `done` back until the curve stops being stale. validate() then
 * combines three results: whether the standards' mean readings run monotonically with
 * concentration, whether the curve meets the check of its fitting mode, and a warning that names
 * unread standard wells. The fitting mode chooses the curve check: R² for polynomial fits,
 * recovery of each standard for 4PL and 5PL, and shape flags for the natural spline. The private
 * class keeps the curve between prepare() and validate().
 */
#include "evaluation/standardcurvevalidator.h"

#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datareduction.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "logging.h"
#include "translation.h"

#include <QLocale>

#include <cmath>
#include <map>

namespace {
// A polynomial fit passes only when R² is above this value; exactly 0.99 warns.
constexpr double MinimumRSquared = 0.99;
// The recovery (back-calculated over known concentration) bounds are inclusive: 0.8 and 1.2 pass,
// and the messages show them as 80 and 120.
constexpr double MinimumRecovery = 0.8;
constexpr double MaximumRecovery = 1.2;

QString shortest(double value)
{
    // Uses the shortest round-trip form, so 0.99 prints as 0.99 and 80.0 prints as 80.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

PlateValidator::Result warning(const char* id, const char* english)
{
    // Builds a Warning whose translated text takes no arguments.
    return PlateValidator::Result(PlateValidator::Warning, translatedText(id, english));
}
} // namespace

class StandardCurveValidatorPrivate
{
public:
    explicit StandardCurveValidatorPrivate(StandardCurveValidator* q)
        : q(q)
    {
    }

    // The known concentration of a standard row's first well.
    static QVariant knownConcentration(const QSharedPointer<const Plate>& plate, const QList<int>& wells)
    {
        // Only the first well is read, and the other wells of the row are not consulted. `wells`
        // must not be empty and the plate must have a layout; the callers skip empty rows first.
        const auto model = plate->layout()->model();
        return model->data(model->index(wells.first(), 0), DataRoles::KnownConcentrationRole);
    }

    // The wells of the standard rows none of whose wells has a reading, and those of the
    // subtracted controls without one.
    static QList<int> unreadStandardWells(const QSharedPointer<const Plate>& plate,
                                          const QSharedPointer<const DataCollectionModel>& data)
    {
        const auto standards = data ? data->oneModelByType(DataModel::Known) : QSharedPointer<DataModel>();
        const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
        if (!standards || !layout) {
            return {};
        }
        QList<int> unread;
        bool placed = false;
        for (int row = 0; row < standards->rowCount(); ++row) {
            const QList<int> wells = layout->assignedIndices(standards, row);
            // `placed` records whether any standard row has at least one well on the plate.
            placed = placed || !wells.isEmpty();
            // A row counts as unread only when none of its wells has a reading; a row with some
            // read wells is left out.
            if (layout->noneRead(wells)) {
                unread << wells;
            }
        }
        // Subtracted controls without a reading are added only when some standard is on the plate,
        // so a plate without standards does not report them here.
        return placed ? unread + plate->dataReduction()->subtractedWellsWithoutReading() : unread;
    }

    PlateValidator::Result validateStandardsMonotonoic(QSharedPointer<const Plate> plate,
                                                       QSharedPointer<const DataCollectionModel> data) const;
    // With `unread` set some standards or a subtracted control have no reading, and a fit that
    // failed is their doing: only what the read standards show is judged.
    PlateValidator::Result validateStandardCurve(QSharedPointer<const Plate> plate,
                                                 QSharedPointer<const DataCollectionModel> data,
                                                 bool unread) const;
    bool validateStandardsInPlateLayoutOk(QSharedPointer<const Plate> plate,
                                          QSharedPointer<const DataModel> standards) const;
    bool isFittingOk(StandardCurve::FittingMode mode) const;
    PlateValidator::Result validatePolynomialRegression() const;
    PlateValidator::Result validateLogisticsRegression(QSharedPointer<const Plate> plate,
                                                       QSharedPointer<const DataModel> standards) const;
    PlateValidator::Result validateSpline() const;

    StandardCurveValidator* q;
    // The curve from the last prepare(). It is null until then, and with a null curve validate()
    // judges only the series and the readings.
    QSharedPointer<const StandardCurve> curve;
};

PlateValidator::Result StandardCurveValidatorPrivate::validateStandardsMonotonoic(
    QSharedPointer<const Plate> plate, QSharedPointer<const DataCollectionModel> data) const
{
    const auto standards = data ? data->oneModelByType(DataModel::Known) : QSharedPointer<DataModel>();
    if (!standards || !plate || !plate->layout()) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    // Keying the means by known concentration orders the series by concentration. Rows of equal
    // concentration collapse to the mean of the last such row.
    std::map<double, double> means;
    for (int row = 0; row < standards->rowCount(); ++row) {
        const QList<int> wells = plate->layout()->assignedIndices(standards, row);
        if (wells.isEmpty()) {
            continue;
        }
        const std::optional<double> mean = calcMeanMeasuredQuantity(plate, wells);
        bool ok = false;
        const double concentration = knownConcentration(plate, wells).toDouble(&ok);
        if (mean && ok) {
            means[concentration] = *mean;
        }
    }
    // With fewer than two distinct concentrations that have a mean, there is no series to judge.
    if (means.size() < 2) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    // The direction is set by the ends, comparing the mean at the highest concentration with the
    // mean at the lowest. Strict comparisons make equal neighbours non-monotonic, so means 1, 2, 2
    // warn. Equal ends make `rising` false, so 1, 3, 1 is checked as falling and fails at 3.
    const bool rising = means.rbegin()->second > means.begin()->second;
    bool monotonic = true;
    for (auto it = std::next(means.begin()); monotonic && it != means.end(); ++it) {
        const double previous = std::prev(it)->second;
        monotonic = rising ? it->second > previous : it->second < previous;
    }
    if (monotonic) {
        return PlateValidator::Result(
            PlateValidator::Pass,
            translatedText("plate-validation-smart-monotoneStandardsValidation-pass",
                           "Defined standards resulted in a monotonic measurement series."));
    }
    return warning(
        "plate-validation-smart-monotoneStandardsValidation-warning",
        "Defined standards resulted in a non-monotonic measurement series. Please check the standards.");
}

PlateValidator::Result StandardCurveValidatorPrivate::validateStandardCurve(
    QSharedPointer<const Plate> plate, QSharedPointer<const DataCollectionModel> data, bool unread) const
{
    // Without a curve from prepare(), nothing about the curve is judged.
    if (!curve) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    if (countWellsByPredicates(plate, {isStandard()}) < 1) {
        // An assay with standards expects concentrations: without standard wells, or without a
        // method to fit them, it has none, which its curve says and the check does not pass.
        const bool expected = data && data->oneModelByType(DataModel::Known);
        if (expected && !curve->hasFittingMethod()) {
            return warning("plate-validation-smart-standardcurve-nofittingmethod-warning",
                           "Calculation of standard curve failed. Please select a fitting method.");
        }
        // When no standards are expected, the reason is cleared and the result is NotApplicable;
        // when they are expected, an empty reason from the curve also gives NotApplicable.
        const QString reason = expected ? curve->noCurveReason() : QString();
        return PlateValidator::Result(
            reason.isEmpty() ? PlateValidator::NotApplicable : PlateValidator::Warning, reason);
    }
    // Standard wells are placed here, so a curve without a fitting method warns whether or not the
    // data has a standards model.
    if (!curve->hasFittingMethod()) {
        return warning("plate-validation-smart-standardcurve-nofittingmethod-warning",
                       "Calculation of standard curve failed. Please select a fitting method.");
    }
    const StandardCurve::FittingMode mode = curve->fittingMode();
    const auto standards = data ? data->oneModelByType(DataModel::Known) : QSharedPointer<DataModel>();
    // Every placed standard row needs a numeric known concentration in its first well; a missing
    // standards model passes this check.
    if (!validateStandardsInPlateLayoutOk(plate, standards)) {
        return warning("plate-validation-smart-standardcurve-concentrationmissing-warning",
                       "Known values for standard concentrations are missing. Please check setup.");
    }
    const QString problem = curve->fitter() ? curve->fitter()->curveProblem() : QString();
    // With unread standards, a failed fit or a curve problem is put down to the missing readings,
    // so this check steps aside and the no-reading warning speaks instead.
    if (unread && (!isFittingOk(mode) || !problem.isEmpty())) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    if (!isFittingOk(mode)) {
        return warning("plate-validation-smart-standardcurve-fittingerror-warning",
                       "Calculation of standard curve failed. Please check standards and fitting method.");
    }
    // A curve that reads readings back as nothing has failed, whatever its fit's figures say.
    if (!problem.isEmpty()) {
        return PlateValidator::Result(PlateValidator::Fail, problem);
    }
    // Point-to-point and any other unlisted mode fall to default and give NotApplicable, even
    // though isFittingOk() accepts point-to-point.
    switch (mode) {
    case StandardCurve::LinearRegression:
    case StandardCurve::QuadraticRegression:
    case StandardCurve::CubicRegression:
        return validatePolynomialRegression();
    case StandardCurve::FourPLRegression:
    case StandardCurve::FivePLRegression:
        return validateLogisticsRegression(plate, standards);
    case StandardCurve::NaturalSplineInterpolation:
        return validateSpline();
    default:
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
}

bool StandardCurveValidatorPrivate::validateStandardsInPlateLayoutOk(
    QSharedPointer<const Plate> plate, QSharedPointer<const DataModel> standards) const
{
    // Without a standards model there is nothing to check.
    if (!standards) {
        return true;
    }
    for (int row = 0; row < standards->rowCount(); ++row) {
        const QList<int> wells = plate->layout()->assignedIndices(standards, row);
        if (wells.isEmpty()) {
            continue;
        }
        bool ok = false;
        knownConcentration(plate, wells).toDouble(&ok);
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool StandardCurveValidatorPrivate::isFittingOk(StandardCurve::FittingMode mode) const
{
    const auto fitter = curve->fitter();
    switch (mode) {
    // Point-to-point needs no fitter.
    case StandardCurve::PointToPoint:
        return true;
    case StandardCurve::NaturalSplineInterpolation:
        // A spline counts as fitted when its third parameter holds a valid value; every other mode
        // needs a fitter with a numeric R².
        return fitter && fitter->parameter(2).value.isValid();
    default:
        return fitter && !std::isnan(getFittingParameter(fitter->parameters(), QStringLiteral("R²")));
    }
}

PlateValidator::Result StandardCurveValidatorPrivate::validatePolynomialRegression() const
{
    const auto fitter = curve->fitter();
    const double rSquared =
        fitter ? getFittingParameter(fitter->parameters(), QStringLiteral("R²")) : std::nan("");
    // A missing or zero R² is taken as nothing to judge, so R² = 0 gives NotApplicable rather than
    // a warning.
    if (std::isnan(rSquared) || std::abs(rSquared) <= 1e-12) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    // R² = 0.995 passes, and R² = 0.99 exactly warns.
    if (rSquared > MinimumRSquared) {
        return PlateValidator::Result(
            PlateValidator::Pass,
            translatedText("plate-validation-smart-standardcurve-polynomialregression-pass",
                           "Curve fitting good (R² > %1).")
                .arg(shortest(MinimumRSquared)));
    }
    return PlateValidator::Result(
        PlateValidator::Warning,
        translatedText("plate-validation-smart-standardcurve-polynomialregression-warning",
                       "Curve fitting resulted in an R² value that is ≤ %1. Please check the standards.")
            .arg(shortest(MinimumRSquared)));
}

PlateValidator::Result
StandardCurveValidatorPrivate::validateLogisticsRegression(QSharedPointer<const Plate> plate,
                                                           QSharedPointer<const DataModel> standards) const
{
    if (!standards || !curve) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    struct Kept
    {
        double rounded;
        double known;
        int row;
    };
    std::vector<Kept> kept;
    // Each placed standard row's mean is read back through the curve as a concentration, then
    // compared with the row's known concentration.
    for (int row = 0; row < standards->rowCount(); ++row) {
        const QList<int> wells = plate->layout()->assignedIndices(standards, row);
        if (wells.isEmpty()) {
            continue;
        }
        const std::optional<double> mean = calcMeanMeasuredQuantity(plate, wells);
        if (!mean) {
            // One placed row without a mean reading makes the whole recovery check NotApplicable.
            return PlateValidator::Result(PlateValidator::NotApplicable, QString());
        }
        const double concentration = curve->concentration(*mean);
        // Rounds half up to three decimals: 1.23456 becomes 1.235.
        const double rounded = std::floor(concentration * 1000.0 + 0.5) / 1000.0;
        // There is no conversion check here. A non-numeric known reads as 0 and is skipped below,
        // and validateStandardCurve() has already required numeric knowns.
        const double known = knownConcentration(plate, wells).toDouble();
        kept.push_back({rounded, known, row});
    }
    if (kept.empty()) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    const QString low = shortest(MinimumRecovery * 100.0);
    const QString high = shortest(MaximumRecovery * 100.0);
    for (const Kept& standard : kept) {
        // Standards with a zero known or a zero back-calculated concentration are skipped, so a
        // blank standard never fails recovery. NaN is not skipped by this test and is judged
        // below.
        if (std::abs(standard.known) <= 1e-12 || std::abs(standard.rounded) <= 1e-12) {
            continue;
        }
        // A known of 10 with a back-calculated 8.5 gives 0.85, which passes; a back-calculated 7.9
        // gives 0.79, which warns.
        const double recovery = standard.rounded / standard.known;
        // A standard whose concentration cannot be read back through the curve
        // (NaN) is not recovered at all.
        if (std::isnan(recovery) || recovery < MinimumRecovery || recovery > MaximumRecovery) {
            if (LogCApp().isDebugEnabled()) {
                qCDebug(LogCApp) << "Standard curve validator will produce a warning for Standard"
                                 << standard.row << "with a recovery of" << recovery;
            }
            // The first standard out of range ends the check, and later standards are not looked
            // at.
            return PlateValidator::Result(
                PlateValidator::Warning,
                translatedText(
                    "plate-validation-smart-standardcurve-logisticregression-warning",
                    "Curve fitting resulted in a recovery below %1% or above %2%. Please check the "
                    "standards.")
                    .arg(low, high));
        }
    }
    return PlateValidator::Result(
        PlateValidator::Pass, translatedText("plate-validation-smart-standardcurve-logisticregression-pass",
                                             "Curve fitting is good (%1% ≤ recovery ≤ %2%).")
                                  .arg(low, high));
}

PlateValidator::Result StandardCurveValidatorPrivate::validateSpline() const
{
    const auto fitter = curve->fitter();
    // The spline fitter's first parameter flags monotonicity and its second flags freedom from
    // self-intersection; without a fitter, both read false.
    const bool monotonic = fitter && fitter->parameter(0).value.toBool();
    const bool selfIntersectionFree = fitter && fitter->parameter(1).value.toBool();
    // Self-intersection is reported ahead of non-monotonicity, so at most one of the two is said.
    if (!selfIntersectionFree) {
        return warning(
            "plate-validation-smart-self-intersecting-spline-warning",
            "Defined standards resulted in a self-intersecting spline. Please check the standards.");
    }
    if (!monotonic) {
        return warning("plate-validation-smart-non-monotonic-spline-warning",
                       "Defined standards resulted in a non-monotonic spline. Please check the standards.");
    }
    return PlateValidator::Result(PlateValidator::Pass,
                                  translatedText("plate-validation-smart-standardcurve-spline-pass",
                                                 "Fitted spline is non-self-intersecting and monotonic."));
}

StandardCurveValidator::StandardCurveValidator()
    : d(new StandardCurveValidatorPrivate(this))
{
}

StandardCurveValidator::~StandardCurveValidator() = default;

PlateValidator::Result StandardCurveValidator::validate(QSharedPointer<const Plate> plate,
                                                        QSharedPointer<const DataCollectionModel> data)
{
    // Standards without a reading, or a subtracted control without one, leave the series and the
    // curve without those values: that is said, not that the fit failed, and what the read
    // standards show is said beside it.
    const auto unread = noReadingResult(plate, d->unreadStandardWells(plate, data));
    // When every standard is read, the no-reading entry defaults to NotApplicable and drops out.
    // Otherwise its Warning makes the overall result at least a Warning, with only the Warning and
    // Fail messages joined.
    return evaluateOverallResult({d->validateStandardsMonotonoic(plate, data),
                                  d->validateStandardCurve(plate, data, unread.has_value()),
                                  unread.value_or(Result())});
}

void StandardCurveValidator::prepare(QSharedPointer<const Plate> plate,
                                     QSharedPointer<const DataCollectionModel>,
                                     QSharedPointer<const StandardCurve> curve, std::function<void()>&& done,
                                     bool)
{
    if (d->curve) {
        // Dropping the old curve's connections removes any handler waiting from an earlier
        // prepare(), whose `done` then never runs.
        disconnect(d->curve.data(), nullptr, this, nullptr);
    }
    d->curve = curve;
    const int standards = countWellsByPredicates(plate, {isStandard()});
    // `done` runs at once when there is no curve, no fitting method, a curve that is not stale, or
    // no standard wells, because no refit is awaited.
    if (!curve || !curve->hasFittingMethod() || !curve->isStale() || standards < 1) {
        done();
        return;
    }
    // Reports once, at the end of the refit; later refits belong to later validations.
    auto pending = QSharedPointer<std::function<void()>>::create(std::move(done));
    // The handler ignores signals while the curve is still stale. The first change to not-stale
    // disconnects it and runs `done`; `pending` is shared so the lambda can empty it.
    connect(curve.data(), &StandardCurve::staleChanged, this, [this, pending]() {
        if (!d->curve || d->curve->isStale() || !*pending) {
            return;
        }
        disconnect(d->curve.data(), nullptr, this, nullptr);
        // `done` is moved out and the slot cleared before the call, so a later signal that still
        // reaches the lambda finds nothing to run.
        const std::function<void()> finished = std::move(*pending);
        *pending = nullptr;
        finished();
    });
}

QString StandardCurveValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.StandardCurveValidator");
}

int StandardCurveValidator::version() const
{
    return 1;
}

QStringList StandardCurveValidator::interfaces() const
{
    // The base's interface URI comes first, followed by this validator's own.
    return PlateValidator::interfaces() << uri();
}
