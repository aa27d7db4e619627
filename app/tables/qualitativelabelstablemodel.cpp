/*
 * Builds the controls table. The rows are not stored: every call walks the collection's label
 * tables and keeps those with at least one assigned well on the plate layout. The constructor
 * assembles shared columns from the base and adds concentration and concentration %CV columns that
 * read back through the standard curve held in the private part. setStandardCurve routes curve
 * signals to a single-shot timer that resets the model, and the standardsCurveChanged signal hands
 * the curve to the CurveBinding, which keeps the titles and %B0 columns in step. Serialization
 * adds the curve's uuid to the base content.
 */
#include "tables/qualitativelabelstablemodel.h"

#include "curves/standardcurve.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "logging.h"
#include "serialization/s11n.h"
#include "serialization/unserializationhelper.h"
#include "tables/curvebinding.h"
#include "translation.h"

#include <QJsonObject>
#include <QQmlEngine>
#include <QTimer>

#include <exception>

namespace {

// Used only by the concentration %CV column.
const NumberDisplaySpec LabelVariationSpec{'f', 3, true, QStringLiteral("---"),
                                           NumberDisplaySpec::ShowOutOfRange};

} // namespace

class QualitativeLabelsTableModelPrivate
{
public:
    explicit QualitativeLabelsTableModelPrivate(QualitativeLabelsTableModel* q)
        : binding(q)
    {
        // Each curve signal calls start, and restarting a running single-shot QTimer pushes its
        // timeout back. A burst of changes therefore ends in a single reset.
        curveRefreshTimer.setSingleShot(true);
        curveRefreshTimer.setInterval(100);
    }

    // The label table of `row` and the values of all its wells for the
    // concentration (always the measured quantity) on the curve's plate.
    std::optional<GroupReadings> concentrationValues(const QSharedPointer<DataModel>& label) const
    {
        // Values come from the layout of the curve's own plate, not from the table's plate().
        // Without a curve there is no plate and no value.
        const QSharedPointer<Plate> plate = standardCurve ? standardCurve->plate() : nullptr;
        if (!label || !plate) {
            return std::nullopt;
        }
        return CompoundTableModel::measuredQuantitiesByRow(plate->layout(), label, -1,
                                                           DataRoles::MeasuredQuantityRole);
    }

    QSharedPointer<StandardCurve> standardCurve;
    QTimer curveRefreshTimer;
    CurveBinding binding;
};

