/*
 * Serves a result table whose cells are computed on request by shared column objects, which the
 * private part holds in display order. Rows come either from a fixed count or from a DataModel
 * provider; the provider's reset, insert and remove signals go through updateRowCount, which
 * resets the whole table. A column's own change signals are passed on as a whole-column
 * dataChanged or a one-section header change, and the column's position is looked up only when it
 * signals. Group setters switch column visibility, and once an evaluation type is set, columns of
 * the other assay types answer nothing. Serialization stores either the provider's uuid or the row
 * count, and unserialization restores one of them, falling back to zero rows.
 */
#include "tables/compoundtablemodel.h"
#include "tables/compoundtablemodel_p.h"

#include "data/datamodel.h"
#include "logging.h"
#include "serialization/unserializationhelper.h"

#include <QJsonObject>
#include <QUuid>

#include <limits>

// This runs on the provider's modelReset, rowsInserted and rowsRemoved; a missing provider counts
// as 0 rows. When the count is unchanged it returns before any reset, so a provider reset that
// keeps its count leaves the table alone. Example: the provider goes from 5 to 7 rows, the table
// resets, rowCount becomes 7 and countChanged(7) is emitted.
void CompoundTableModelPrivate::updateRowCount()
{
    const int count = rowCountProvider ? rowCountProvider->rowCount() : 0;
    if (count == rowCount) {
        return;
    }
    // Rows are never announced one by one: every cell depends on the provider's
    // whole state, so the table starts over.
    q->beginResetModel();
    rowCount = count;
    q->endResetModel();
    emit q->countChanged(count);
}

// This only sets each column's flag and emits no model or header notification, so every caller
// announces the change itself afterwards.
void CompoundTableModelPrivate::setColumnsVisible(const QList<QSharedPointer<CompoundTableColumn>>& group,
                                                  bool visible)
{
    for (const auto& column : group) {
        column->setVisible(visible);
    }
}

bool CompoundTableModelPrivate::outsideAssay(const QSharedPointer<CompoundTableColumn>& column) const
{
    // The columns of another assay type stay hidden and answer nothing: what they would hold
    // hangs on objects that type does not use (a quantitative assay's classification, a
    // qualitative assay's curve), whose state a load need not restore as it was.
    if (!evalTypeSet) {
        // Before setExtraColumnsVisible is first called, every group answers, whatever evalType
        // holds.
        return false;
    }
    // Example: with QuantitativeEvaluation set, a qualitative column is outside and a
    // concentration %CV column is not. With NoEvaluation set, both assay groups are outside.
    if (evalType != CompoundTableModel::QualitativeEvaluation && q->qualitativeColumns.contains(column)) {
        return true;
    }
    return evalType != CompoundTableModel::QuantitativeEvaluation &&
           (q->quantitativeColumns.contains(column) || q->concentrationCvColumns.contains(column));
}

void CompoundTableModelPrivate::announceAllHeaders()
{
    // An empty range is no valid change notification.
    if (!columns.isEmpty()) {
        emit q->headerDataChanged(Qt::Horizontal, 0, int(columns.size()) - 1);
    }
}

// This is a linear search by raw pointer that returns the first match, so a column inserted twice
// maps to its lower position. It returns -1 when the table no longer holds the column.
int CompoundTableModelPrivate::positionOf(const CompoundTableColumn* column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).data() == column) {
            return i;
        }
    }
    return -1;
}

CompoundTableModel::CompoundTableModel()
    : SerializeableTableModel(nullptr)
    , d(std::make_unique<CompoundTableModelPrivate>(this))
{
}

CompoundTableModel::~CompoundTableModel() = default;

int CompoundTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->rowCount;
}

int CompoundTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(d->columns.size());
}

QVariant CompoundTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        const int column = index.column();
        if (column < 0 || column >= d->columns.size()) {
            return QVariant();
        }
        const auto& shown = d->columns.at(column);
        return d->outsideAssay(shown) ? QVariant() : shown->data(index.row(), Qt::DisplayRole);
    }
    // The index's column plays no part here. The first column in display order that lists the role
    // decides, and if that column is outside the assay the answer is empty rather than coming from
    // a later column.
    for (const auto& column : d->columns) {
        if (column->hasRole(role)) {
            return d->outsideAssay(column) ? QVariant() : column->data(index.row(), role);
        }
    }
    return QVariant();
}

QVariant CompoundTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= d->columns.size()) {
        return QVariant();
    }
    // Headers are not filtered by outsideAssay, so hidden assay columns still give their titles.
    return d->columns.at(section)->headerData(role);
}

void CompoundTableModel::appendColumn(QSharedPointer<CompoundTableColumn> column)
{
    insertColumn(columnCount(), std::move(column));
}

