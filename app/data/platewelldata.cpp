/*
 * Holds a plate's layout as one aggregate well model of rows × columns entries, each well taking
 * its roles from a row of some source table, and keeps display limits over those wells. The
 * private part owns the model and a single-shot timer; every change of the model's values,
 * quantities or known concentrations restarts the timer, and its timeout rescans all assigned
 * wells and emits the new limits. Whenever the model object is replaced (cloning, reading a stored
 * layout), connectModel must be called on the new one or the limits stop following it. Stored
 * layouts are accepted only when their well list matches their shape, otherwise an empty full-size
 * plate is built.
 */
#include "data/platewelldata.h"

#include "data/aggregatemodel.h"
#include "data/datamodel.h"
#include "data/dataroles.h"
#include "data/readings.h"
#include "serialization/unserializationhelper.h"

#include <QJsonObject>
#include <QTimer>

#include <limits>

// State behind PlateWellData: its size, the well model, the last computed limits and the timer
// that batches their recomputation.
class PlateWellDataPrivate
{
public:
    // limitTimer is built by its default member initializer, which runs after q is set only
    // because q is declared before it.
    PlateWellDataPrivate(PlateWellData* owner, int rows, int columns)
        : q(owner)
        , rows(rows)
        , columns(columns)
        , model(new_shared<AggregateModel>(rows * columns))
    {
        // A burst of changes each restarts this timer, so the limits are scanned once, 10 ms after
        // the last of them.
        limitTimer->setSingleShot(true);
        limitTimer->setInterval(10);
        QObject::connect(limitTimer, &QTimer::timeout, q, [this]() { updateLimits(); });
    }

    // Routes the model's dataChanged to handleDataChange; it must be repeated for each new model
    // object, since the connection belongs to the old one.
    void connectModel()
    {
        QObject::connect(model.data(), &QAbstractItemModel::dataChanged, q, &PlateWellData::handleDataChange);
    }

    void updateLimits();
    // Every well index from 0 to the model's row count minus one, e.g. 0..95 for a 96-well model.
    QList<int> allWells() const
    {
        QList<int> wells;
        const int count = model->rowCount();
        wells.reserve(count);
        for (int i = 0; i < count; ++i) {
            wells.append(i);
        }
        return wells;
    }

    PlateWellData* q;
    int rows;
    int columns;
    // Values until the first recomputation; a plate with no assigned value then gets 0..1 and
    // 0..0.1 instead.
    double minimumMeasuredQuantity = 0.0;
    double maximumMeasuredQuantity = 4.0;
    double maximumConcentration = 1.0;
    double minimumConcentration = 0.1;
    // A child of the layout: it runs on the layout's thread and dies with it.
    QTimer* limitTimer = new QTimer(q);
    QSharedPointer<AggregateModel> model;
};

