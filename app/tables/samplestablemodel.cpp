/*
 * Builds the samples result table, with one row per row of the bound sample data model, whose row
 * count it also follows. The constructor appends the columns in display order: index, ID, wells,
 * measured values and their mean, two hidden %B0 columns, dilution factor, measured-quantity %CV,
 * concentration %CV and concentration. Cells read the wells the plate layout assigns to a sample
 * row through rowValues, and the dilution factor through dilutionFactor. Concentration cells also
 * need the bound standard curve. setSampleDataModel forwards the sample model's resets and
 * relevant data changes to this table. Serialization adds the sample model's uuid to the base's
 * content.
 */
#include "tables/samplestablemodel.h"

#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "logging.h"
#include "serialization/s11n.h"
#include "serialization/unserializationhelper.h"
#include "tables/compoundtablefunctorcolumn.h"
#include "translation.h"

#include <QJsonObject>

#include <cmath>
#include <exception>

namespace {

// Three decimals; PlainSpec shows nothing for a missing value, DashSpec shows "---".
const NumberDisplaySpec PlainSpec{'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange};
const NumberDisplaySpec DashSpec{'f', 3, true, QStringLiteral("---"), NumberDisplaySpec::ShowOutOfRange};

} // namespace

SamplesTableModel::SamplesTableModel()
{
    const auto measuredTitle = [this](MeasuredUnitDisplay display) {
        return measuredQuantityColumnTitle(plate(), display);
    };

    auto index = makeIndexColumn();
    // The index column also answers the short-name role.
    index->addDataRole(DataRoles::ShortNameRole);
    appendColumn(index);

    auto identifier = makeColumn(translatedText("column-title-identifier", "ID"), 150);
    identifier->setTextColumn(true);
    identifier->addDataRole(DataRoles::LongNameRole);
    // Column 0 of the sample model carries the long name; without a sample model the cell is
    // empty.
    identifier->setFunctor([this](int row, int) {
        const QSharedPointer<DataModel> samples = m_sampleDataModel;
        return samples ? samples->data(samples->index(row, 0), DataRoles::LongNameRole) : QVariant();
    });
    appendColumn(identifier);

    auto wells = makeColumn(translatedText("column-title-well-positions", "Well"), 95);
    wells->setTextColumn(true);
    wells->setFunctor([this](int row, int) {
        const QSharedPointer<Plate> plate = this->plate();
        const QSharedPointer<PlateWellData> layout = plate ? plate->layout() : nullptr;
        if (!layout) {
            return QVariant();
        }
        // One well coordinate per line.
        return QVariant(layout->assignedWellCoords(m_sampleDataModel, row).join(QLatin1Char('\n')));
    });
    appendColumn(wells);

    auto measured = makeColumn(QString(), 150);
    measured->setTitle([measuredTitle] { return measuredTitle(UnitNameAndSymbol); });
    measured->setFunctor([this](int row, int) {
        const auto values = rowValues(row, DataRoles::MeasuredQuantityRole);
        return values ? QVariant(valueLines(*values, measuredQuantityNumberSpec(plate()))) : QVariant();
    });
    appendColumn(measured);

    auto meanMeasured = makeColumn(QString(), 150);
    meanMeasured->setTitle([measuredTitle] {
        return translatedText("column-title-mean", "Mean %1").arg(measuredTitle(UnitNameAndSymbol));
    });
    meanMeasured->addDataRole(DataRoles::MeasuredQuantityRole);
    meanMeasured->addDataRole(DataRoles::MeasuredUnitRole);
    // The unit role gives the unit symbol for every row, whether or not the row has values.
    meanMeasured->setFunctor([this, measuredTitle](int row, int role) {
        if (role == DataRoles::MeasuredUnitRole) {
            return QVariant(measuredTitle(UnitSymbol));
        }
        const auto values = rowValues(row, DataRoles::MeasuredQuantityRole);
        return values ? meanCell(*values, role, measuredQuantityNumberSpec(plate())) : QVariant();
    });
    appendColumn(meanMeasured);

    // Both %B0 columns start hidden and are gathered in b0Columns; their cells read the
    // PercentB0Role of the wells.
    auto percentB0 = makeColumn(translatedText("column-title-bb0", "%B0"), 150);
    percentB0->setVisible(false);
    percentB0->setFunctor([this](int row, int) {
        const auto values = rowValues(row, DataRoles::PercentB0Role);
        return values ? QVariant(valueLines(*values, PlainSpec)) : QVariant();
    });
    appendColumn(percentB0);
    b0Columns.append(percentB0);

    auto meanPercentB0 = makeColumn(translatedText("column-title-mean-bb0", "Mean %B0"), 150);
    meanPercentB0->setVisible(false);
    meanPercentB0->addDataRole(DataRoles::PercentB0Role);
    meanPercentB0->setFunctor([this](int row, int role) {
        const auto values = rowValues(row, DataRoles::PercentB0Role);
        // The mean of the row's %B0 values; a mean that is no number shows "---".
        return values ? prepareDoubleValue(meanOf(*values), role, DashSpec) : QVariant();
    });
    appendColumn(meanPercentB0);
    b0Columns.append(meanPercentB0);

    auto dilution = makeColumn(translatedText("column-title-dilution", "Dilution Factor"), 100);
    dilution->addDataRole(DataRoles::DilutionFactorRole);
    dilution->setFunctor([this](int row, int role) {
        const auto factor = dilutionFactor(row);
        if (!factor) {
            return QVariant();
        }
        // The display role shows the factor with three decimals; every other role gets the plain
        // double, e.g. 10 for a 1:10 dilution.
        return role == Qt::DisplayRole ? QVariant(numberToString<double>(*factor, PlainSpec))
                                       : QVariant(*factor);
    });
    appendColumn(dilution);

    auto measuredCv = makeColumn(QString(), 100);
    measuredCv->setTitle([measuredTitle] {
        return translatedText("column-title-variation", "%1 %CV").arg(measuredTitle(UnitName));
    });
    measuredCv->setFunctor([this](int row, int role) {
        const auto values = rowValues(row, DataRoles::MeasuredQuantityRole);
        if (!values) {
            return QVariant();
        }
        return oneReadingCell(*values, role)
            .value_or(prepareDoubleValue(calculateMeasuredQuantityVariation(*values), role, DashSpec));
    });
    appendColumn(measuredCv);
    measuredQuantityCvColumns.append(measuredCv);

    auto concentrationCv =
        makeColumn(translatedText("column-title-concentration-variation", "Concentration %CV"), 100);
    concentrationCv->setFunctor([this](int row, int role) {
        const QSharedPointer<StandardCurve> curve = standardCurve();
        const auto values = rowValues(row, DataRoles::MeasuredQuantityRole);
        // Needs a curve that reads back and a row with wells; otherwise the cell stays empty.
        if (!readsBack(curve.data()) || !values) {
            return QVariant();
        }
        if (const auto oneReading = oneReadingCell(*values, role)) {
            return *oneReading;
        }
        // A single reading has no spread, so the cell shows 0 without asking the curve.
        if (readingCount(*values) == 1) {
            return QVariant(QStringLiteral("0"));
        }
        const auto factor = dilutionFactor(row);
        if (!factor) {
            return QVariant();
        }
        // A read-back failure inside the variation calculation leaves the cell empty rather than
        // reaching the view.
        try {
            return prepareDoubleValue(calculateConcentrationVariation(curve, *values, *factor), role,
                                      DashSpec);
        } catch (const std::exception&) {
            return QVariant();
        }
    });
    appendColumn(concentrationCv);
    concentrationCvColumns.append(concentrationCv);

    auto concentration = makeColumn(translatedText("column-title-concentration", "Concentration"), 170);
    concentration->addDataRole(DataRoles::ConcentrationRole);
    concentration->addDataRole(DataRoles::DisplayConcentrationRole);
    concentration->setFunctor([this](int row, int role) {
        const QSharedPointer<StandardCurve> curve = standardCurve();
        const auto values = rowValues(row, DataRoles::MeasuredQuantityRole);
        // A dilution factor that is no number gives no concentration, never a plausible 0.
        const auto factor = dilutionFactor(row);
        if (!curve || !values || !factor) {
            return QVariant();
        }
        if (!readsBack(curve.data())) {
            return noCurveCell(curve.data(), *values, role);
        }
        // The curve reads back the mean value; the wells' concentrations are not averaged.
        return readBackCell(*curve, *values, *factor, role);
    });
    // Marked before appending, while its title is still the fixed base for "title (unit)".
    markConcentrationColumn(concentration);
    appendColumn(concentration);
    quantitativeColumns.append(concentration);
}

SamplesTableModel::~SamplesTableModel() = default;

std::optional<GroupReadings> SamplesTableModel::rowValues(int row, int role) const
{
    // Without a plate there is no layout, so no row has values.
    const QSharedPointer<Plate> plate = this->plate();
    if (!plate) {
        return std::nullopt;
    }
    // role picks what each well gives, e.g. MeasuredQuantityRole or PercentB0Role.
    return measuredQuantitiesByRow(plate->layout(), m_sampleDataModel, row, role);
}

std::optional<double> SamplesTableModel::dilutionFactor(int row) const
{
    if (!m_sampleDataModel) {
        return std::nullopt;
    }
    // A value that does not convert to a double, such as an empty cell or text like "abc", gives
    // no factor, not 0.
    bool isNumber = false;
    const double factor =
        m_sampleDataModel->data(m_sampleDataModel->index(row, 0), DataRoles::DilutionFactorRole)
            .toDouble(&isNumber);
    return isNumber ? std::optional<double>(factor) : std::nullopt;
}

void SamplesTableModel::setSampleDataModel(QSharedPointer<DataModel> model)
{
    // Every forwarding connection below is made through m_forwarding, which is cleared first.
    m_forwarding.clear();
    m_sampleDataModel = model;
    if (const DataModel* samples = m_sampleDataModel.data()) {
        // The sample model's reset brackets this table's reset, so views never see the row count
        // change halfway.
        m_forwarding.connect(samples, &QAbstractItemModel::modelAboutToBeReset, this,
                             [this] { beginResetModel(); });
        m_forwarding.connect(samples, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
        m_forwarding.connect(
            samples, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles) {
                static const QVector<int> shown{DataRoles::ShortNameRole, DataRoles::LongNameRole,
                                                DataRoles::MeasuredQuantityRole,
                                                DataRoles::ConcentrationRole};
                // An empty role list stands for every role, as Qt defines it for dataChanged.
                const bool relevant =
                    roles.isEmpty() ||
                    std::any_of(roles.cbegin(), roles.cend(), [](int role) { return shown.contains(role); });
                // Rows the table does not show yet (its count follows a moment later) are left out.
                const int last = qMin(bottomRight.row(), rowCount() - 1);
                // For a change of rows 3 to 9 while the table shows 5 rows, last is 4 and rows 3
                // to 4 are signalled; a change starting at row 6 signals nothing.
                if (!relevant || topLeft.row() > last || columnCount() == 0) {
                    return;
                }
                // Every column is signalled, since any column may derive from the changed roles.
                emit dataChanged(index(topLeft.row(), 0), index(last, columnCount() - 1), {});
            });
    }
    // m_sampleDataModel holds its own pointer, so the argument can be moved into the row count
    // provider, which is set last.
    setRowCountProvider(std::move(model));
}

QSharedPointer<DataModel> SamplesTableModel::sampleDataModel() const
{
    return m_sampleDataModel;
}

QString SamplesTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.SamplesTableModel");
}

