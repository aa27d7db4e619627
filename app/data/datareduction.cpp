/*
 * Keeps a per-well table of reduced measurements for one plate. update() sizes the rows to the
 * plate's layout, refills MeasuredQuantityRole with each well's raw reading from the plate's
 * current measurement model, clears PercentB0Role, and then lets each enabled step rewrite the
 * rows in list order. Setting the plate or the source, adding a step or toggling one runs update()
 * again; until both plate and source are present it returns at once. Serialization stores only the
 * source reference and one enabled flag per step, so restoring matches flags to steps that were
 * already added, by position.
 */
#include "data/datareduction.h"

#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datareductionstep.h"
#include "data/labelaveragesubtraction.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>

class DataReductionPrivate
{
public:
    explicit DataReductionPrivate(DataReduction* owner)
        : q(owner)
    {
    }

    DataReduction* q;
    QSharedPointer<const DataCollectionModel> source;
    // Weak: the plate owns the reduction, and a strong link back would keep both alive forever.
    QWeakPointer<const Plate> plate;
    // Order matters: update() applies the steps front to back, and the stored enabled flags are
    // matched to them by position.
    QList<DataReductionStep*> steps;
};

DataReduction::DataReduction()
    : DataModel(Measured)
    , d(new DataReductionPrivate(this))
{
    setName(QStringLiteral("<data_reduction>"));
}

DataReduction::~DataReduction()
{
    // The steps are children; deleting them here keeps them from seeing a half-destroyed reduction.
    const QList<DataReductionStep*> steps = d->steps;
    // The list is cleared before deleting, so the destroyed handler set up in addStep finds
    // nothing to remove while the steps are torn down.
    d->steps.clear();
    qDeleteAll(steps);
}

QSharedPointer<const Plate> DataReduction::plate() const
{
    return d->plate.toStrongRef();
}

void DataReduction::setPlate(QSharedPointer<const Plate> plate)
{
    // Compared as strong pointers, so setting the same plate again skips a recompute; a plate that
    // is already gone compares equal to null.
    if (d->plate.toStrongRef() == plate) {
        return;
    }
    d->plate = plate;
    update();
}

QSharedPointer<const DataCollectionModel> DataReduction::source() const
{
    return d->source;
}

void DataReduction::setSource(QSharedPointer<const DataCollectionModel> source)
{
    if (d->source == source) {
        return;
    }
    d->source = source;
    update();
}

void DataReduction::addStep(DataReductionStep* step)
{
    if (!step) {
        return;
    }
    d->steps.append(step);
    // Reparenting makes the reduction delete the step along with itself, even if the step was
    // built with another parent.
    step->setParent(this);
    // Toggling a step recomputes the whole table, because later steps work on what earlier ones
    // left.
    connect(step, &DataReductionStep::enabledChanged, this, &DataReduction::update);
    // A step deleted by someone else must not stay in the list.
    // (Compared as QObject: by now the object is no DataReductionStep any more.)
    connect(step, &QObject::destroyed, this, [this](QObject* object) {
        // Walks backwards so that removeAt does not shift entries still to be checked; a step
        // added twice is removed at every position.
        for (int j = d->steps.size() - 1; j >= 0; --j) {
            if (static_cast<QObject*>(d->steps.at(j)) == object) {
                d->steps.removeAt(j);
            }
        }
    });
    update();
}

DataReductionStep* DataReduction::step(int stepId) const
{
    // A negative or too large id gives null rather than reaching QList::at.
    if (stepId < 0 || stepId >= d->steps.size()) {
        return nullptr;
    }
    return d->steps.at(stepId);
}

QList<DataReductionStep*> DataReduction::steps() const
{
    return d->steps;
}

QList<int> DataReduction::subtractedWellsWithoutReading() const
{
    const QSharedPointer<const Plate> plate = this->plate();
    const auto layout = plate ? plate->layout() : QSharedPointer<PlateWellData>();
    QList<int> unread;
    if (!layout || !d->source) {
        return unread;
    }
    for (const DataReductionStep* step : qAsConst(d->steps)) {
        // Only subtraction steps count here; other kinds of step never put wells on this list.
        const auto* subtraction = qobject_cast<const LabelAverageSubtraction*>(step);
        if (!subtraction || !subtraction->isEnabled()) {
            continue;
        }
        const QList<int> wells =
            layout->assignedIndices(d->source->oneLabelByRole(subtraction->labelRole()), -1);
        if (layout->noneRead(wells)) {
            // Two enabled steps for the same control list its wells twice.
            unread << wells;
        }
    }
    return unread;
}