// Takes the smallest and largest shown quantity and known concentration over the assigned wells
// only, then publishes all four and limitsChanged.
void PlateWellDataPrivate::updateLimits()
{
    double minimumQuantity = std::numeric_limits<double>::max();
    // The smallest positive double, not the lowest one: the maximum never falls below it.
    double maximumQuantity = std::numeric_limits<double>::min();
    double maximumKnown = 0.0;
    double minimumKnown = std::numeric_limits<double>::max();
    const int count = model->rowCount();
    for (int i = 0; i < count; ++i) {
        const QModelIndex index = model->index(i);
        if (!model->data(index, DataRoles::AssignedRole).toBool()) {
            continue;
        }
        // The colours of a result view are read off these limits: they span
        // what the wells show, or a blank reading above every reduced value
        // would be painted in a colour the scale does not name.
        const QVariant quantity = q->shownQuantity(i);
        if (quantity.isValid()) {
            const double v = quantity.toDouble();
            if (v < minimumQuantity) {
                minimumQuantity = v;
            }
            if (v > maximumQuantity) {
                maximumQuantity = v;
            }
        }
        const QVariant known = model->data(index, DataRoles::KnownConcentrationRole);
        if (known.isValid()) {
            const double v = known.toDouble();
            if (v < minimumKnown) {
                minimumKnown = v;
            }
            if (v > maximumKnown) {
                maximumKnown = v;
            }
        }
    }
    // No assigned well had a value: the minimum is still the largest double and so exceeds the
    // maximum; a fixed range stands in for it.
    if (minimumQuantity > maximumQuantity) {
        minimumQuantity = 0.0;
        maximumQuantity = 1.0;
    }
    if (minimumKnown > maximumKnown) {
        minimumKnown = 0.0;
        maximumKnown = 0.1;
    }
    minimumMeasuredQuantity = minimumQuantity;
    maximumMeasuredQuantity = maximumQuantity;
    minimumConcentration = minimumKnown;
    maximumConcentration = maximumKnown;
    // The four value signals go first, so a listener of limitsChanged reads all four new values.
    emit q->minimumMeasuredQuantityChanged(minimumMeasuredQuantity);
    emit q->maximumMeasuredQuantityChanged(maximumMeasuredQuantity);
    emit q->minimumConcentrationChanged(minimumConcentration);
    emit q->maximumConcentrationChanged(maximumConcentration);
    emit q->limitsChanged();
}

const QVector<int> PlateWellData::assignmentRoles{
    DataRoles::ShortNameRole,       DataRoles::LongNameRole,       DataRoles::KnownConcentrationRole,
    DataRoles::WellColorRole,       DataRoles::HighlightedRole,    DataRoles::AssignedRole,
    DataRoles::AssignmentValidRole, DataRoles::DilutionFactorRole, DataRoles::LabelRoleRole,
};

// The well model gets rows × columns entries here; setRows and setColumns later do not change that
// count.
PlateWellData::PlateWellData(int rows, int columns)
    : QObject(nullptr)
    , d(new PlateWellDataPrivate(this, rows, columns))
{
    d->connectModel();
}

PlateWellData::~PlateWellData() = default;

int PlateWellData::rows() const
{
    return d->rows;
}

int PlateWellData::columns() const
{
    return d->columns;
}

QSharedPointer<AggregateModel> PlateWellData::model()
{
    return d->model;
}

QSharedPointer<const AggregateModel> PlateWellData::model() const
{
    return d->model;
}

QAbstractListModel* PlateWellData::listModel() const
{
    return d->model.data();
}

void PlateWellData::assign(int index, QSharedPointer<DataModel> source, int sourceRow)
{
    // A negative source row has no row to feed the well; nothing is assigned.
    if (source.isNull() || sourceRow < 0) {
        return;
    }
    // Grows the source one row at a time, e.g. a source of 3 rows asked for row 5 gets rows 3, 4
    // and 5.
    while (source->rowCount() <= sourceRow) {
        const int before = source->rowCount();
        source->appendOneRow();
        // A source that adds no row would loop forever; the well is then left unassigned.
        if (source->rowCount() == before) {
            return;
        }
    }
    d->model->assign(index, source, sourceRow, assignmentRoles);
}

void PlateWellData::assign(QSharedPointer<DataModel> source, QVector<int> roles)
{
    d->model->beginBulkUpdate();
    const int wells = d->model->rowCount();
    // Well i takes row i of the source, so the source should hold at least as many rows as the
    // plate has wells.
    for (int i = 0; i < wells; ++i) {
        d->model->assign(i, source, i, roles);
    }
    d->model->finishBulkUpdate();
}

void PlateWellData::clear(QSharedPointer<DataModel> source)
{
    d->model->clear(source);
}

void PlateWellData::clear(int index)
{
    d->model->clear(QList<int>{index}, assignmentRoles);
}

void PlateWellData::clear(QList<int> indices)
{
    d->model->clear(indices, assignmentRoles);
}