int SamplesTableModel::version() const
{
    return 1;
}

QStringList SamplesTableModel::interfaces() const
{
    // The list ends with the base's interface name, then this table's URI.
    return QuantitativeResultModel::interfaces() << QStringLiteral("com.zelvat.ostrel.SamplesTableModel");
}

QJsonValue SamplesTableModel::serializeContent(ContentFlags flags) const
{
    QJsonObject content = QuantitativeResultModel::serializeContent(flags).toObject();
    // A table without sample model writes the null uuid.
    content.insert(QStringLiteral("sample_model"), s11n::uuidStringOf(m_sampleDataModel));
    return content;
}

void SamplesTableModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                           int version, ContentFlags flags)
{
    // The base restores and binds the curve before the samples are bound.
    QuantitativeResultModel::unserializeContent(context, content, version, flags);
    const QJsonValue reference = content.toObject().value(QLatin1String("sample_model"));
    const QUuid uuid(reference.toString());
    const auto samples = context.get<DataModel>(reference, QStringLiteral("com.zelvat.ostrel.DataModel"));
    // Bound even when null, so a table whose samples are missing ends without rows.
    setSampleDataModel(samples);
    // A null uuid is how a table without samples is written.
    if (!samples && !uuid.isNull()) {
        qCCritical(LogCApp).noquote()
            << "SamplesTableModel could not be restored: Missing DataModel" << uuid.toString();
    }
}
