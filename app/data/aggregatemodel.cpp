/*
 * Maps each row of a fixed-size list model, role by role, to a row of some source DataModel, and
 * answers data() and setData() by passing through to that source row, with defaults for unassigned
 * roles. The private part holds the per-row role tables, the listed sources and the set actually
 * listened to; assign and the clear overloads edit the tables while addSourceModel and
 * removeSourceModel keep the connections in step. Source signals return through
 * forwardDataChanged, handleSourceRowChange and handleSourceModelReset, which re-announce affected
 * rows. Between beginBulkUpdate and finishBulkUpdate all announcements merge into one dataChanged.
 */
#include "data/aggregatemodel.h"

#include "data/datamodel.h"
#include "data/dataroles.h"
#include "serialization/unserializationhelper.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <limits>

class AggregateModelPrivate
{
public:
    // One assignment: the source table and the row number read in it; the number is not a
    // persistent index and does not move when the source inserts or removes rows.
    struct Entry
    {
        QSharedPointer<DataModel> model;
        int sourceRow = 0;
    };
    using Row = QHash<int, Entry>;

    // A negative row count gives an empty model; the count only changes when unserializeContent
    // resizes rows.
    explicit AggregateModelPrivate(AggregateModel* owner, int rowCount)
        : q(owner)
        , rows(qMax(rowCount, 0))
    {
    }

    void addSourceModel(const QSharedPointer<DataModel>& table);
    void removeSourceModel(const QSharedPointer<DataModel>& table);
    void removeSourceModel(const DataModel* table);
    void emitDataChanged(int first, int last, const QVector<int>& roles);
    // Goes through the entries that refer to `source` after it changed: those whose
    // source row is gone are dropped, the others count as changed when
    // `changed(role, entry)` says so. The rows that lost or changed an entry are
    // announced with `roles`; a source no entry refers to any more is let go.
    template<typename Changed>
    void updateEntriesOf(const DataModel* source, const QVector<int>& roles, Changed changed);
    void submitBulk();
    // Stores the entries without announcing them.
    bool storeEntries(int row, const QSharedPointer<DataModel>& table, int sourceRow,
                      const QVector<int>& roles);

    AggregateModel* q;
    // One role table per row of this model; its size is the model's row count.
    QVector<Row> rows;
    // Strong references: a listed source stays alive while it is listed.
    QList<QSharedPointer<DataModel>> sourceModels;
    // Listed sources whose signals reach us; a clone lists sources it does not listen to.
    QSet<const DataModel*> connectedSources;
    // Together with bulkLastRow, starts out as an empty range (first at the row count, last at 0),
    // so the first range announced in a bulk replaces it.
    int bulkFirstRow = 0;
    int bulkLastRow = 0;
    QSet<int> bulkRoles;
    // A change of all roles met the bulk: it then announces all roles.
    bool bulkAllRoles = false;
    // Set between beginBulkUpdate and finishBulkUpdate; emitDataChanged then collects ranges and
    // roles instead of emitting.
    bool bulkActive = false;
};

void AggregateModelPrivate::addSourceModel(const QSharedPointer<DataModel>& table)
{
    // Null tables and sources already listened to are ignored, so storing many entries of one
    // table connects it only once.
    if (table.isNull() || connectedSources.contains(table.data())) {
        return;
    }
    DataModel* source = table.data();
    QObject::connect(source, &QAbstractItemModel::dataChanged, q, &AggregateModel::forwardDataChanged);
    QObject::connect(source, &QAbstractItemModel::rowsInserted, q, &AggregateModel::handleSourceRowChange);
    QObject::connect(source, &QAbstractItemModel::rowsRemoved, q, &AggregateModel::handleSourceRowChange);
    QObject::connect(source, &QAbstractItemModel::modelReset, q, &AggregateModel::handleSourceModelReset);
    // A destroyed source drops all its entries through clear(table).
    QObject::connect(source, &QObject::destroyed, q, [this, table]() { q->clear(table); });
    connectedSources.insert(source);
    // A clone's sources are already listed but not connected; such a source is then connected
    // without being listed twice.
    if (!sourceModels.contains(table)) {
        sourceModels.append(table);
    }
}

void AggregateModelPrivate::removeSourceModel(const QSharedPointer<DataModel>& table)
{
    removeSourceModel(table.data());
}

