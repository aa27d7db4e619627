// The shared arithmetic of the result tables' cell functions.

#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datamodel.h"
#include "data/measurement.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "tables/compoundtablefunctorcolumn.h"
#include "tables/compoundtablemodel.h"
#include "tables/compoundtablemodel_p.h"
#include "translation.h"

#include <QAbstractItemModel>

#include <algorithm>
#include <iterator>

#include <cmath>
#include <exception>
#include <limits>
#include <numeric>

namespace {

// NaN marks a value that cannot be given, and Infinity marks the %CV of a zero mean.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Only concentrationCell uses this, for the limit printed after '>'.
const NumberDisplaySpec LimitSpec{'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange};

} // namespace

// The column gets a title and a width but no functor, so every caller must set one.
QSharedPointer<CompoundTableFunctorColumn> CompoundTableModel::makeColumn(const QString& title, int width)
{
    auto column = QSharedPointer<CompoundTableFunctorColumn>::create();
    column->setTitle(title);
    column->setDefaultWidth(width);
    return column;
}

QSharedPointer<CompoundTableFunctorColumn> CompoundTableModel::makeIndexColumn()
{
    auto column = makeColumn(translatedText("column-title-index", "#"), 60);
    // The second functor argument is ignored, and row 0 shows as 1 for every role.
    column->setFunctor([](int row, int) { return QVariant(row + 1); });
    return column;
}

double CompoundTableModel::meanOf(const GroupReadings& values)
{
    // A missing mean becomes NaN, which is why callers such as readBackCell test it with isnan.
    return values.mean().value_or(NaN);
}

std::size_t CompoundTableModel::readingCount(const GroupReadings& values)
{
    return values.readCount();
}

QString CompoundTableModel::noReadingText()
{
    return translatedText("value-no-reading", "No reading");
}

QVariant CompoundTableModel::meanCell(const GroupReadings& values, int role, NumberDisplaySpec spec)
{
    const auto mean = values.mean();
    if (!mean) {
        return noMeanCell(values, role);
    }
    return prepareDoubleValue(*mean, role, spec);
}

QVariant CompoundTableModel::noMeanCell(const GroupReadings& values, int role)
{
    // Wells that were read but have no blank-subtracted value lack the blank's reading, not
    // their own.
    const QString text = values.undefined() ? translatedText("value-blank-no-reading", "Blank has no reading")
                                            : noReadingText();
    // The text rides in the number spec, so text roles show it while other roles get NaN. Example:
    // read wells with undefined blank-subtracted values show "Blank has no reading".
    return prepareDoubleValue(NaN, role, {'f', 3, true, text, NumberDisplaySpec::ShowOutOfRange});
}

std::optional<QVariant> CompoundTableModel::oneReadingCell(const GroupReadings& values, int role)
{
    // A replicate's %CV of 0 would read as replicates that agree; a row of one well by design
    // keeps its own rule.
    if (values.size() < 2 || values.readCount() != 1) {
        return std::nullopt;
    }
    return prepareDoubleValue(NaN, role,
                              {'f', 3, true, translatedText("value-cv-one-reading", "One reading only"),
                               NumberDisplaySpec::ShowOutOfRange});
}

QString CompoundTableModel::valueLines(const GroupReadings& readings, const NumberDisplaySpec& spec)
{
    const std::vector<double>& values = readings.values();
    // One line per well, in the order of the wells column beside it: a well without a reading
    // keeps its line, empty or with the number display's text for no value, so that no reading is shown
    // against another well.
    QStringList lines;
    lines.reserve(int(values.size()));
    for (double value : values) {
        // values() covers every well, read or not, so the lines stay aligned with the wells
        // column.
        lines << numberToString<double>(value, spec);
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<double> CompoundTableModel::concentrationOf(const StandardCurve& curve, double measured)
{
    try {
        // Any std::exception from the curve becomes nullopt, which readBackCell turns into an
        // invalid QVariant.
        return curve.concentration(measured);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QVariant CompoundTableModel::concentrationCell(double concentration, double displayLimit, int role)
{
    // Only text roles get the ">limit" text; other roles receive the raw concentration even above
    // the limit. Example: with a limit of 100, a concentration of 250 shows ">" plus 100, while
    // other roles get 250.
    if (concentration > displayLimit &&
        (role == Qt::DisplayRole || role == DataRoles::DisplayConcentrationRole)) {
        return QString(QLatin1Char('>') + numberToString<double>(displayLimit, LimitSpec));
    }
    const NumberDisplaySpec spec{'f', 3, true, translatedText("value-out-of-range", "Out of range"),
                                 NumberDisplaySpec::ShowOutOfRange};
    return prepareDoubleValue(concentration, role, spec);
}

QVariant CompoundTableModel::readBackCell(const StandardCurve& curve, const GroupReadings& values,
                                          double factor, int role)
{
    // Wells without a reading give no mean, and that is what the cell says, not that the curve failed.
    const double mean = meanOf(values);
    // A NaN mean covers both a group without readings and one with undefined values.
    if (std::isnan(mean)) {
        return noMeanCell(values, role);
    }
    const auto read = concentrationOf(curve, mean);
    if (!read) {
        return QVariant();
    }
    // A reading the curve cannot read back says why, where the user looks.
    if (std::isnan(*read) && (role == Qt::DisplayRole || role == DataRoles::DisplayConcentrationRole)) {
        // Without a fitter or a problem text, a NaN falls through to concentrationCell and shows
        // "Out of range".
        const QString problem = curve.fitter() ? curve.fitter()->readBackProblem(mean) : QString();
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    // The factor is applied after the curve's mapping, and the limit is compared with the scaled
    // value. Example: a read-back of 40 with factor 3 gives 120, which is above a limit of 100 and
    // so shows ">100".
    return concentrationCell(*read * factor, curve.maxDisplayConcentration(), role);
}

bool CompoundTableModel::readsBack(const StandardCurve* curve)
{
    // The short-circuit order means fitter() is reached only after the curve exists, has a method
    // and is not stale.
    return curve && curve->hasFittingMethod() && !curve->isStale() && curve->fitter()->isValid();
}

QVariant CompoundTableModel::noCurveCell(const StandardCurve* curve, const GroupReadings& values, int role)
{
    // Reasons are given only for text roles and only when a curve exists.
    const bool said = curve && (role == Qt::DisplayRole || role == DataRoles::DisplayConcentrationRole);
    // Until a method is chosen no row has a concentration, read or not.
    if (said && !curve->hasFittingMethod()) {
        return curve->noCurveReason();
    }
    // A row without a mean lacks that first, whatever the curve lacks.
    if (!values.mean()) {
        return noMeanCell(values, role);
    }
    const QString reason = said ? curve->noCurveReason() : QString();
    // An empty reason gives an invalid QVariant, which is a blank cell.
    return reason.isEmpty() ? QVariant() : QVariant(reason);
}

std::optional<GroupReadings>
CompoundTableModel::measuredQuantitiesByRow(QSharedPointer<const PlateWellData> layout,
                                            QSharedPointer<const DataModel> model, int row, int role)
{
    if (!layout) {
        return std::nullopt;
    }
    // A row of -1 asks for the wells of every row.
    const QList<int> indices = layout->assignedIndices(model, row);
    if (indices.isEmpty()) {
        return std::nullopt;
    }
    const QSharedPointer<const QAbstractItemModel> wells = layout->model();
    for (int i : indices) {
        bool ok = false;
        // Each well must convert to a number for the role; one non-number discards the whole
        // group, while NaN converts and stays.
        wells->data(wells->index(i, 0), role).toDouble(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    return GroupReadings(*wells, indices, role);
}

std::optional<double>
CompoundTableModel::meanMeasuredQuantityByRow(QSharedPointer<const PlateWellData> layout,
                                              QSharedPointer<const DataModel> model, int row, int role)
{
    const auto values = measuredQuantitiesByRow(std::move(layout), std::move(model), row, role);
    return values ? values->mean() : std::nullopt;
}

double CompoundTableModel::calculateMeasuredQuantityVariation(const GroupReadings& measured)
{
    const std::vector<double> values = measured.read();
    // Of several replicates, one reading has no spread to tell.
    if (values.empty() || measured.undefined() || (measured.size() > 1 && values.size() < 2)) {
        return NaN;
    }
    const double m = meanOf(measured);
    // An exact zero mean is caught before the division below.
    if (m == 0.0) {
        return Infinity;
    }
    double sum = 0.0;
    for (double x : values) {
        sum += (x - m) * (x - m);
    }
    // Population deviation (divisor n): replicates are the whole set, not a sample of one.
    return std::sqrt(sum / double(values.size())) / std::fabs(m) * 100.0;
}

double CompoundTableModel::calculateConcentrationVariation(QSharedPointer<StandardCurve> curve,
                                                           const GroupReadings& values, double factor) const
{
    const std::vector<double> measured = values.read();
    if (!curve || measured.empty() || values.undefined() || (values.size() > 1 && measured.size() < 2)) {
        return NaN;
    }
    // The vector overload maps every reading at once, and an empty result gives NaN.
    const std::vector<double> concentrations = curve->concentration(measured);
    if (concentrations.empty()) {
        return NaN;
    }
    const double upperBound = curve->maxDisplayConcentration();
    // The reference is the concentration of the mean value, not the mean of the concentrations.
    const double reference = curve->concentration(meanOf(values)) * factor;
    double sum = 0.0;
    for (double c : concentrations) {
        if (c > upperBound) {
            // One concentration above the limit makes the sum NaN and stops the loop. The
            // zero-reference test below still runs first, so a reference near 0 returns Infinity
            // regardless.
            sum = NaN;
            break;
        }
        // Example: concentrations 4 and 6 with factor 2 become 8 and 12 against reference 10; the
        // sum 8 divided by 2 gives 4, sqrt 4 = 2, and 2/10*100 = 20%.
        sum += (c * factor - reference) * (c * factor - reference);
    }
    if (std::fabs(reference) <= 1e-12) {
        return Infinity;
    }
    return std::sqrt(sum / double(concentrations.size())) / std::fabs(reference) * 100.0;
}

QVariant CompoundTableModel::prepareDoubleValue(double value, int role, const NumberDisplaySpec& spec)
{
    // Text roles get the spec's formatting, including its text for out-of-range values; every
    // other role gets the double unchanged.
    if (role == Qt::DisplayRole || role == DataRoles::DisplayConcentrationRole) {
        return numberToString<double>(value, spec);
    }
    return value;
}

QString CompoundTableModel::measuredQuantityColumnTitle(QSharedPointer<Plate> plate,
                                                        MeasuredUnitDisplay display)
{
    const QSharedPointer<Measurement> measurement = plate ? plate->currentMeasurement() : nullptr;
    if (!measurement) {
        return QString();
    }
    switch (display) {
    // Only UnitName records the name and emits the signal, and only when the name differs, so the
    // other displays never change currentMeasuredQuantityName.
    case UnitName: {
        const QString name = measurement->unitName();
        if (name != d->currentMeasuredQuantityName) {
            d->currentMeasuredQuantityName = name;
            emit currentMeasuredQuantityNameChanged(name);
        }
        return name;
    }
    case UnitSymbol:
        return measurement->unitSymbol();
    case UnitNameAndSymbol:
        // This gives the name followed by the symbol in parentheses.
        return QStringLiteral("%1 (%2)").arg(measurement->unitName(), measurement->unitSymbol());
    case NoUnit:
    // NoUnit and any value outside the enum give an empty title.
    default:
        return QString();
    }
}

NumberDisplaySpec CompoundTableModel::measuredQuantityNumberSpec(QSharedPointer<Plate> plate) const
{
    const QSharedPointer<Measurement> measurement = plate ? plate->currentMeasurement() : nullptr;
    if (measurement) {
        return measurement->numberSpec();
    }
    // Without a plate or a current measurement, a fixed default spec with no replacement text is
    // used.
    return {'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange};
}
