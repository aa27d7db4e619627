/*
 * Binds a result table to one standard curve and keeps the table in step with that curve.
 * setStandardCurve resets the model around the swap, moves the curve's signal connections to the
 * new curve and then emits standardsCurveChanged, on which the CurveBinding follows the curve.
 * Changes of the curve's function or source data only restart a single-shot timer, so a burst of
 * them ends in one update once 100 ms pass without another. A plate change also makes the binding
 * follow the new plate. The curve is written as its uuid and looked up again by that uuid on
 * restore.
 */
#include "tables/quantitativeresultmodel.h"

#include "curves/standardcurve.h"
#include "data/plate.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"
#include "tables/curvebinding.h"

#include <QJsonObject>
#include <QTimer>
#include <QUuid>

// Holds the bound curve, the refresh timer and the CurveBinding; members are built in this order,
// so the binding, made from the public object, comes last.
class QuantitativeResultModelPrivate
{
public:
    explicit QuantitativeResultModelPrivate(QuantitativeResultModel* q)
        : binding(q)
    {
        // Each start() restarts the countdown, so only the last change of a burst reaches update.
        refreshTimer.setSingleShot(true);
        refreshTimer.setInterval(100);
    }

    QSharedPointer<StandardCurve> standardCurve;
    QTimer refreshTimer;
    CurveBinding binding;
};

QuantitativeResultModel::QuantitativeResultModel()
    : d(std::make_unique<QuantitativeResultModelPrivate>(this))
{
    connect(&d->refreshTimer, &QTimer::timeout, this, &CompoundTableModel::update);
    // The binding learns of a new curve only through this signal, which setStandardCurve emits
    // after every real change, also to null.
    connect(this, &QuantitativeResultModel::standardsCurveChanged, this,
            [this] { d->binding.followCurve(d->standardCurve); });
}

QuantitativeResultModel::~QuantitativeResultModel() = default;

void QuantitativeResultModel::setStandardCurve(QSharedPointer<StandardCurve> curve)
{
    // Setting the bound curve again does nothing: no reset, no reconnection and no signal.
    if (curve == d->standardCurve) {
        return;
    }
    // One reset covers the swap, the new connections and the new titles.
    beginResetModel();
    if (d->standardCurve) {
        // Also the refresh connections, so a curve no longer shown cannot reset the table.
        disconnect(d->standardCurve.data(), nullptr, this, nullptr);
        disconnect(d->standardCurve.data(), nullptr, &d->refreshTimer, nullptr);
    }
    d->standardCurve = std::move(curve);
    if (const StandardCurve* bound = d->standardCurve.data()) {
        QTimer* timer = &d->refreshTimer;
        connect(bound, &StandardCurve::standardCurveFunctionChanged, timer, qOverload<>(&QTimer::start));
        connect(bound, &StandardCurve::sourceDataChanged, timer, qOverload<>(&QTimer::start));
        // The binding follows the new plate before the refresh is scheduled, so the update reads
        // the new plate.
        connect(bound, &StandardCurve::plateChanged, this, [this] {
            d->binding.followPlate();
            d->refreshTimer.start();
        });
    }
    // Concentration titles carry the curve's unit, so they are rebuilt while the reset is open.
    updateColumnTitles();
    endResetModel();
    emit standardsCurveChanged();
}

QSharedPointer<StandardCurve> QuantitativeResultModel::standardCurve() const
{
    return d->standardCurve;
}

QSharedPointer<Plate> QuantitativeResultModel::plate() const
{
    return d->standardCurve ? d->standardCurve->plate() : nullptr;
}

void QuantitativeResultModel::markConcentrationColumn(QSharedPointer<CompoundTableColumn> column)
{
    d->binding.markConcentrationColumn(std::move(column));
}

void QuantitativeResultModel::updateConcentrationTitle(QSharedPointer<CompoundTableColumn> column,
                                                       const QString& baseTitle)
{
    // A null column is ignored.
    if (column) {
        column->setTitle(CurveBinding::concentrationTitle(d->standardCurve, baseTitle));
    }
}

QString QuantitativeResultModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.QuantitativeResultModel");
}

int QuantitativeResultModel::version() const
{
    return 1;
}

QStringList QuantitativeResultModel::interfaces() const
{
    // Named, not uri(): that would give the subclass's URI, which the subclass appends itself.
    return CompoundTableModel::interfaces() << QStringLiteral("com.zelvat.ostrel.QuantitativeResultModel");
}

QJsonValue QuantitativeResultModel::serializeContent(ContentFlags flags) const
{
    QJsonObject content = CompoundTableModel::serializeContent(flags).toObject();
    // A table without curve writes the null uuid.
    const QUuid uuid = d->standardCurve ? d->standardCurve->uuid() : QUuid();
    content.insert(QStringLiteral("standard_curve"), uuid.toString());
    return content;
}

void QuantitativeResultModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                                 int version, ContentFlags flags)
{
    // The base's content is restored first; the curve is bound afterwards.
    CompoundTableModel::unserializeContent(context, content, version, flags);
    const QJsonValue reference = content.toObject().value(QLatin1String("standard_curve"));
    const QUuid uuid(reference.toString());
    const auto curve =
        context.get<StandardCurve>(reference, QStringLiteral("com.zelvat.ostrel.StandardCurve"));
    // Bound even when null, so a table whose curve is not found ends unbound; the log is kept for
    // a uuid that was written but cannot be found.
    setStandardCurve(curve);
    if (!curve && !uuid.isNull()) {
        qCCritical(LogCApp).noquote()
            << "QuantitativeResultModel could not be restored: Missing StandardCurve" << uuid.toString();
    }
}
