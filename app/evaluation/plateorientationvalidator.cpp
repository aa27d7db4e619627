#include "evaluation/plateorientationvalidator.h"

#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "logging.h"
#include "translation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

class PlateOrientationValidatorPrivate
{
public:
    explicit PlateOrientationValidatorPrivate(PlateOrientationValidator* q)
        : q(q)
    {
    }

    ~PlateOrientationValidatorPrivate()
    {
        turnedCurve.reset();
        curve.reset();
        turnedPlate.reset();
    }

    static bool usable(double rSquared) { return !std::isnan(rSquared) && std::abs(rSquared) > 1e-12; }
    // Some of the turned copy's standards lie in wells of the plate that were not read.
    static bool turnedStandardsUnread(const Plate& turned, const QSharedPointer<const DataModel>& standards);

    PlateValidator::Result validateStandardCurve(QSharedPointer<const Plate> plate) const;

    PlateOrientationValidator* q;
    QSharedPointer<Plate> turnedPlate;
    QSharedPointer<const StandardCurve> curve;
    std::unique_ptr<StandardCurve> turnedCurve;
    // The turned copy's standards lie (in part) in wells the reader did not
    // read: there is nothing of it to fit, and its goodness is unknown.
    bool turnedUnread = false;
};

bool PlateOrientationValidatorPrivate::turnedStandardsUnread(const Plate& turned,
                                                             const QSharedPointer<const DataModel>& standards)
{
    const auto layout = turned.layout();
    return layout && standards &&
           !layout->wellsWithoutReading(layout->assignedIndices(standards, -1)).isEmpty();
}

PlateValidator::Result
PlateOrientationValidatorPrivate::validateStandardCurve(QSharedPointer<const Plate> plate) const
{
    if (countWellsByPredicates(plate, {isStandard()}) < 1 || !curve || !curve->hasFittingMethod() ||
        (!turnedCurve && !turnedUnread)) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    // The reader reads only the wells in use, so on any plate that is not full the turned
    // standards' wells are unread: nothing can be compared, which is said without a verdict
    // (a warning here would stand on every ordinary plate and teach the user to ignore it).
    if (turnedUnread) {
        return PlateValidator::Result(
            PlateValidator::NotApplicable,
            translatedText("plate-validation-smart-orientation-notread",
                           "Could not be checked: the wells of a turned plate's standards were not read."));
    }
    const QString rSquared = QStringLiteral("R²");
    // A curve that reads nothing back fits nothing, whatever its R² says.
    const auto goodness = [&rSquared](const StandardCurve& fitted) {
        const auto fitter = fitted.fitter();
        return fitter && fitter->curveProblem().isEmpty()
                   ? getFittingParameter(fitter->parameters(), rSquared)
                   : std::nan("");
    };
    const double a = goodness(*curve);
    const double b = turnedCurve ? goodness(*turnedCurve) : std::nan("");
    if (!usable(a) && !usable(b)) {
        return PlateValidator::Result(PlateValidator::NotApplicable, QString());
    }
    const bool turnedFitsBetter = !usable(a) || (usable(b) && b > a);
    if (turnedFitsBetter) {
        return PlateValidator::Result(
            PlateValidator::Warning,
            translatedText(
                "plate-validation-smart-orientation-standardcurvevalidation-warning",
                "The standards corresponding to the 180-degree reverse orientation show a better curve "
                "fit. Please verify the microplate is in the correct orientation."));
    }
    return PlateValidator::Result(
        PlateValidator::Pass,
        translatedText("plate-validation-smart-orientation-standardcurvevalidation-pass",
                       "Mapping of standards resulted in an acceptable curve fitting."));
}

PlateOrientationValidator::PlateOrientationValidator()
    : d(new PlateOrientationValidatorPrivate(this))
{
}

PlateOrientationValidator::~PlateOrientationValidator() = default;

