/*
 * Shows a workspace's items to QML as a flat list, one row per item, where data() asks the row's
 * item for the delegate source, visibility or editability of the view that the role names. insert,
 * and append through it, adds a row and connects the item's three change signals to announceRow.
 * announceRow finds the item's current row by pointer and emits dataChanged for just that view's
 * roles. removeItem and clear take rows out and end those connections. Rows are found by a scan at
 * signal time, so a row that later inserts or removals have moved is still reported at its present
 * place.
 */
#include "workspaceitemmodel.h"

WorkspaceItemModel::WorkspaceItemModel() = default;

WorkspaceItemModel::~WorkspaceItemModel()
{
    // clear ends the reset and disconnects each held item from this model, the same as any other
    // reset.
    clear();
}

int WorkspaceItemModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows, and a valid parent has none.
    return parent.isValid() ? 0 : m_items.size();
}

QVariant WorkspaceItemModel::data(const QModelIndex& index, int role) const
{
    // Stale or foreign indices give an empty value instead of reading past the list.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size()) {
        return QVariant();
    }
    const auto& item = m_items.at(index.row());
    // insert accepts null, so a row may hold no item; such a row gives an empty value for every
    // role.
    if (!item) {
        return QVariant();
    }
    using VM = AbstractWorkspaceItem::ViewMode;
    switch (role) {
    case TitleRole:
        // The title is the item's C++ class name taken from its meta-object, not a translated
        // label.
        return QString::fromLatin1(item->metaObject()->className());
    case SetupDelegateSourceRole:
        return item->delegateSource(VM::SetupView);
    case MeasurementDelegateSourceRole:
        return item->delegateSource(VM::MeasurementView);
    case ResultDelegateSourceRole:
        return item->delegateSource(VM::ResultView);
    case SynopsisDelegateSourceRole:
        return item->delegateSource(VM::Synopsis);
    case SetupDelegateVisibleRole:
        return item->delegateVisible(VM::SetupView);
    case MeasurementDelegateVisibleRole:
        return item->delegateVisible(VM::MeasurementView);
    case ResultDelegateVisibleRole:
        return item->delegateVisible(VM::ResultView);
    case SetupDelegateEditableRole:
        return item->delegateEditable(VM::SetupView);
    case MeasurementDelegateEditableRole:
        return item->delegateEditable(VM::MeasurementView);
    case ResultDelegateEditableRole:
        return item->delegateEditable(VM::ResultView);
    case ItemRole:
        // QML gets the raw pointer; the shared reference in m_items keeps the item alive only
        // while some row still holds it.
        return QVariant::fromValue(item.data());
    default:
        // Any role not handled above gives an empty value.
        return QVariant();
    }
}

QHash<int, QByteArray> WorkspaceItemModel::roleNames() const
{
    return {
        {TitleRole, "title"},
        {DelegateSourceRole, "delegateSource"},
        {SetupDelegateSourceRole, "setupDelegateSource"},
        {MeasurementDelegateSourceRole, "measurementDelegateSource"},
        {ResultDelegateSourceRole, "resultDelegateSource"},
        {SynopsisDelegateSourceRole, "synopsisDelegateSource"},
        {DelegateVisibleRole, "delegateVisible"},
        {SetupDelegateVisibleRole, "setupDelegateVisible"},
        {MeasurementDelegateVisibleRole, "measurementDelegateVisible"},
        {ResultDelegateVisibleRole, "resultDelegateVisible"},
        {DelegateEditableRole, "delegateEditable"},
        {SetupDelegateEditableRole, "setupDelegateEditable"},
        {MeasurementDelegateEditableRole, "measurementDelegateEditable"},
        {ResultDelegateEditableRole, "resultDelegateEditable"},
        {ItemRole, "item"},
    };
}

QList<QSharedPointer<AbstractWorkspaceItem>> WorkspaceItemModel::items() const
{
    return m_items;
}

void WorkspaceItemModel::clear()
{
    beginResetModel();
    // The list is emptied inside the reset so views see zero rows when it ends. Each non-null item
    // is then disconnected from this model, which drops the lambdas that insert made.
    const auto items = std::exchange(m_items, {});
    for (const auto& item : items) {
        if (item) {
            item->disconnect(this);
        }
    }
    endResetModel();
}

void WorkspaceItemModel::append(QSharedPointer<AbstractWorkspaceItem> item)
{
    // Appending is inserting at the end, so it gets the same clamping and connections.
    insert(m_items.size(), item);
}

void WorkspaceItemModel::insert(int i, QSharedPointer<AbstractWorkspaceItem> item)
{
    // The position is clamped rather than rejected: on 4 rows, i = -3 inserts at 0 and i = 10
    // inserts at 4.
    i = qBound(0, i, m_items.size());
    beginInsertRows(QModelIndex(), i, i);
    m_items.insert(i, item);
    endInsertRows();
    // A null item still takes a row but gets no connections.
    if (!item) {
        return;
    }
    // The connections hold no reference to the item: a removed item must not be
    // kept alive by the model, and the item as sender ends them when it goes.
    const AbstractWorkspaceItem* raw = item.data();
    // Each signal refreshes the roles of all three views for that concern. The row is looked up
    // when the signal fires, not when it is connected.
    connect(item.data(), &AbstractWorkspaceItem::sourceChanged, this, [this, raw] {
        announceRow(raw, {SetupDelegateSourceRole, MeasurementDelegateSourceRole, ResultDelegateSourceRole});
    });
    connect(item.data(), &AbstractWorkspaceItem::visibilityChanged, this, [this, raw] {
        announceRow(raw,
                    {SetupDelegateVisibleRole, MeasurementDelegateVisibleRole, ResultDelegateVisibleRole});
    });
    connect(item.data(), &AbstractWorkspaceItem::editabilityChanged, this, [this, raw] {
        announceRow(raw,
                    {SetupDelegateEditableRole, MeasurementDelegateEditableRole, ResultDelegateEditableRole});
    });
}

void WorkspaceItemModel::removeItem(QSharedPointer<AbstractWorkspaceItem> item)
{
    // A pointer that no row holds gives -1, and nothing changes; a null item matches the first
    // null row.
    const int row = rowOf(item.data());
    if (row < 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
    // The same item may sit in more than one row, so its connections stay while another row still
    // holds it; disconnecting then would stop updates for that row too.
    if (item && rowOf(item.data()) < 0) {
        item->disconnect(this);
    }
}

int WorkspaceItemModel::rowOf(const AbstractWorkspaceItem* item) const
{
    // Matching is by pointer identity, first match wins, and the cost is linear in the row count.
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).data() == item) {
            return row;
        }
    }
    return -1;
}

void WorkspaceItemModel::announceRow(const AbstractWorkspaceItem* item, const QVector<int>& roles)
{
    const int row = rowOf(item);
    // A signal from an item that is no longer held finds no row and emits nothing.
    if (row < 0) {
        return;
    }
    // Only the named roles are reported, so views refresh just those bindings.
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, roles);
}
