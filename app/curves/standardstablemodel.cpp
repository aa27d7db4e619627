/*
 * Builds the result table of a standard curve's standards as one column per Column value, each
 * column computing its cell through a functor when the cell is read, from the bound curve, its
 * standards model and the plate's layout. rowCount and data change the base only when a curve's
 * parameters do not come from fitted standards: the table then has one row, and a placeholder row
 * appears when the base has no rows. A connection made in the constructor announces the new row
 * count whenever the bound curve's parameter source changes.
 */
#include "curves/standardstablemodel.h"

#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "tables/compoundtablefunctorcolumn.h"
#include "translation.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Positions of the columns in the order the constructor appends them; data() switches on
// IndexColumn and IdentifierColumn for the placeholder row, so the enum and the append order must
// stay in step.
enum Column
{
    IndexColumn,
    IdentifierColumn,
    WellsColumn,
    MeasuredQuantitiesColumn,
    MeanColumn,
    PercentB0Column,
    MeanPercentB0Column,
    MeasuredQuantityCvColumn,
    ConcentrationCvColumn,
    KnownConcentrationColumn,
    ConcentrationColumn,
};

// Shared number format of the %B0 cells and the standard concentration; withInvalidText copies it
// and replaces only its invalidText.
const NumberDisplaySpec F3{'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange};

NumberDisplaySpec withInvalidText(QString text)
{
    NumberDisplaySpec spec = F3;
    spec.invalidText = std::move(text);
    return spec;
}

} // namespace