void AggregateModelPrivate::removeSourceModel(const DataModel* table)
{
    // Compared by pointer; a table that is not listed is left alone.
    const auto it =
        std::find_if(sourceModels.begin(), sourceModels.end(),
                     [table](const QSharedPointer<DataModel>& listed) { return listed == table; });
    if (it == sourceModels.end()) {
        return;
    }
    // Keep the table alive until it has been disconnected: the list may hold its last reference.
    const QSharedPointer<DataModel> keep = *it;
    sourceModels.erase(it);
    // Drops every connection from the table to this model, the destroyed() handler included.
    QObject::disconnect(keep.data(), nullptr, q, nullptr);
    connectedSources.remove(keep.data());
}

void AggregateModelPrivate::emitDataChanged(int first, int last, const QVector<int>& roles)
{
    // Only rows that exist are announced; an empty model announces nothing.
    first = qMax(first, 0);
    // Example: with 3 rows, a range of -2..10 is cut to 0..2.
    last = qMin(last, rows.size() - 1);
    if (first > last) {
        return;
    }
    if (!bulkActive) {
        emit q->dataChanged(q->index(first), q->index(last), roles);
        return;
    }
    // Ranges are merged to their hull: rows 2..3 and then 7..7 become 2..7, which also announces
    // rows 4..6.
    bulkFirstRow = qMin(bulkFirstRow, first);
    bulkLastRow = qMax(bulkLastRow, last);
    // An empty role list means every role, so it outweighs any roles collected.
    if (roles.isEmpty()) {
        bulkAllRoles = true;
    }
    for (int role : roles) {
        bulkRoles.insert(role);
    }
}

template<typename Changed>
void AggregateModelPrivate::updateEntriesOf(const DataModel* source, const QVector<int>& roles,
                                            Changed changed)
{
    // Entries are checked against the source's current row count: after a source shrinks from 5
    // rows to 3, entries reading rows 3 and 4 are erased.
    const int sourceRows = source->rowCount();
    bool referred = false;
    int first = -1;
    int last = -1;
    for (int i = 0; i < rows.size(); ++i) {
        bool affected = false;
        Row& row = rows[i];
        // erase returns the next iterator, so the loop advances by itself only past entries it
        // keeps.
        for (auto it = row.begin(); it != row.end();) {
            if (it->model != source) {
                ++it;
                continue;
            }
            referred = true;
            if (it->sourceRow < sourceRows) {
                if (changed(it.key(), it.value())) {
                    affected = true;
                }
                ++it;
            } else {
                it = row.erase(it);
                affected = true;
            }
        }
        if (affected) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    // One announcement runs from the first to the last affected row, unaffected rows in between
    // included.
    if (first >= 0) {
        emitDataChanged(first, last, roles);
    }
    // No row has an entry for this source, so it is disconnected and unlisted.
    if (!referred) {
        removeSourceModel(source);
    }
}

void AggregateModelPrivate::submitBulk()
{
    // Nothing collected leaves last below first from beginBulkUpdate's start values (1 row: first
    // 1, last 0); with no rows, last 0 is not below the row count either.
    if (bulkLastRow < bulkFirstRow || bulkLastRow >= rows.size()) {
        return;
    }
    QVector<int> roles;
    if (!bulkAllRoles) {
        roles.reserve(bulkRoles.size());
        for (int role : qAsConst(bulkRoles)) {
            roles.append(role);
        }
        // Sorted so the roles come in a fixed order whatever the set's order.
        std::sort(roles.begin(), roles.end());
    }
    emit q->dataChanged(q->index(bulkFirstRow), q->index(bulkLastRow), roles);
}

bool AggregateModelPrivate::storeEntries(int row, const QSharedPointer<DataModel>& table, int sourceRow,
                                         const QVector<int>& roles)
{
    if (table.isNull() || row < 0 || row >= rows.size()) {
        return false;
    }
    // Each role gets its own entry; QHash::insert replaces an earlier entry of the same role. An
    // empty role list stores nothing yet still lists and connects the table and returns true.
    for (int role : roles) {
        rows[row].insert(role, Entry{table, sourceRow});
    }
    addSourceModel(table);
    return true;
}

AggregateModel::AggregateModel(int rows)
    : QAbstractListModel(nullptr)
    , d(new AggregateModelPrivate(this, rows))
{
}

AggregateModel::~AggregateModel()
{
    // The destroyed() handlers would call back into a half-destroyed model.
    for (const QSharedPointer<DataModel>& table : qAsConst(d->sourceModels)) {
        QObject::disconnect(table.data(), nullptr, this, nullptr);
    }
}

int AggregateModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no rows.
    return parent.isValid() ? 0 : d->rows.size();
}

