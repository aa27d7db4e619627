/*
 * Base behaviour of the plate validators and the well checks their rules share. The base stores
 * nothing, reads nothing and reports ready from prepare() at once, so a rule that needs no
 * preparation only has to implement validate(). The free helpers read the plate's layout,
 * measurements and data reduction, and most of them treat a null plate, layout or model as no
 * wells or no value. evaluateOverallResult() folds the separate results of a rule into one, taking
 * the worst type and gathering the messages that matter for it.
 */
#include "evaluation/platevalidator.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datareduction.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "data/readings.h"

#include "translation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

PlateValidator::PlateValidator() = default;

PlateValidator::~PlateValidator() = default;

QString PlateValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateValidator");
}

QStringList PlateValidator::interfaces() const
{
    // The list holds only the base's own URI; derived validators append theirs to it, as
    // StandardCurveValidator::interfaces() does.
    return {QStringLiteral("com.zelvat.ostrel.PlateValidator")};
}

QJsonValue PlateValidator::serializeContent(ContentFlags) const
{
    return QJsonValue();
}

void PlateValidator::unserializeContent(UnserializationHelper&, const QJsonValue&, int, ContentFlags) {}

void PlateValidator::prepare(QSharedPointer<const Plate>, QSharedPointer<const DataCollectionModel>,
                             QSharedPointer<const StandardCurve>, std::function<void()>&& done, bool)
{
    // `done` runs synchronously, before prepare() returns, so a caller must be ready for the
    // finishing step to happen inside this call.
    done();
}

PlateValidator::Predicate isAssigned()
{
    return [](QSharedPointer<const Plate> plate, int well) {
        // A null plate, or a plate without a layout, makes every well unassigned.
        const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
        if (!layout) {
            return false;
        }
        const auto model = layout->model();
        // The layout model has one row per well; column 0 carries the assignment flag.
        return model->data(model->index(well, 0), DataRoles::AssignedRole).toBool();
    };
}

PlateValidator::Predicate isStandard()
{
    return [](QSharedPointer<const Plate> plate, int well) {
        return currentIndexMatchesType(plate, well, DataModel::Known);
    };
}

PlateValidator::Predicate isBelowThreshold(double threshold)
{
    return [threshold](QSharedPointer<const Plate> plate, int well) {
        const auto measurements = plate ? plate->measurements() : QSharedPointer<MeasurementModel>();
        if (!measurements) {
            // Without measurements the value counts as 0, so the well is below only for a positive
            // threshold: a threshold of 0.5 gives true, a threshold of 0 gives false.
            return 0.0 < threshold;
        }
        // Rows are measurements and columns are wells: this reads the current measurement's row at
        // the well's column.
        const QVariant raw = measurements->data(measurements->index(plate->currentMeasurementIndex(), well),
                                                MeasurementModel::MeasuredQuantityRole);
        bool ok = false;
        double value = raw.toDouble(&ok);
        if (!ok) {
            // A value that does not convert, such as an empty QVariant, becomes 0. A NaN does
            // convert, and because NaN < threshold is false, it is never below.
            value = 0.0;
        }
        return value < threshold;
    };
}

int countWellsByPredicates(QSharedPointer<const Plate> plate,
                           const std::vector<PlateValidator::Predicate>& predicates)
{
    // The number of wells comes from the rows of the current measurement model, not from the size
    // of the layout.
    const auto model = plate ? plate->currentMeasurementModel() : QSharedPointer<DataModel>();
    if (!model) {
        return 0;
    }
    const int wells = model->rowCount(QModelIndex());
    int count = 0;
    // A well counts only when every predicate holds, and the first false one ends the checks for
    // that well. An empty predicate list counts every well.
    for (int well = 0; well < wells; ++well) {
        bool all = true;
        for (const auto& predicate : predicates) {
            if (!predicate(plate, well)) {
                all = false;
                break;
            }
        }
        if (all) {
            ++count;
        }
    }
    return count;
}

QList<int> assignedWells(QSharedPointer<const Plate> plate)
{
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    QList<int> wells;
    const auto assigned = isAssigned();
    // Wells run over the layout's rows × columns in order, so the list comes out ascending; a null
    // layout gives an empty list.
    for (int well = 0; layout && well < layout->rows() * layout->columns(); ++well) {
        if (assigned(plate, well)) {
            wells << well;
        }
    }
    return wells;
}

std::optional<PlateValidator::Result> noReadingResult(QSharedPointer<const Plate> plate,
                                                      const QList<int>& wells)
{
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    if (!layout) {
        return std::nullopt;
    }
    QList<int> unread = layout->wellsWithoutReading(wells);
    if (unread.isEmpty()) {
        return std::nullopt;
    }
    // Sorting and then erasing adjacent duplicates names each well once, in ascending order,
    // whatever order or repeats the list has.
    std::sort(unread.begin(), unread.end());
    unread.erase(std::unique(unread.begin(), unread.end()), unread.end());
    QStringList names;
    for (int well : qAsConst(unread)) {
        names << layout->wellCoord(well);
    }
    return PlateValidator::Result(PlateValidator::Warning,
                                  translatedText("plate-validation-smart-noreading-warning",
                                                 "Wells without a reading: %1. Please read the plate again.")
                                      .arg(names.join(QStringLiteral(", "))));
}

std::optional<double> calcMeanMeasuredQuantity(QSharedPointer<const Plate> plate, const QList<int>& wells)
{
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    if (!layout) {
        return std::nullopt;
    }
    // The mean comes from meanReading over the measured-quantity role of the layout's model.
    return meanReading(*layout->model(), wells, DataRoles::MeasuredQuantityRole);
}

double getFittingParameter(const QVector<CurveFitter::Parameter>& parameters, const QString& name)
{
    for (const auto& parameter : parameters) {
        if (parameter.name == name) {
            bool ok = false;
            const double value = parameter.value.toDouble(&ok);
            // Only the first parameter with that name counts. If it does not convert, NaN is
            // returned without looking at later parameters of the same name.
            return ok ? value : std::nan("");
        }
    }
    return std::nan("");
}

bool currentIndexMatchesType(QSharedPointer<const Plate> plate, int well, DataModel::ModelType type)
{
    if (!plate || !plate->layout()) {
        return false;
    }
    // The data reduction's source supplies the models of the type. A well matches when the layout
    // lists it among the indices assigned to any of them, asked with row -1.
    const auto source = plate->dataReduction()->source();
    if (!source) {
        return false;
    }
    const auto layout = plate->layout();
    for (const auto& model : source->modelsByType(type)) {
        if (layout->assignedIndices(model, -1).contains(well)) {
            return true;
        }
    }
    return false;
}

PlateValidator::Result evaluateOverallResult(const QVector<PlateValidator::Result>& results)
{
    // The search starts at NotApplicable, the lowest rank, and the worst type wins: Pass, Warning
    // and NotApplicable give Warning. An empty list stays NotApplicable with an empty message.
    PlateValidator::ResultType type = PlateValidator::NotApplicable;
    for (const auto& result : results) {
        type = std::max(type, result.type);
    }
    QStringList messages;
    for (const auto& result : results) {
        // For an overall Pass, every message except the NotApplicable ones is kept. Otherwise only
        // Warning and Fail messages are kept, so the Pass notes beside a warning are dropped.
        const bool counts = type == PlateValidator::Pass ? result.type != PlateValidator::NotApplicable
                                                         : (result.type == PlateValidator::Warning ||
                                                            result.type == PlateValidator::Fail);
        if (counts) {
            messages << result.message;
        }
    }
    return PlateValidator::Result(type, messages.join(QLatin1Char('\n')));
}