StandardsTableModel::StandardsTableModel()
{
    // The lambdas below look up the curve, its standards and the plate again on every call, so
    // each cell follows whatever is bound when it is read, not what was bound at construction.
    const auto curve = [this] { return standardCurve(); };
    const auto standards = [this]() -> QSharedPointer<DataModel> {
        return standardCurve() ? standardCurve()->standardsModel() : nullptr;
    };
    // The role's values of the wells of the standard in `row`.
    const auto values = [this, standards](int row, int role) -> std::optional<GroupReadings> {
        // Without a plate there are no readings, and every caller then shows an empty cell.
        const QSharedPointer<Plate> plate = this->plate();
        if (!plate) {
            return std::nullopt;
        }
        return measuredQuantitiesByRow(plate->layout(), standards(), row, role);
    };
    // Shared by the measured, mean and %CV titles, which differ only in how the unit is shown.
    const auto measuredTitle = [this](MeasuredUnitDisplay display) {
        return measuredQuantityColumnTitle(plate(), display);
    };

    auto index = makeColumn(translatedText("column-title-index", "#"), 35);
    index->addDataRole(DataRoles::ShortNameRole);
    // Rows are counted from 1: row 0 reads as 1.
    index->setFunctor([](int row, int) { return QVariant(row + 1); });
    appendColumn(index);

    auto identifier = makeColumn(translatedText("column-title-identifier", "ID"), 150);
    identifier->addDataRole(DataRoles::LongNameRole);
    // Every row shows the standards model's own name; without a curve or standards the cell is
    // empty.
    identifier->setFunctor([standards](int, int) {
        const auto model = standards();
        return model ? QVariant(model->name()) : QVariant();
    });
    appendColumn(identifier);

    auto wells = makeColumn(translatedText("column-title-well-positions", "Well"), 55);
    wells->setFunctor([this, standards](int row, int) {
        const QSharedPointer<Plate> plate = this->plate();
        const QSharedPointer<PlateWellData> layout = plate ? plate->layout() : nullptr;
        if (!layout) {
            return QVariant();
        }
        // Each well assigned to the standard's row goes on its own line of one cell.
        return QVariant(layout->assignedWellCoords(standards(), row).join(QLatin1Char('\n')));
    });
    appendColumn(wells);

    auto measured = makeColumn(QString(), 130);
    // The title is a functor, so it follows the plate's unit instead of being fixed when the
    // column is made.
    measured->setTitle([measuredTitle] { return measuredTitle(UnitNameAndSymbol); });
    measured->setFunctor([this, values](int row, int) {
        const auto list = values(row, DataRoles::MeasuredQuantityRole);
        if (!list) {
            return QVariant();
        }
        return QVariant(valueLines(*list, measuredQuantityNumberSpec(plate())));
    });
    appendColumn(measured);

    auto meanMeasured = makeColumn(QString(), 130);
    meanMeasured->setTitle([measuredTitle] {
        return translatedText("column-title-mean", "Mean %1").arg(measuredTitle(UnitNameAndSymbol));
    });
    meanMeasured->addDataRole(DataRoles::MeasuredQuantityRole);
    meanMeasured->addDataRole(DataRoles::MeasuredUnitRole);
    meanMeasured->setFunctor([this, values, measuredTitle](int row, int role) {
        // The unit role is answered by the unit symbol alone and needs no readings, so it is
        // checked before the readings are fetched.
        if (role == DataRoles::MeasuredUnitRole) {
            return QVariant(measuredTitle(UnitSymbol));
        }
        const auto list = values(row, DataRoles::MeasuredQuantityRole);
        if (!list || list->empty()) {
            return QVariant();
        }
        return meanCell(*list, role, measuredQuantityNumberSpec(plate()));
    });
    appendColumn(meanMeasured);

    auto percentB0 = makeColumn(translatedText("column-title-bb0", "%B0"), 150);
    // Both %B0 columns start hidden and are kept in b0Columns, so they can be found together
    // later.
    percentB0->setVisible(false);
    percentB0->setFunctor([values](int row, int) {
        const auto list = values(row, DataRoles::PercentB0Role);
        if (!list || list->empty()) {
            return QVariant();
        }
        return QVariant(valueLines(*list, F3));
    });
    appendColumn(percentB0);
    b0Columns.append(percentB0);

    auto meanPercentB0 = makeColumn(translatedText("column-title-mean-bb0", "Mean %B0"), 150);
    meanPercentB0->setVisible(false);
    meanPercentB0->addDataRole(DataRoles::PercentB0Role);
    meanPercentB0->setFunctor([values](int row, int role) {
        const auto list = values(row, DataRoles::PercentB0Role);
        if (!list || list->empty()) {
            return QVariant();
        }
        // The mean of the %B0 readings, formatted with "---" as the spec's invalid text.
        return prepareDoubleValue(meanOf(*list), role, withInvalidText(QStringLiteral("---")));
    });
    appendColumn(meanPercentB0);
    b0Columns.append(meanPercentB0);

    auto measuredCv = makeColumn(QString(), 100);
    measuredCv->setTitle([measuredTitle] {
        return translatedText("column-title-variation", "%1 %CV").arg(measuredTitle(UnitName));
    });
    measuredCv->setFunctor([curve, values](int row, int role) {
        const auto bound = curve();
        // Unlike the concentration columns, the measured %CV is also left empty while the curve is
        // stale.
        if (!bound || bound->isStale()) {
            return QVariant();
        }
        const auto list = values(row, DataRoles::MeasuredQuantityRole);
        if (!list || list->empty()) {
            return QVariant();
        }
        // When oneReadingCell yields a cell for these readings, that cell replaces the computed
        // variation.
        if (const auto oneReading = oneReadingCell(*list, role)) {
            return *oneReading;
        }
        return prepareDoubleValue(calculateMeasuredQuantityVariation(*list), role,
                                  withInvalidText(QStringLiteral("---")));
    });
    appendColumn(measuredCv);
    measuredQuantityCvColumns.append(measuredCv);

    auto concentrationCv =
        makeColumn(translatedText("column-title-concentration-variation", "Concentration %CV"), 100);
    concentrationCv->setFunctor([this, curve, values](int row, int role) {
        const auto bound = curve();
        if (!bound) {
            return QVariant();
        }
        const auto list = values(row, DataRoles::MeasuredQuantityRole);
        if (!list || list->empty()) {
            return QVariant();
        }
        // A curve that does not read concentrations back gets no concentration %CV at all.
        if (!readsBack(bound.data())) {
            return QVariant();
        }
        if (const auto oneReading = oneReadingCell(*list, role)) {
            return *oneReading;
        }
        // A single reading has no spread, so its concentration %CV is the text "0" instead of a
        // computed value.
        if (readingCount(*list) == 1) {
            return QVariant(QStringLiteral("0"));
        }
        return prepareDoubleValue(calculateConcentrationVariation(bound, *list, 1.0), role,
                                  withInvalidText(QStringLiteral("---")));
    });
    appendColumn(concentrationCv);
    concentrationCvColumns.append(concentrationCv);

    auto known =
        makeColumn(translatedText("column-title-concentration-known", "Standard Concentration"), 100);
    known->addDataRole(DataRoles::KnownConcentrationRole);
    known->setFunctor([standards](int row, int role) {
        const auto model = standards();
        if (!model) {
            return QVariant();
        }
        bool ok = false;
        double value = model->data(model->index(row, 0), DataRoles::KnownConcentrationRole).toDouble(&ok);
        if (!ok) {
            value = std::numeric_limits<double>::quiet_NaN();
        }
        return prepareDoubleValue(value, role, F3);
    });
    markConcentrationColumn(known);
    appendColumn(known);

    auto concentration = makeColumn(translatedText("column-title-concentration", "Concentration"), 170);
    concentration->addDataRole(DataRoles::ConcentrationRole);
    concentration->setFunctor([curve, values](int row, int role) {
        const auto bound = curve();
        if (!bound) {
            return QVariant();
        }
        const auto list = values(row, DataRoles::MeasuredQuantityRole);
        if (!list || list->empty()) {
            return QVariant();
        }
        if (!readsBack(bound.data())) {
            // Without read-back, noCurveCell decides the cell from the readings alone.
            return noCurveCell(bound.data(), *list, role);
        }
        // The number behind the limit stays the computed one; only its text is capped.
        return readBackCell(*bound, *list, 1.0, role);
    });
    markConcentrationColumn(concentration);
    appendColumn(concentration);

    // A change of the parameter source changes the number of rows at once.
    connect(this, &QuantitativeResultModel::standardsCurveChanged, this, [this] {
        if (const auto bound = standardCurve()) {
            // Each newly bound curve gets its own connection; since rowCount depends on the
            // parameter source, the count is announced after update().
            connect(bound.data(), &StandardCurve::parameterSourceChanged, this, [this] {
                update();
                emit countChanged(rowCount());
            });
        }
    });
}