QVariant AggregateModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= d->rows.size()) {
        return QVariant();
    }
    const AggregateModelPrivate::Row& row = d->rows.at(index.row());
    // EmptyRole is never forwarded: it is true exactly when the row has no entries.
    if (role == DataRoles::EmptyRole) {
        return row.isEmpty();
    }
    const auto it = row.constFind(role);
    if (it != row.constEnd()) {
        const DataModel* source = it->model.data();
        // The role is read from the source at the stored row number, with the same role.
        return source->data(source->index(it->sourceRow), role);
    }
    // Defaults for roles that have no entry in this row.
    switch (role) {
    case DataRoles::ShortNameRole:
    case DataRoles::LongNameRole:
        return QString();
    case DataRoles::WellColorRole:
        return QColor(Qt::transparent);
    case DataRoles::HighlightedRole:
    case DataRoles::AssignedRole:
    case DataRoles::AssignmentValidRole:
        return false;
    default:
        return QVariant();
    }
}

bool AggregateModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= d->rows.size()) {
        return false;
    }
    const AggregateModelPrivate::Row& row = d->rows.at(index.row());
    const auto it = row.constFind(role);
    // Only assigned roles can be written, and the result is the source's own.
    if (it == row.constEnd()) {
        return false;
    }
    // The change comes back through forwardDataChanged.
    const QSharedPointer<DataModel> source = it->model;
    return source->setData(source->index(it->sourceRow), value, role);
}

QHash<int, QByteArray> AggregateModel::roleNames() const
{
    return DataRoles::roleNames();
}

QVariantMap AggregateModel::get(int row) const
{
    QVariantMap map;
    // Every known role name is read, so the map also carries defaults for unassigned roles; a row
    // out of range gives an invalid index and so invalid values.
    const QHash<int, QByteArray> names = DataRoles::roleNames();
    const QModelIndex idx = index(row);
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        map.insert(QString::fromUtf8(it.value()), data(idx, it.key()));
    }
    return map;
}

QSharedPointer<DataModel> AggregateModel::assignedModel(int row, int role) const
{
    if (row < 0 || row >= d->rows.size()) {
        return {};
    }
    // A role without an entry yields a default Entry, whose model is null.
    return d->rows.at(row).value(role).model;
}

int AggregateModel::assignedRow(int row, int role) const
{
    if (row < 0 || row >= d->rows.size()) {
        return -1;
    }
    const auto it = d->rows.at(row).constFind(role);
    // -1 both for a row out of range and for an unassigned role.
    return it == d->rows.at(row).constEnd() ? -1 : it->sourceRow;
}

QList<int> AggregateModel::assignedIndices(QSharedPointer<const DataModel> sourceModel, int sourceRow) const
{
    QList<int> indices;
    if (sourceModel.isNull()) {
        return indices;
    }
    for (int i = 0; i < d->rows.size(); ++i) {
        const AggregateModelPrivate::Row& row = d->rows.at(i);
        for (const AggregateModelPrivate::Entry& entry : row) {
            // A negative sourceRow matches any source row; each row is listed at most once however
            // many of its roles read the source.
            if (entry.model == sourceModel && (sourceRow < 0 || entry.sourceRow == sourceRow)) {
                indices.append(i);
                break;
            }
        }
    }
    return indices;
}

QList<int> AggregateModel::assignedRoles(QSharedPointer<const DataModel> sourceModel) const
{
    return assignedRoles(sourceModel.data());
}

QList<int> AggregateModel::assignedRoles(const DataModel* sourceModel) const
{
    QList<int> roles;
    if (!sourceModel) {
        return roles;
    }
    for (const AggregateModelPrivate::Row& row : qAsConst(d->rows)) {
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            // Each role is listed once, in the order met; QHash iteration order is not defined, so
            // the order carries no meaning.
            if (it->model == sourceModel && !roles.contains(it.key())) {
                roles.append(it.key());
            }
        }
    }
    return roles;
}

QSharedPointer<AggregateModel> AggregateModel::clone() const
{
    // The copy gets the same entries and source list, but connectedSources stays empty, so it
    // hears no source signals until storeEntries connects a table for it.
    QSharedPointer<AggregateModel> copy = new_shared<AggregateModel>(int(d->rows.size()));
    copy->d->rows = d->rows;
    copy->d->sourceModels = d->sourceModels;
    return copy;
}

