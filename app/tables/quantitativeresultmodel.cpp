#include "tables/quantitativeresultmodel.h"

#include "curves/standardcurve.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/plate.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"
#include "workspace/connectionbundle.h"

#include <QJsonObject>
#include <QTimer>
#include <QUuid>

class QuantitativeResultModelPrivate
{
public:
    explicit QuantitativeResultModelPrivate(QuantitativeResultModel* q)
        : q(q)
    {
        refreshTimer.setSingleShot(true);
        refreshTimer.setInterval(100);
    }

    void handlePlateChange();
    void followStandardsCurve();
    void followStandardsModel();
    void retitleConcentrationColumns();

    struct ConcentrationColumn
    {
        QSharedPointer<CompoundTableColumn> column;
        QString baseTitle;
    };

    QuantitativeResultModel* const q;
    QSharedPointer<StandardCurve> standardCurve;
    QTimer refreshTimer;
    // The B/B0 step of the curve's current plate.
    ConnectionBundle stepConnections;
    // The curve's change of standards model, and the unit in the standards
    // model of the moment.
    ConnectionBundle curveConnections;
    ConnectionBundle standardsConnections;
    QList<ConcentrationColumn> concentrationColumns;
};

void QuantitativeResultModelPrivate::handlePlateChange()
{
    stepConnections.clear();
    const QSharedPointer<Plate> plate = standardCurve ? standardCurve->plate() : nullptr;
    DataReductionStep* step =
        plate && plate->dataReduction() ? plate->dataReduction()->step(Plate::BB0ConversionStep) : nullptr;
    if (step) {
        const auto follow = [this, step] {
            q->setB0ColumnsVisible(step->isEnabled() && step->isAvailable());
        };
        follow();
        stepConnections.connect(step, &DataReductionStep::enabledChanged, q, follow);
        stepConnections.connect(step, &DataReductionStep::availableChanged, q, follow);
    }
    refreshTimer.start();
}

void QuantitativeResultModelPrivate::followStandardsCurve()
{
    // The whole chain is made afresh for each curve, so no connection is ever doubled.
    curveConnections.clear();
    if (standardCurve) {
        curveConnections.connect(standardCurve.data(), &StandardCurve::standardsModelChanged, q,
                                 [this] { followStandardsModel(); });
    }
    followStandardsModel();
}

void QuantitativeResultModelPrivate::followStandardsModel()
{
    standardsConnections.clear();
    retitleConcentrationColumns();
    const QSharedPointer<DataModel> standards = standardCurve ? standardCurve->standardsModel() : nullptr;
    if (!standards) {
        return;
    }
    standardsConnections.connect(standards.data(), &QAbstractItemModel::dataChanged, q,
                                 [this](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
                                     if (roles.isEmpty() ||
                                         roles.contains(DataRoles::ConcentrationUnitRole)) {
                                         retitleConcentrationColumns();
                                     }
                                 });
}

void QuantitativeResultModelPrivate::retitleConcentrationColumns()
{
    for (const auto& entry : qAsConst(concentrationColumns)) {
        q->updateConcentrationTitle(entry.column, entry.baseTitle);
    }
}

QuantitativeResultModel::QuantitativeResultModel()
    : d(std::make_unique<QuantitativeResultModelPrivate>(this))
{
    connect(&d->refreshTimer, &QTimer::timeout, this, &CompoundTableModel::update);
    connect(this, &QuantitativeResultModel::standardsCurveChanged, this,
            [this] { d->followStandardsCurve(); });
}

QuantitativeResultModel::~QuantitativeResultModel() = default;

void QuantitativeResultModel::setStandardCurve(QSharedPointer<StandardCurve> curve)
{
    if (curve == d->standardCurve) {
        return;
    }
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
        connect(bound, &StandardCurve::plateChanged, this, [this] { d->handlePlateChange(); });
    }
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
    if (!column) {
        return;
    }
    d->concentrationColumns.append({column, column->title()});
}

void QuantitativeResultModel::updateConcentrationTitle(QSharedPointer<CompoundTableColumn> column,
                                                       const QString& baseTitle)
{
    if (!column) {
        return;
    }
    QString unit;
    const QSharedPointer<DataModel> standards =
        d->standardCurve ? d->standardCurve->standardsModel() : nullptr;
    if (standards && standards->rowCount() > 0) {
        unit = standards->data(standards->index(0, 0), DataRoles::ConcentrationUnitRole).toString();
    }
    column->setTitle(unit.isEmpty() ? baseTitle : QStringLiteral("%1 (%2)").arg(baseTitle, unit));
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
    const QUuid uuid = d->standardCurve ? d->standardCurve->uuid() : QUuid();
    content.insert(QStringLiteral("standard_curve"), uuid.toString());
    return content;
}

void QuantitativeResultModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                                 int version, ContentFlags flags)
{
    CompoundTableModel::unserializeContent(context, content, version, flags);
    const QUuid uuid(content.toObject().value(QLatin1String("standard_curve")).toString());
    const auto curve = context.get<StandardCurve>(uuid, QStringLiteral("com.zelvat.ostrel.StandardCurve"));
    setStandardCurve(curve);
    if (!curve && !uuid.isNull()) {
        qCCritical(LogCApp).noquote()
            << "QuantitativeResultModel could not be restored: Missing StandardCurve" << uuid.toString();
    }
}