void PlateWellData::clear()
{
    // Clearing by roles alone would also drop the measured-value sources.
    d->model->clear(d->allWells(), assignmentRoles);
}

QSharedPointer<DataModel> PlateWellData::assignedModel(int index, int role) const
{
    return d->model->assignedModel(index, role);
}

int PlateWellData::assignedRow(int index, int role) const
{
    return d->model->assignedRow(index, role);
}

QList<int> PlateWellData::assignedIndices(QSharedPointer<const DataModel> source, int row) const
{
    return d->model->assignedIndices(source, row);
}

// Same order as assignedIndices, each index turned into a name by wellCoord.
QStringList PlateWellData::assignedWellCoords(QSharedPointer<const DataModel> source, int row) const
{
    QStringList coords;
    const QList<int> indices = assignedIndices(source, row);
    for (int index : indices) {
        coords.append(wellCoord(index));
    }
    return coords;
}

QString PlateWellData::wellCoord(int index) const
{
    if (d->columns <= 0) {
        return QString();
    }
    // With 12 columns, index 14 lies in row 14 / 12 = 1 and column 14 % 12 + 1 = 3, giving "B3".
    return QStringLiteral("%1%2").arg(rowName(index / d->columns)).arg(index % d->columns + 1);
}

QString PlateWellData::rowName(int row) const
{
    // 65 is the character code of 'A': row 0 is "A", row 1 is "B".
    return QString(QChar(65 + row));
}

QString PlateWellData::columnName(int column) const
{
    return QString::number(column + 1);
}

QList<int> PlateWellData::wellsWithoutReading(const QList<int>& indices) const
{
    QList<int> unread;
    for (int index : indices) {
        const QVariant raw = d->model->data(d->model->index(index), DataRoles::RawMeasuredQuantityRole);
        // An invalid raw value means the plate has no measurement and is not counted; a raw value
        // that is no number (e.g. a NaN) is.
        if (raw.isValid() && !readingOf(raw)) {
            unread << index;
        }
    }
    return unread;
}

bool PlateWellData::noneRead(const QList<int>& indices) const
{
    // An empty list gives false, so a group without wells is never reported as unread.
    return !indices.isEmpty() && wellsWithoutReading(indices).size() == indices.size();
}

QVariant PlateWellData::shownQuantity(int index) const
{
    const QModelIndex well = d->model->index(index);
    const QVariant labelRole = d->model->data(well, DataRoles::LabelRoleRole);
    // A well labelled with a label role reads the measured quantity role that label role maps to;
    // an unlabelled well reads the plain measured quantity.
    const int role =
        labelRole.isValid()
            ? DataRoles::measuredQuantityRoleForLabelRole(DataRoles::LabelRole(labelRole.toInt()))
            : int(DataRoles::MeasuredQuantityRole);
    return d->model->data(well, role);
}

double PlateWellData::minimumMeasuredQuantity() const
{
    return d->minimumMeasuredQuantity;
}

double PlateWellData::maximumMeasuredQuantity() const
{
    return d->maximumMeasuredQuantity;
}

double PlateWellData::minimumConcentration() const
{
    return d->minimumConcentration;
}

double PlateWellData::maximumConcentration() const
{
    return d->maximumConcentration;
}

QSharedPointer<PlateWellData> PlateWellData::clone() const
{
    // The copy starts as a 0 × 0 plate with an empty model of its own, which is dropped in the
    // next steps.
    QSharedPointer<PlateWellData> copy = new_shared<PlateWellData>();
    // Cuts the empty model's link to the copy before replacing it, so only the cloned model
    // reaches handleDataChange after connectModel.
    QObject::disconnect(copy->d->model.data(), nullptr, copy.data(), nullptr);
    copy->d->model = d->model->clone();
    copy->d->connectModel();
    // Set after the model, so rowsChanged and columnsChanged fire for a non-zero size; the limits
    // keep their defaults until the cloned model changes.
    copy->setRows(d->rows);
    copy->setColumns(d->columns);
    return copy;
}