void AggregateModel::forwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                        const QVector<int>& roles)
{
    // Only signals from a DataModel are handled; a call without such a sender does nothing.
    const DataModel* source = qobject_cast<const DataModel*>(sender());
    if (!source) {
        return;
    }
    const int top = topLeft.row();
    const int bottom = bottomRight.row();
    d->updateEntriesOf(source, roles,
                       [&roles, top, bottom](int role, const AggregateModelPrivate::Entry& entry) {
                           // An entry counts as changed when its source row is inside the changed
                           // range and its role is among the changed ones, an empty list standing
                           // for all roles.
                           return (roles.isEmpty() || roles.contains(role)) && entry.sourceRow >= top &&
                                  entry.sourceRow <= bottom;
                       });
}

void AggregateModel::handleSourceRowChange(const QModelIndex& parent, int first, int)
{
    const DataModel* source = qobject_cast<const DataModel*>(sender());
    if (parent.isValid() || !source) {
        return;
    }
    // The roles are all those the source feeds, collected before any entry is erased, so the
    // announcement still names roles of dropped entries.
    const QList<int> roleList = assignedRoles(source);
    const QVector<int> roles(roleList.begin(), roleList.end());
    // Entries keep their source row number and now read whatever row has it.
    d->updateEntriesOf(source, roles, [first](int, const AggregateModelPrivate::Entry& entry) {
        // Entries reading rows after first are announced: removing source rows from 2 on marks
        // entries of rows 3 and up, and those past the new row count are erased.
        return entry.sourceRow > first;
    });
}

void AggregateModel::handleSourceModelReset()
{
    if (!qobject_cast<const DataModel*>(sender())) {
        return;
    }
    // A source reset resets this whole model; the entries are kept with their row numbers.
    beginResetModel();
    endResetModel();
}

void AggregateModel::beginBulkUpdate()
{
    // Calls do not nest: a second call drops what the first collected.
    d->bulkFirstRow = d->rows.size();
    d->bulkLastRow = 0;
    d->bulkRoles.clear();
    d->bulkAllRoles = false;
    d->bulkActive = true;
}

void AggregateModel::finishBulkUpdate()
{
    // Cleared first, so submitBulk's dataChanged is sent and later announcements go out directly.
    d->bulkActive = false;
    d->submitBulk();
    d->bulkRoles.clear();
    d->bulkAllRoles = false;
}

void AggregateModel::assign(int row, QSharedPointer<DataModel> sourceModel, int sourceRow, QVector<int> roles)
{
    // Nothing is announced when the row is out of range or the table is null.
    if (d->storeEntries(row, sourceModel, sourceRow, roles)) {
        d->emitDataChanged(row, row, roles);
    }
}

void AggregateModel::clear(int row, QVector<int> roles)
{
    clear(QList<int>{row}, roles);
}

void AggregateModel::clear(int row)
{
    // An empty role list clears every role of the row.
    clear(QList<int>{row}, QVector<int>());
}

void AggregateModel::clear(QSharedPointer<DataModel> sourceModel)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < d->rows.size(); ++i) {
        AggregateModelPrivate::Row& row = d->rows[i];
        bool lost = false;
        for (auto it = row.begin(); it != row.end();) {
            if (it->model == sourceModel) {
                it = row.erase(it);
                lost = true;
            } else {
                ++it;
            }
        }
        if (lost) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    // The source is let go whether or not it had entries; the affected rows are announced for all
    // roles.
    d->removeSourceModel(sourceModel);
    if (first >= 0) {
        d->emitDataChanged(first, last, {});
    }
}

void AggregateModel::clear(int row, QSharedPointer<DataModel> sourceModel)
{
    if (row < 0 || row >= d->rows.size()) {
        return;
    }
    AggregateModelPrivate::Row& entries = d->rows[row];
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->model == sourceModel) {
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    // The row is announced even when nothing was removed, and the source stays listed and
    // connected even if no entry refers to it any more.
    d->emitDataChanged(row, row, {});
}

void AggregateModel::clear(QList<int> rows, QVector<int> roles)
{
    int first = -1;
    int last = -1;
    for (int row : qAsConst(rows)) {
        if (row < 0 || row >= d->rows.size()) {
            continue;
        }
        if (roles.isEmpty()) {
            d->rows[row].clear();
        } else {
            for (int role : qAsConst(roles)) {
                d->rows[row].remove(role);
            }
        }
        // The range spans the smallest to the largest valid row in any order: rows {5, 2} announce
        // 2..5.
        first = first < 0 ? row : qMin(first, row);
        last = qMax(last, row);
    }
    if (first >= 0) {
        d->emitDataChanged(first, last, roles);
    }
}