void CompoundTableModel::insertColumn(int position, QSharedPointer<CompoundTableColumn> column)
{
    if (!column) {
        return;
    }
    // Example: with 4 columns, position -3 becomes 0 and position 99 becomes 4, which appends.
    position = qBound(0, position, columnCount());
    beginInsertColumns(QModelIndex(), position, position);
    d->columns.insert(position, column);
    endInsertColumns();

    // The position is looked up when the column signals: it moves with later
    // insertions and removals.
    const CompoundTableColumn* source = column.data();
    // The lambdas capture the raw pointer rather than the shared pointer.
    connect(column.data(), &CompoundTableColumn::dataChanged, this, [this, source] {
        const int i = d->positionOf(source);
        const int rows = rowCount();
        // With no rows there is no valid index range to report.
        if (i < 0 || rows <= 0) {
            return;
        }
        // The whole column is reported; an empty role list means every role may have changed.
        emit dataChanged(index(0, i), index(rows - 1, i), {});
    });
    connect(column.data(), &CompoundTableColumn::headerDataChanged, this, [this, source] {
        const int i = d->positionOf(source);
        if (i >= 0) {
            emit headerDataChanged(Qt::Horizontal, i, i);
        }
    });
}

void CompoundTableModel::removeColumn(int position)
{
    if (position < 0 || position >= d->columns.size()) {
        return;
    }
    beginRemoveColumns(QModelIndex(), position, position);
    // The column leaves the list between the begin and end calls, as the view's removal protocol
    // needs.
    const QSharedPointer<CompoundTableColumn> column = d->columns.takeAt(position);
    endRemoveColumns();
    // A column inserted twice still signals for its other position.
    if (d->positionOf(column.data()) < 0) {
        // This drops every connection from the column to this model, including the two made in
        // insertColumn.
        disconnect(column.data(), nullptr, this, nullptr);
    }
}

void CompoundTableModel::setRowCount(int rows)
{
    // Any provider goes first. Dropping a provider resets to 0 rows and emits countChanged(0), so
    // setRowCount(3) after a provider with 5 rows resets twice: first to 0, then to 3.
    setRowCountProvider(nullptr);
    // A negative count reads as 0 rows.
    rows = qMax(0, rows);
    if (rows == d->rowCount) {
        return;
    }
    beginResetModel();
    d->rowCount = rows;
    endResetModel();
    emit countChanged(rows);
}

QSharedPointer<DataModel> CompoundTableModel::rowCountProvider() const
{
    return d->rowCountProvider;
}

void CompoundTableModel::setRowCountProvider(QSharedPointer<DataModel> provider)
{
    if (provider == d->rowCountProvider) {
        return;
    }
    if (d->rowCountProvider) {
        // This removes every connection from the old provider to this model, not only the three
        // made below.
        disconnect(d->rowCountProvider.data(), nullptr, this, nullptr);
    }
    d->rowCountProvider = std::move(provider);
    const DataModel* source = d->rowCountProvider.data();
    if (source) {
        // Only changes in the provider's row count are followed; its dataChanged is not connected.
        connect(source, &QAbstractItemModel::modelReset, this, [this] { d->updateRowCount(); });
        connect(source, &QAbstractItemModel::rowsInserted, this, [this] { d->updateRowCount(); });
        connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { d->updateRowCount(); });
        // A new provider with the current count is connected but causes no reset.
        if (source->rowCount() == d->rowCount) {
            return;
        }
    }
    // Without a provider this point always resets to 0 rows and emits countChanged, even when the
    // count was already 0.
    const int count = source ? source->rowCount() : 0;
    beginResetModel();
    d->rowCount = count;
    endResetModel();
    emit countChanged(count);
}

void CompoundTableModel::setB0ColumnsVisible(bool visible)
{
    // The b0 group is not part of outsideAssay, so it only changes the flag and the headers.
    d->setColumnsVisible(b0Columns, visible);
    d->announceAllHeaders();
}

void CompoundTableModel::setExtraColumnsVisible(CompoundTableModel::EvalType evalType)
{
    // Once set, evalTypeSet stays true. A later NoEvaluation then blanks both assay groups instead
    // of showing them all.
    d->evalType = evalType;
    d->evalTypeSet = true;
    const bool quantitative = evalType == QuantitativeEvaluation;
    d->setColumnsVisible(qualitativeColumns, evalType == QualitativeEvaluation);
    d->setColumnsVisible(quantitativeColumns, quantitative);
    // Example: QuantitativeEvaluation with the user switch off leaves the concentration %CV
    // columns hidden. The signal below fires on every call, whether or not anything changed.
    d->setColumnsVisible(concentrationCvColumns, quantitative && d->concentrationCvVisible);
    d->announceAllHeaders();
    emit hasConcentrationCvColumnChanged(quantitative && d->concentrationCvVisible);
}