StandardsTableModel::~StandardsTableModel() = default;

int StandardsTableModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: a valid parent has no children.
    if (parent.isValid()) {
        return 0;
    }
    const auto curve = standardCurve();
    // Any parameter source other than FittedFromStandards cuts the table to one row, however many
    // standards there are: with 5 standards only row 0 remains.
    if (curve && curve->parameterSource() != StandardCurve::FittedFromStandards) {
        return 1;
    }
    return CompoundTableModel::rowCount(parent);
}

QVariant StandardsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.parent().isValid()) {
        return QVariant();
    }
    // A row the base has is answered by the base, so a hand-entered curve with standards shows its
    // first standard in row 0.
    if (index.row() < CompoundTableModel::rowCount()) {
        return CompoundTableModel::data(index, role);
    }
    // The single row of a hand-entered curve without standards.
    const auto curve = standardCurve();
    // Rows past the base's count exist only for a curve that is not fitted from standards; for any
    // other case they are empty.
    if (!curve || curve->parameterSource() == StandardCurve::FittedFromStandards) {
        return QVariant();
    }
    switch (index.column()) {
    case IndexColumn:
        return QVariant();
    case IdentifierColumn:
        return translatedText("column-placeholder-predefined", "Predefined");
    default:
        // Every other column of the placeholder row reads "---", whatever role is asked.
        return QStringLiteral("---");
    }
}

QString StandardsTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.StandardsTableModel");
}

int StandardsTableModel::version() const
{
    return 1;
}

QStringList StandardsTableModel::interfaces() const
{
    // Adds this model's own name to the base's interface list.
    return QuantitativeResultModel::interfaces() << QStringLiteral("com.zelvat.ostrel.StandardsTableModel");
}