void AggregateModel::clear(QList<int> rows)
{
    clear(rows, QVector<int>());
}

void AggregateModel::clear(QVector<int> roles)
{
    for (AggregateModelPrivate::Row& row : d->rows) {
        if (roles.isEmpty()) {
            row.clear();
        } else {
            for (int role : qAsConst(roles)) {
                row.remove(role);
            }
        }
    }
    // Walks a copy, since removeSourceModel erases from sourceModels.
    const QList<QSharedPointer<DataModel>> sources = d->sourceModels;
    for (const QSharedPointer<DataModel>& table : sources) {
        // Every source is let go, even one that roles not named in `roles` still read.
        d->removeSourceModel(table);
    }
    d->sourceModels.clear();
    // Announces all rows; with no rows the range is empty and nothing is sent.
    d->emitDataChanged(0, d->rows.size() - 1, roles);
}

void AggregateModel::clear()
{
    clear(QVector<int>());
}

QString AggregateModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.AggregateModel");
}

int AggregateModel::version() const
{
    return 1;
}

QJsonValue AggregateModel::serializeContent(QFlags<Serializeable::ContentFlag>) const
{
    QJsonArray rows;
    // A row's position in the array is its row number; a row with no entries is written as an
    // empty array.
    for (const AggregateModelPrivate::Row& row : qAsConst(d->rows)) {
        QJsonArray entries;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            // Tables of measured values (a plate's measured table and its reduction) are derived
            // and assigned again by their plate whenever it gets a layout; the measured table is
            // never stored, so a reference to one could never be resolved when read.
            if (it->model && it->model->type() == DataModel::Measured) {
                continue;
            }
            entries.append(QJsonObject{
                {QStringLiteral("role"), it.key()},
                {QStringLiteral("model"), s11n::uuidStringOf(it->model.data())},
                {QStringLiteral("sourceRow"), it->sourceRow},
            });
        }
        rows.append(entries);
    }
    return rows;
}

void AggregateModel::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int,
                                        QFlags<Serializeable::ContentFlag>)
{
    const QJsonArray rows = value.toArray();
    // All counts are checked before the model is changed.
    UnserializationHelper::checkCount(rows.size(), MaximumStoredWells, "wells");
    for (const QJsonValue& row : rows) {
        UnserializationHelper::checkCount(row.toArray().size(), MaximumStoredEntriesPerWell,
                                          "entries of one well");
    }
    // clear() drops the entries and disconnects every source first, so the reset starts from an
    // empty, unconnected model.
    clear();
    beginResetModel();
    d->rows.clear();
    // The row count is taken from the stored data.
    d->rows.resize(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // A well's entries are a list, empty for a well nothing is assigned to; anything else
        // would read as such a well.
        const QJsonArray entries =
            context.storedList(rows.at(i), -1, *this, QStringLiteral("content")).value_or(QJsonArray());
        for (const QJsonValue& entryValue : entries) {
            const QJsonObject entry = entryValue.toObject();
            // An unresolved table comes back null, and storeEntries then refuses the entry.
            const QSharedPointer<DataModel> table = context.get<DataModel>(
                entry.value(QStringLiteral("model")), QStringLiteral("com.zelvat.ostrel.DataModel"));
            // A damaged row or role would feed the well from another row or into another
            // column: the entry is named and dropped, as one of an unresolved table is.
            const auto sourceRow =
                context.storedNumber(entry.value(QStringLiteral("sourceRow")), 0,
                                     DataModel::MaximumStoredRows - 1, *this, QStringLiteral("sourceRow"));
            const auto role =
                context.storedNumber(entry.value(QStringLiteral("role")), 0, std::numeric_limits<int>::max(),
                                     *this, QStringLiteral("role"));
            // A row past its table would leave the well out of its sample.
            if (sourceRow && table && *sourceRow >= table->rowCount()) {
                context.reportDamage(entry.value(QStringLiteral("sourceRow")), *this,
                                     QStringLiteral("sourceRow"), "past its table");
            } else if (sourceRow && role) {
                // Stored only when both numbers were read; the surrounding reset announces it
                // instead of dataChanged.
                d->storeEntries(i, table, *sourceRow, {*role});
            }
        }
    }
    endResetModel();
}
