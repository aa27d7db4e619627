/*
 * Checks that replicate wells agree. For each row of each data table it takes the wells the plate
 * layout assigns to that row, reads their raw measured values, and computes the population %CV
 * relative to the magnitude of the mean. A group holding a non-finite value becomes an
 * out-of-range failure that names its wells, the first group above MaximumCv becomes a warning,
 * and wells without a reading go through noReadingResult. Any of these are merged by
 * evaluateOverallResult; otherwise the check passes only if at least one group was examined.
 */
#include "evaluation/duplicatesvalidator.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "data/readings.h"
#include "translation.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// Display name of the unit of the plate's current measurement, used as the first argument of every
// message. Empty for a null plate or one without a measurement; OD and RLU get translated names,
// any other unit the measurement's own name.
QString unitText(QSharedPointer<const Plate> plate)
{
    const auto measurement = plate ? plate->currentMeasurement() : QSharedPointer<Measurement>();
    if (!measurement) {
        return QString();
    }
    switch (measurement->unit()) {
    case Measurement::OD:
        return translatedText("unit-name-od", "Absorbance");
    case Measurement::RLU:
        return translatedText("unit-name-rlu", "Luminescence");
    default:
        return measurement->unitName();
    }
}
} // namespace

DuplicatesValidator::DuplicatesValidator() = default;

DuplicatesValidator::~DuplicatesValidator() = default;

QString DuplicatesValidator::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.DuplicatesValidator");
}

int DuplicatesValidator::version() const
{
    return 1;
}

QStringList DuplicatesValidator::interfaces() const
{
    return PlateValidator::interfaces() << uri();
}

PlateValidator::Result DuplicatesValidator::validate(QSharedPointer<const Plate> plate,
                                                     QSharedPointer<const DataCollectionModel> data)
{
    const QString unit = unitText(plate);
    // Shortest text of the limit, so 10.0 is shown as "10" rather than "10.0000".
    const QString threshold = QString::number(MaximumCv, 'g', QLocale::FloatingPointShortest);
    // Without a data collection, with no tables in it, or without a plate or layout, there is
    // nothing to compare.
    if (!data || data->models().isEmpty() || !plate || !plate->layout()) {
        return Result(NotApplicable, QString());
    }
    const auto layout = plate->layout();
    const auto wellModel = layout->model();
    bool examined = false;
    // Replicates without a reading are compared with nothing; they are named instead, and the
    // check does not pass on them.
    QList<int> replicates;
    // Replicates read but without a value that is a finite number (read out of range): no %CV
    // of their group can be computed, and it is never within range.
    QList<int> uncomputable;
    std::optional<Result> spread;
    for (const auto& model : data->models()) {
        for (int row = 0; row < model->rowCount(); ++row) {
            // Every assigned well is collected, read or not, so that noReadingResult can later
            // name those without a reading.
            const QList<int> wells = layout->assignedIndices(model, row);
            replicates << wells;
            const GroupReadings readings(*wellModel, wells, DataRoles::RawMeasuredQuantityRole);
            const std::vector<double> values = readings.read();
            // One or no read value has no spread; such a group does not count as examined.
            if (values.size() < 2) {
                continue;
            }
            // The read wells in the same order as values, so index i of values names its well
            // through read.at(i).
            const QList<int> read = readings.wells(WellReading::Read);
            QList<int> beyond;
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (!std::isfinite(values.at(i))) {
                    beyond << read.at(int(i));
                }
            }
            // The group counts as examined, but its wells are reported instead of its %CV.
            if (!beyond.isEmpty()) {
                examined = true;
                uncomputable << beyond;
                continue;
            }
            double sum = 0.0;
            for (double value : values) {
                sum += value;
            }
            const double mean = sum / double(values.size());
            double squares = 0.0;
            for (double value : values) {
                squares += (value - mean) * (value - mean);
            }
            examined = true;
            // A mean at or near zero would make the ratio meaningless or infinite; the group
            // counts as examined but is not judged on spread.
            if (std::abs(mean) <= 1e-12) {
                continue;
            }
            // Relative to the mean's magnitude, so that a negative mean (after a
            // blank subtraction) is judged by its real spread.
            const double cv = std::sqrt(squares / double(values.size())) / std::abs(mean) * 100.0;
            // Only the first group over the limit makes the warning; further ones add nothing.
            // Example: values 90 and 110 give mean 100, squares 200, standard deviation sqrt(200 /
            // 2) = 10 and %CV 10, which is not above 10 and so passes.
            if (cv > MaximumCv && !spread) {
                spread = Result(Warning,
                                translatedText("plate-validation-smart-duplicates-warning",
                                               "%1 %CV of replicate wells is abnormally high (%CV > %2%). "
                                               "Please verify that all replicates are properly assigned.")
                                    .arg(unit, threshold));
            }
        }
    }
    // Built from every assigned well, so it covers wells of groups skipped above for having fewer
    // than two readings.
    const auto unread = noReadingResult(plate, replicates);
    std::optional<Result> outOfRange;
    if (!uncomputable.isEmpty()) {
        // Sorted by well index so the names appear in plate order regardless of which table found
        // them.
        std::sort(uncomputable.begin(), uncomputable.end());
        QStringList names;
        for (int well : qAsConst(uncomputable)) {
            names << layout->wellCoord(well);
        }
        outOfRange = Result(Fail, translatedText("plate-validation-smart-duplicates-outofrange-fail",
                                                 "%1 %CV of replicate wells cannot be computed: wells %2 "
                                                 "were read out of range.")
                                      .arg(unit, names.join(QStringLiteral(", "))));
    }
    // Any problem outweighs a pass; results that did not occur are given as default Results.
    if (spread || unread || outOfRange) {
        return evaluateOverallResult(
            {outOfRange.value_or(Result()), spread.value_or(Result()), unread.value_or(Result())});
    }
    // Tables with rows but no group of at least two readings leave nothing examined, so the check
    // does not apply.
    if (!examined) {
        return Result(NotApplicable, QString());
    }
    return Result(Pass, translatedText("plate-validation-smart-duplicates-pass",
                                       "%1 %CV of replicate wells are within range (%CV ≤ %2%).")
                            .arg(unit, threshold));
}