QualitativeLabelsTableModel::QualitativeLabelsTableModel()
    : d(std::make_unique<QualitativeLabelsTableModelPrivate>(this))
{
    // CppOwnership stops a QML engine from deleting the model when a QML reference to it is
    // collected, so its lifetime stays with C++.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    // Each row reads its own label table, under the measured-quantity role that matches that
    // table's label role. When the row has no table, the plain MeasuredQuantityRole is used.
    const auto source = [this](int row) {
        RowSource found;
        found.model = modelForRow(row);
        found.valueRole = found.model ? DataRoles::measuredQuantityRoleForLabelRole(found.model->labelRole())
                                      : int(DataRoles::MeasuredQuantityRole);
        return found;
    };

    appendColumn(makeIndexColumn());

    auto identifier = makeColumn(translatedText("column-title-identifier", "ID"), 150);
    identifier->setTextColumn(true);
    // The functor below answers these roles. Any other role, display included, falls through to
    // the table's name.
    for (int role : {DataRoles::ShortNameRole, DataRoles::WellColorRole, DataRoles::LongNameRole,
                     DataRoles::LabelRoleRole}) {
        identifier->addDataRole(role);
    }
    identifier->setFunctor([this](int row, int role) {
        const QSharedPointer<DataModel> label = modelForRow(row);
        if (!label) {
            return QVariant();
        }
        switch (role) {
        case DataRoles::LabelRoleRole:
            return QVariant(int(label->labelRole()));
        case DataRoles::WellColorRole:
            return QVariant(label->background());
        case DataRoles::ShortNameRole:
            // The short name comes from the label table's first cell, not from a property of the
            // table.
            return label->data(label->index(0, 0), DataRoles::ShortNameRole);
        default:
            return QVariant(label->name());
        }
    });
    appendColumn(identifier);

    // The input value and result columns are added to qualitativeColumns here, unlike in the
    // samples table, so in this table they belong to the qualitative group.
    const SharedColumns shared = makeSharedColumns(source, true);
    appendColumn(shared.wells);
    appendColumn(shared.measuredQuantities);
    appendColumn(shared.mean);
    appendColumn(shared.variation);
    measuredQuantityCvColumns.append(shared.variation);
    appendColumn(shared.inputValue);
    qualitativeColumns.append(shared.inputValue);
    appendColumn(shared.result);
    qualitativeColumns.append(shared.result);

    auto concentrationCv =
        makeColumn(translatedText("column-title-concentration-variation", "Concentration %CV"), 100);
    concentrationCv->setFunctor([this](int row, int role) {
        const QSharedPointer<StandardCurve> curve = d->standardCurve;
        // Without a curve that reads back, no concentration %CV is shown.
        if (!readsBack(curve.data())) {
            return QVariant();
        }
        const auto values = d->concentrationValues(modelForRow(row));
        if (!values) {
            return QVariant();
        }
        if (const auto oneReading = oneReadingCell(*values, role)) {
            return *oneReading;
        }
        // A single reading has no spread, so "0" is shown and the calculation is not run.
        if (readingCount(*values) == 1) {
            return QVariant(QStringLiteral("0"));
        }
        // The calculation may throw. A failure leaves the cell empty and does not escape the
        // model's data call.
        try {
            return prepareDoubleValue(calculateConcentrationVariation(curve, *values, 1.0), role,
                                      LabelVariationSpec);
        } catch (const std::exception&) {
            return QVariant();
        }
    });
    appendColumn(concentrationCv);
    concentrationCvColumns.append(concentrationCv);

    auto concentration = makeColumn(translatedText("column-title-concentration", "Concentration"), 170);
    concentration->addDataRole(DataRoles::ConcentrationRole);
    concentration->setFunctor([this](int row, int role) {
        const QSharedPointer<StandardCurve> curve = d->standardCurve;
        const QSharedPointer<DataModel> label = modelForRow(row);
        // The plate blank never gets a concentration, and a row without a table or curve gets an
        // empty cell.
        if (!label || !curve || label->labelRole() == DataRoles::PlateBlankLabelRole) {
            return QVariant();
        }
        const auto values = d->concentrationValues(label);
        if (!values) {
            return QVariant();
        }
        if (!readsBack(curve.data())) {
            // Without read-back, noCurveCell builds the cell from the values alone.
            return noCurveCell(curve.data(), *values, role);
        }
        // The display limit applies to DisplayRole only: no column of this table answers
        // DisplayConcentrationRole.
        return readBackCell(*curve, *values, 1.0, role);
    });
    // Marked before any curve is bound, so the base title is the plain translated "Concentration".
    markConcentrationColumn(concentration);
    appendColumn(concentration);
    quantitativeColumns.append(concentration);

    // A full reset is used because every concentration cell depends on the curve function.
    connect(&d->curveRefreshTimer, &QTimer::timeout, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The binding follows every curve change, including the one emitted at the end of
    // setStandardCurve after endResetModel.
    connect(this, &QualitativeLabelsTableModel::standardsCurveChanged, this,
            [this] { d->binding.followCurve(d->standardCurve); });
}

QualitativeLabelsTableModel::~QualitativeLabelsTableModel() = default;

int QualitativeLabelsTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: child indices have no rows. The count is recomputed on each call by
    // walking all label tables.
    if (parent.isValid() || !plate() || !plate()->layout() || !dataCollectionModel()) {
        return 0;
    }
    const QSharedPointer<PlateWellData> layout = plate()->layout();
    int rows = 0;
    for (const auto& label : dataCollectionModel()->modelsByType(DataModel::Label)) {
        // A label table counts only when the layout assigns it at least one well.
        if (!layout->assignedIndices(label, -1).isEmpty()) {
            ++rows;
        }
    }
    return rows;
}