void CompoundTableModel::setMeasuredQuantityCvColumnsVisible(bool visible)
{
    if (visible == d->measuredQuantityCvVisible) {
        return;
    }
    d->measuredQuantityCvVisible = visible;
    d->setColumnsVisible(measuredQuantityCvColumns, visible);
    // The empty reset makes views reread every header and cell after the visibility change.
    beginResetModel();
    endResetModel();
    emit measuredQuantityCvVisibleChanged(visible);
}

void CompoundTableModel::setConcentrationCvColumnsVisible(bool visible)
{
    if (visible == d->concentrationCvVisible) {
        return;
    }
    d->concentrationCvVisible = visible;
    // The user's switch wins over the evaluation type.
    d->setColumnsVisible(concentrationCvColumns, visible);
    beginResetModel();
    endResetModel();
    emit concentrationCvVisibleChanged(visible);
}

bool CompoundTableModel::hasConcentrationCvColumn() const
{
    // This is also true for NoEvaluation and before any type is set; the user's switch is not
    // considered.
    return !concentrationCvColumns.isEmpty() && d->evalType != QualitativeEvaluation;
}

bool CompoundTableModel::measuredQuantityCvVisible() const
{
    return d->measuredQuantityCvVisible;
}

bool CompoundTableModel::concentrationCvVisible() const
{
    return d->concentrationCvVisible;
}

QString CompoundTableModel::currentMeasuredQuantityName() const
{
    return d->currentMeasuredQuantityName;
}

void CompoundTableModel::update()
{
    beginResetModel();
    // Titles are recomputed inside the reset, so views read only the new titles.
    updateColumnTitles();
    endResetModel();
}

void CompoundTableModel::updateColumnTitles()
{
    // Copied: a title function must not be able to change the list under the loop.
    const auto columns = d->columns;
    for (const auto& column : columns) {
        column->update();
    }
}

QString CompoundTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.CompoundTableModel");
}

int CompoundTableModel::version() const
{
    return 1;
}

QStringList CompoundTableModel::interfaces() const
{
    return SerializeableTableModel::interfaces() << QStringLiteral("com.zelvat.ostrel.CompoundTableModel");
}

QJsonValue CompoundTableModel::serializeContent(ContentFlags flags) const
{
    // The provider is stored by uuid, so loading needs a DataModel the context can resolve from
    // that uuid.
    QJsonObject content = SerializeableTableModel::serializeContent(flags).toObject();
    if (d->rowCountProvider) {
        content.insert(QStringLiteral("rowCountProvider"), d->rowCountProvider->uuid().toString());
    } else {
        content.insert(QStringLiteral("rows"), d->rowCount);
    }
    return content;
}

void CompoundTableModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                            int version, ContentFlags flags)
{
    SerializeableTableModel::unserializeContent(context, content, version, flags);
    const QJsonObject object = content.toObject();
    const QJsonValue providerId = object.value(QLatin1String("rowCountProvider"));
    // Without a provider key, the table is restored from its stored row count.
    if (providerId.isUndefined()) {
        const QJsonValue stored = object.value(QLatin1String("rows"));
        if (stored.isUndefined()) {
            // A table is stored with its provider or its row count; without either, the
            // reference to the provider was lost.
            context.get<DataModel>(providerId, QStringLiteral("com.zelvat.ostrel.DataModel"));
        }
        // A count past the cap is refused; any other damage is named and reads as no rows.
        const int rows = stored.isUndefined() ? 0
                                              : context
                                                    .storedNumber(stored, 0, std::numeric_limits<int>::max(),
                                                                  *this, QStringLiteral("rows"))
                                                    .value_or(0);
        // The count compared here has already been limited to 0..INT_MAX by storedNumber, or set
        // to 0 when the value is absent or damaged; a stored 250, for example, reaches setRowCount
        // as 250.
        UnserializationHelper::checkCount(rows, MaximumStoredRows, "table rows");
        setRowCount(rows);
        return;
    }
    // A string that is not a uuid gives a null QUuid, so the missing-provider branch below logs
    // nothing and only clears the rows.
    const QUuid uuid(providerId.toString());
    const auto provider = context.get<DataModel>(providerId, QStringLiteral("com.zelvat.ostrel.DataModel"));
    if (!provider) {
        if (!uuid.isNull()) {
            qCCritical(LogCApp).noquote()
                << "CompoundTableModel could not be restored: Missing DataModel" << uuid.toString();
        }
        // A missing provider leaves an empty table rather than the previous count.
        setRowCount(0);
        return;
    }
    setRowCountProvider(provider);
}