void DataReduction::clearSteps()
{
    const QList<DataReductionStep*> steps = d->steps;
    d->steps.clear();
    for (DataReductionStep* step : steps) {
        // Disconnected first, so neither enabledChanged nor the later destroyed signal reaches
        // this reduction once the step is queued for deletion.
        disconnect(step, nullptr, this, nullptr);
        step->deleteLater();
    }
}

void DataReduction::update()
{
    const QSharedPointer<const Plate> plate = d->plate.toStrongRef();
    if (!plate || !plate->layout() || !d->source) {
        return;
    }
    const QSharedPointer<const PlateWellData> layout = plate->layout();
    // The well model holds exactly the wells of a sound layout; a damaged one must not make us grow without
    // end.
    const int wells =
        int(qBound<qint64>(0, qint64(layout->rows()) * layout->columns(), layout->model()->rowCount()));
    // Rows are only added here, never removed.
    if (rowCount() < wells) {
        insertRows(rowCount(), wells - rowCount());
    }
    const QSharedPointer<const DataModel> measured = plate->currentMeasurementModel();
    for (int i = 0; i < wells; ++i) {
        const QModelIndex row = index(i);
        // A well with no measurement model, or past that model's rows, gets an invalid value,
        // which LabelAverageSubtraction skips as non-numeric.
        const QVariant raw = measured && i < measured->rowCount()
                                 ? measured->data(measured->index(i), DataRoles::RawMeasuredQuantityRole)
                                 : QVariant();
        setData(row, raw, DataRoles::MeasuredQuantityRole);
        // PercentB0Role is cleared on every pass, so a value from an earlier pass cannot survive
        // when no step sets it again.
        setData(row, QVariant(), DataRoles::PercentB0Role);
    }
    // Iterates a copy, so a step added or removed during apply does not change which steps this
    // pass visits.
    const QList<DataReductionStep*> steps = d->steps;
    for (DataReductionStep* step : steps) {
        if (step->isEnabled()) {
            step->apply();
        }
    }
}

QString DataReduction::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.DataReduction");
}

int DataReduction::version() const
{
    return 1;
}

QJsonValue DataReduction::serializeContent(QFlags<Serializeable::ContentFlag>) const
{
    QJsonArray enabled;
    // One flag per step in list order; the steps themselves and the computed rows are not written.
    for (const DataReductionStep* step : qAsConst(d->steps)) {
        enabled.append(step->isEnabled());
    }
    // A missing source is written as the null uuid in braces, which unserializeContent treats as
    // intended rather than lost.
    return QJsonObject{
        {QStringLiteral("data_collection_model"),
         d->source ? s11n::uuidStringOf(d->source.data()) : QUuid().toString(QUuid::WithBraces)},
        {QStringLiteral("enabled"), enabled},
    };
}

void DataReduction::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int,
                                       QFlags<Serializeable::ContentFlag>)
{
    const QJsonObject content = value.toObject();
    const QJsonValue reference = content.value(QStringLiteral("data_collection_model"));
    const QString uuidText = reference.toString();
    const QSharedPointer<const DataCollectionModel> source =
        context.get<DataCollectionModel>(reference, QStringLiteral("com.zelvat.ostrel.DataCollectionModel"));
    // This runs update() when the source differs from the current one and a plate is already set.
    setSource(source);
    // The null uuid is how "no source" was written: nothing is missing then.
    if (!source && !QUuid(uuidText).isNull()) {
        // The evaluation sets the source again when it starts.
        qCCritical(LogCApp).noquote()
            << "DataReduction could not be restored: Missing DataCollectionModel" << uuidText;
    }
    // Flags are applied after the source, so each flag that changes recomputes against the
    // restored source.
    applyStoredSwitches(context, content.value(QStringLiteral("enabled")), *this, QStringLiteral("enabled"));
}

void DataReduction::applyStoredSwitches(UnserializationHelper& context, const QJsonValue& switches,
                                        const Serializeable& owner, const QString& key)
{
    const auto list = context.storedList(switches, -1, owner, key);
    if (!list) {
        return;
    }
    // Stops at the shorter of the two lists: extra stored flags are ignored and extra steps keep
    // their state.
    for (int j = 0; j < d->steps.size() && j < list->size(); ++j) {
        // A flag that actually changes a step fires enabledChanged, and through the connection
        // made in addStep, a recompute.
        if (const auto enabled = context.storedBool(list->at(j), owner, key)) {
            d->steps.at(j)->setEnabled(*enabled);
        }
    }
}
