// The cells both qualitative tables share, stated over a row source.

#include "data/plate.h"
#include "data/platewelldata.h"
#include "tables/qualitativetablemodel.h"
#include "tables/tableclassifier.h"
#include "translation.h"

#include <cmath>

namespace {

const NumberDisplaySpec VariationSpec{'f', 3, true, QStringLiteral("---"), NumberDisplaySpec::ShowOutOfRange};
const NumberDisplaySpec InputValueSpec{'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange};

} // namespace

QualitativeTableModel::SharedColumns QualitativeTableModel::makeSharedColumns(RowSourceFunction source,
                                                                              bool sourceRequired)
{
    // The layout of the bound plate, null without plate; and the row source,
    // none when the row needs a source model it does not have.
    const auto layout = [this]() -> QSharedPointer<PlateWellData> {
        return plate() ? plate()->layout() : nullptr;
    };
    const auto rowSource = [source, sourceRequired](int row) -> std::optional<RowSource> {
        RowSource found = source(row);
        if (sourceRequired && !found.model) {
            return std::nullopt;
        }
        return found;
    };
    const auto values = [layout, rowSource](int row) -> std::optional<GroupReadings> {
        const auto found = rowSource(row);
        if (!found) {
            return std::nullopt;
        }
        return measuredQuantitiesByRow(layout(), found->model, found->row, found->valueRole);
    };
    // A row is classified on its reduced values whatever it shows: the blank
    // of a blank-subtracted plate sits at zero like every other row's
    // baseline, not at its reading.
    const auto classifiedValues = [layout, rowSource](int row) -> std::optional<GroupReadings> {
        const auto found = rowSource(row);
        if (!found) {
            return std::nullopt;
        }
        return measuredQuantitiesByRow(layout(), found->model, found->row, DataRoles::MeasuredQuantityRole);
    };
    const auto measuredTitle = [this](MeasuredUnitDisplay display) {
        return measuredQuantityColumnTitle(plate(), display);
    };

    SharedColumns columns;

    columns.wells = makeColumn(translatedText("column-title-well-positions", "Well"), 95);
    columns.wells->setTextColumn(true);
    columns.wells->setFunctor([layout, rowSource](int row, int) {
        const auto wells = layout();
        const auto found = rowSource(row);
        if (!wells || !found) {
            return QVariant();
        }
        return QVariant(wells->assignedWellCoords(found->model, found->row).join(QLatin1Char('\n')));
    });

    columns.measuredQuantities = makeColumn(QString(), 150);
    columns.measuredQuantities->setTitle([measuredTitle] { return measuredTitle(UnitNameAndSymbol); });
    columns.measuredQuantities->setFunctor([this, values](int row, int) {
        const auto list = values(row);
        if (!list) {
            return QVariant();
        }
        return QVariant(valueLines(*list, measuredQuantityNumberSpec(plate())));
    });

    columns.mean = makeColumn(QString(), 150);
    columns.mean->setTitle([measuredTitle] {
        return translatedText("column-title-mean", "Mean %1").arg(measuredTitle(UnitNameAndSymbol));
    });
    columns.mean->addDataRole(DataRoles::MeasuredQuantityRole);
    columns.mean->addDataRole(DataRoles::MeasuredUnitRole);
    columns.mean->setFunctor([this, values, rowSource, measuredTitle](int row, int role) {
        if (role == DataRoles::MeasuredUnitRole) {
            return rowSource(row) ? QVariant(measuredTitle(UnitSymbol)) : QVariant();
        }
        const auto list = values(row);
        if (!list) {
            return QVariant();
        }
        return meanCell(*list, role, measuredQuantityNumberSpec(plate()));
    });

    columns.variation = makeColumn(QString(), 100);
    columns.variation->setTitle([measuredTitle] {
        return translatedText("column-title-variation", "%1 %CV").arg(measuredTitle(UnitName));
    });
    columns.variation->setFunctor([values](int row, int role) {
        const auto list = values(row);
        if (!list) {
            return QVariant();
        }
        if (const auto oneReading = oneReadingCell(*list, role)) {
            return *oneReading;
        }
        return prepareDoubleValue(calculateMeasuredQuantityVariation(*list), role, VariationSpec);
    });

    columns.inputValue =
        makeColumn(translatedText("column-title-qualitative-input-value", "Input Value"), 100);
    columns.inputValue->addDataRole(DataRoles::ClassificationInputRole);
    columns.inputValue->setFunctor([this, classifiedValues](int row, int role) {
        TableClassifier* classification = classifier();
        if (!classification || classification->isStale()) {
            return QVariant();
        }
        const auto list = classifiedValues(row);
        if (!list) {
            return QVariant();
        }
        const double mean = meanOf(*list);
        // Wells without a reading give no input value; the Result cell takes this text as its class text.
        if (std::isnan(mean)) {
            return role == Qt::DisplayRole ? noMeanCell(*list, role) : QVariant();
        }
        Formula::Environment environment;
        environment.insert(classification->inputVariable(), formula::Value(mean));
        const auto input = classification->evaluateInputValue(environment);
        if (const double* value = std::get_if<double>(&input)) {
            return prepareDoubleValue(*value, role, InputValueSpec);
        }
        const auto& error = std::get<QSharedPointer<FormulaError>>(input);
        return role == Qt::DisplayRole && error ? QVariant(error->message()) : QVariant();
    });

    columns.result = makeColumn(translatedText("column-title-qualitative-result", "Result"), 100);
    columns.result->setTextColumn(true);
    columns.result->addDataRole(DataRoles::ClassificationTextRole);
    columns.result->addDataRole(DataRoles::ClassificationColorRole);
    // Held weakly: the column lives in the same table as this one.
    const QWeakPointer<CompoundTableFunctorColumn> inputColumn = columns.inputValue;
    columns.result->setFunctor([this, inputColumn](int row, int role) {
        const auto input = inputColumn.toStrongRef();
        const QVariant inputValue = input ? input->data(row, DataRoles::ClassificationInputRole) : QVariant();
        bool isNumber = false;
        const double value = inputValue.toDouble(&isNumber);
        TableClassifier* classification = classifier();
        if (!isNumber || !classification) {
            // A row the input formula gives no value has that formula's error as
            // its class text, as such a well has; the Result cell stays empty.
            if (role == DataRoles::ClassificationTextRole && input) {
                return input->data(row, Qt::DisplayRole);
            }
            return QVariant();
        }
        if (!classification->hasUsableBounds()) {
            return QVariant(classification->boundsErrorString());
        }
        const auto found = classification->classOf(value);
        // An input value from a reading beyond the reader's range falls in no class: the cell
        // says so rather than stay empty as for a row without wells.
        if (!found && !std::isfinite(value)) {
            return role == DataRoles::ClassificationColorRole
                       ? QVariant()
                       : QVariant(translatedText("qualitative-result-out-of-range",
                                                 "No result: the input value is out of range"));
        }
        if (!found) {
            return QVariant();
        }
        return role == DataRoles::ClassificationColorRole ? QVariant(found->color) : QVariant(found->label);
    });

    return columns;
}