QSharedPointer<Plate> PlateOrientationValidator::turnPlate(QSharedPointer<const Plate> plate,
                                                           QSharedPointer<const DataCollectionModel> data)
{
    const auto turned = new_shared<Plate>();
    if (plate->layout()) {
        turned->setLayout(plate->layout()->clone());
    }
    const auto measurements = plate->measurements();
    const int current = plate->currentMeasurementIndex();
    if (measurements && current >= 0 && current < measurements->count()) {
        const auto measurement = measurements->measurements().at(current);
        QList<double> values = measurement->values();
        std::reverse(values.begin(), values.end());
        turned->startMeasurements();
        turned->measurements()->append(new_shared<Measurement>(values, measurement->timestamp(),
                                                               measurement->method(), measurement->unit()));
    }
    // The copy's values are reduced as the plate's are.
    const auto reduction = turned->dataReduction();
    const auto original = plate->dataReduction()->steps();
    const auto steps = reduction->steps();
    for (int i = 0; i < steps.size() && i < original.size(); ++i) {
        steps.at(i)->setEnabled(original.at(i)->isEnabled());
    }
    reduction->setPlate(turned);
    reduction->setSource(data);
    turned->setCurrentMeasurementIndex(0);
    return turned;
}

PlateValidator::Result PlateOrientationValidator::validate(QSharedPointer<const Plate> plate,
                                                           QSharedPointer<const DataCollectionModel>)
{
    // Its one result as it is: a check that could not compare keeps its reason.
    return d->validateStandardCurve(plate);
}

void PlateOrientationValidator::prepare(QSharedPointer<const Plate> plate,
                                        QSharedPointer<const DataCollectionModel> data,
                                        QSharedPointer<const StandardCurve> curve,
                                        std::function<void()>&& done, bool force)
{
    if (d->curve) {
        disconnect(d->curve.data(), nullptr, this, nullptr);
    }
    d->turnedCurve.reset();
    d->turnedUnread = false;
    d->curve = curve;
    d->turnedPlate = plate ? turnPlate(plate, data) : QSharedPointer<Plate>();
    const int standards = countWellsByPredicates(plate, {isStandard()});
    if (!curve || !curve->hasFittingMethod() || standards < 1 || !data) {
        done();
        return;
    }
    const auto finished = QSharedPointer<std::atomic<bool>>::create(false);
    const std::function<void()> callback = std::move(done);
    const auto complete = [this, finished, callback]() {
        // A turned copy with nothing to fit leaves only the plate's curve to wait for.
        if (d->turnedCurve ? d->turnedCurve->isStale() : !d->turnedUnread) {
            return;
        }
        if (d->curve && !d->curve->isStale() && !finished->load()) {
            disconnect(d->curve.data(), nullptr, this, nullptr);
            if (d->turnedCurve) {
                disconnect(d->turnedCurve.get(), nullptr, this, nullptr);
            }
            if (!finished->exchange(true)) {
                callback();
            }
        }
    };
    connect(curve.data(), &StandardCurve::staleChanged, this, complete);
    const auto standardsModel = data->oneModelByType(DataModel::Known);
    d->turnedUnread =
        PlateOrientationValidatorPrivate::turnedStandardsUnread(*d->turnedPlate, standardsModel);
    if (d->turnedUnread) {
        // The reader reads only the wells in use: had the plate been turned, its standards would
        // lie (in part) where no value was taken, and a fit of what is left would judge the turn
        // on values that are missing.
        qCDebug(LogCApp) << "The turned plate's standards were not read; its curve is not fitted.";
        complete();
        return;
    }
    d->turnedCurve = std::make_unique<StandardCurve>();
    connect(d->turnedCurve.get(), &StandardCurve::staleChanged, this, complete);
    if (LogCApp().isDebugEnabled()) {
        qCDebug(LogCApp) << "Try to fit the standard curve for the turned plate.";
    }
    d->turnedCurve->setPlate(d->turnedPlate);
    d->turnedCurve->setStandardsModel(standardsModel);
    d->turnedCurve->setBlanksModel(data->oneLabelByRole(DataRoles::PlateBlankLabelRole));
    d->turnedCurve->setFittingMode(curve->fittingMode());
    if (force) {
        d->turnedCurve->forceRefresh();
    } else {
        d->turnedCurve->refresh();
    }
}

QString PlateOrientationValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateOrientationValidator");
}

int PlateOrientationValidator::version() const
{
    return 1;
}

QStringList PlateOrientationValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}