QSharedPointer<DataModel> QualitativeLabelsTableModel::modelForRow(int row) const
{
    if (row < 0 || !plate() || !plate()->layout() || !dataCollectionModel()) {
        return nullptr;
    }
    const QSharedPointer<PlateWellData> layout = plate()->layout();
    for (const auto& label : dataCollectionModel()->modelsByType(DataModel::Label)) {
        // row counts down only on labels that have wells, because isEmpty short-circuits. For
        // example, with A (wells), B (none) and C (wells), row 1 skips A (row becomes 0), skips B
        // untouched, and returns C.
        if (!layout->assignedIndices(label, -1).isEmpty() && row-- == 0) {
            return label;
        }
    }
    return nullptr;
}

void QualitativeLabelsTableModel::setStandardCurve(QSharedPointer<StandardCurve> curve)
{
    // Setting the same curve again does nothing: no reset, no rewiring and no signal.
    if (curve == d->standardCurve) {
        return;
    }
    beginResetModel();
    if (d->standardCurve) {
        // Also the refresh connections, so a curve no longer shown cannot reset the table.
        disconnect(d->standardCurve.data(), nullptr, this, nullptr);
        disconnect(d->standardCurve.data(), nullptr, &d->curveRefreshTimer, nullptr);
    }
    d->standardCurve = std::move(curve);
    if (const StandardCurve* bound = d->standardCurve.data()) {
        QTimer* timer = &d->curveRefreshTimer;
        // qOverload<> picks the parameterless start, which restarts the timer with its 100 ms
        // interval.
        connect(bound, &StandardCurve::standardCurveFunctionChanged, timer, qOverload<>(&QTimer::start));
        connect(bound, &StandardCurve::sourceDataChanged, timer, qOverload<>(&QTimer::start));
        // Only a plate change rebinds the %B0 step; binding a curve does not call followPlate by
        // itself.
        connect(bound, &StandardCurve::plateChanged, this, [this] { d->binding.followPlate(); });
    }
    endResetModel();
    emit standardsCurveChanged();
}

QSharedPointer<StandardCurve> QualitativeLabelsTableModel::standardCurve() const
{
    return d->standardCurve;
}

void QualitativeLabelsTableModel::markConcentrationColumn(QSharedPointer<CompoundTableColumn> column)
{
    d->binding.markConcentrationColumn(std::move(column));
}

void QualitativeLabelsTableModel::updateConcentrationTitle(QSharedPointer<CompoundTableColumn> column,
                                                           const QString& baseTitle)
{
    if (column) {
        // This sets the title once. Unlike a marked column, it does not follow later unit changes.
        column->setTitle(CurveBinding::concentrationTitle(d->standardCurve, baseTitle));
    }
}

QString QualitativeLabelsTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel");
}

int QualitativeLabelsTableModel::version() const
{
    // Content at version 2 or lower carries no curve and is read without one.
    return 3;
}

QStringList QualitativeLabelsTableModel::interfaces() const
{
    return QualitativeTableModel::interfaces()
           << QStringLiteral("com.zelvat.ostrel.QualitativeLabelsTableModel");
}

QJsonValue QualitativeLabelsTableModel::serializeContent(ContentFlags flags) const
{
    QJsonObject content = QualitativeTableModel::serializeContent(flags).toObject();
    content.insert(QStringLiteral("standard_curve"), s11n::uuidStringOf(d->standardCurve));
    return content;
}

void QualitativeLabelsTableModel::unserializeContent(UnserializationHelper& context,
                                                     const QJsonValue& content, int version,
                                                     ContentFlags flags)
{
    QualitativeTableModel::unserializeContent(context, content, version, flags);
    // The early return comes before setStandardCurve, so any curve already set stays.
    if (version <= 2) {
        // Older tables had no curve.
        return;
    }
    const QJsonValue reference = content.toObject().value(QLatin1String("standard_curve"));
    const QUuid uuid(reference.toString());
    const auto curve =
        context.get<StandardCurve>(reference, QStringLiteral("com.zelvat.ostrel.StandardCurve"));
    // Called even with a null result, which clears any curve set earlier.
    setStandardCurve(curve);
    // Logged only when the document named a valid uuid that could not be resolved. A reference
    // that does not parse as a uuid stays silent.
    if (!curve && !uuid.isNull()) {
        qCCritical(LogCApp).noquote()
            << "QuaLitativeResultModel could not be restored: Missing StandardCurve" << uuid.toString();
    }
}