void PlateWellData::beginBulkUpdate()
{
    d->model->beginBulkUpdate();
}

void PlateWellData::finishBulkUpdate()
{
    d->model->finishBulkUpdate();
}

void PlateWellData::setRows(int rows)
{
    if (d->rows == rows) {
        return;
    }
    d->rows = rows;
    emit rowsChanged(rows);
}

void PlateWellData::setColumns(int columns)
{
    if (d->columns == columns) {
        return;
    }
    d->columns = columns;
    emit columnsChanged(columns);
}

void PlateWellData::handleDataChange(const QModelIndex&, const QModelIndex&, const QVector<int>& roles)
{
    // An empty role list in dataChanged stands for every role, so it too restarts the timer.
    if (roles.isEmpty() || roles.contains(DataRoles::MeasuredQuantityRole) ||
        roles.contains(DataRoles::RawMeasuredQuantityRole) ||
        roles.contains(DataRoles::KnownConcentrationRole)) {
        d->limitTimer->start();
    }
}

QString PlateWellData::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateWellData");
}

int PlateWellData::version() const
{
    return 1;
}

QJsonValue PlateWellData::serializeContent(QFlags<Serializeable::ContentFlag> flags) const
{
    return QJsonObject{
        {QStringLiteral("rows"), d->rows},
        {QStringLiteral("columns"), d->columns},
        {QStringLiteral("data"), d->model->serialize(flags)},
    };
}

void PlateWellData::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int,
                                       QFlags<Serializeable::ContentFlag> flags)
{
    const QJsonObject content = value.toObject();
    // Rows and columns decide which stored entry belongs to which well: a shape the program does
    // not make, or a well list of another length, would move every entry to another well. Such a
    // layout is named and read as the program's plate with nothing assigned.
    const auto rows = context.storedNumber(content.value(QStringLiteral("rows")), 0, MaximumRows, *this,
                                           QStringLiteral("rows"));
    const auto columns = context.storedNumber(content.value(QStringLiteral("columns")), 0, MaximumColumns,
                                              *this, QStringLiteral("columns"));
    const QJsonValue data = content.value(QStringLiteral("data"));
    const QJsonValue entries = data.toObject().value(QStringLiteral("content"));
    // Stored rows 8 and columns 12 need a list of exactly 96 entries; with 95 the whole stored
    // list is dropped.
    if (rows && columns && entries.isArray() && entries.toArray().size() == *rows * *columns) {
        d->rows = *rows;
        d->columns = *columns;
        Serializeable::unserialize<AggregateModel>(context, data, flags, d->model);
    } else {
        // Only when both numbers were read is the list itself named as damaged.
        if (rows && columns) {
            context.reportDamage(data, *this, QStringLiteral("data"), "no list of one entry per well");
        }
        // Read all the same, and left out: a list past what the program makes is refused.
        QSharedPointer<AggregateModel> discarded;
        Serializeable::unserialize<AggregateModel>(context, data, flags, discarded);
        d->rows = MaximumRows;
        d->columns = MaximumColumns;
        // The fresh model has no connection yet, unlike the one it replaces.
        d->model = new_shared<AggregateModel>(MaximumRows * MaximumColumns);
        d->connectModel();
    }
    // A well stored with only some of the assignment roles gets all of them again.
    const int wells = int(qBound<qint64>(0, qint64(d->rows) * d->columns, d->model->rowCount()));
    for (int i = 0; i < wells; ++i) {
        // The short name's source and row stand for the well's assignment; reassigning them with
        // assignmentRoles restores any role the stored well lacked.
        const QSharedPointer<DataModel> source = d->model->assignedModel(i, DataRoles::ShortNameRole);
        if (source) {
            d->model->assign(i, source, d->model->assignedRow(i, DataRoles::ShortNameRole), assignmentRoles);
        }
    }
}
