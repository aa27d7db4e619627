/*
 * Keeps the reader's fields and procedures as a one-column Qt item model. Each segment of a
 * slash-separated name is a DataFieldItem that its parent owns, and a per-node hash maps segment
 * names to rows. upsertData finds the node for a name or creates the missing levels, signalling
 * each row insert, then stores value, type, access and id as roles on column 0. index(), parent(),
 * rowCount() and data() carry the node pointer in each index's internal pointer, and an invalid
 * index stands for the invisible root. clear() swaps the whole tree inside a model reset.
 */
#include "hid/device/datafieldsandrpcmodel.h"

#include <QHash>
#include <QVector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

// One node of the tree of data fields and procedures (the model's private class holds
// it, so it cannot live in an anonymous namespace).
struct DataFieldItem
{
    // A node without a parent is the root; every other node points back to its parent so parent()
    // can walk up.
    explicit DataFieldItem(DataFieldItem* parent = nullptr)
        : parent(parent)
    {
    }
    // Each node owns its children, so deleting one node frees its whole subtree; clear() relies on
    // this when it replaces the root.
    ~DataFieldItem() { qDeleteAll(children); }
    // Copies are disallowed because a copy would hold the same child pointers and delete them a
    // second time.
    DataFieldItem(DataFieldItem const&) = delete;
    DataFieldItem& operator=(DataFieldItem const&) = delete;

    DataFieldItem* parent;
    QVector<DataFieldItem*> children;
    // Maps a segment name to its row in children. Rows are only ever appended, so the two
    // containers stay in step.
    QHash<QString, int> childRows;
    // Column, then role, then value; only column 0 is used because the model has a single column.
    QHash<int, QHash<int, QVariant>> values;
};

class DataFieldsAndRpcModelPrivate
{
public:
    static constexpr int FIELD_NAME_COLUMN = 0;

    explicit DataFieldsAndRpcModelPrivate(DataFieldsAndRpcModel* q)
        : q(q)
        , root(std::make_unique<DataFieldItem>())
    {
    }

    // The invalid index means the root, so top-level calls such as rowCount() or index(row, 0)
    // address the first level.
    DataFieldItem* item(QModelIndex const& index) const
    {
        return index.isValid() ? static_cast<DataFieldItem*>(index.internalPointer()) : root.get();
    }

    // Looks each segment up in childRows and builds each level's index from the one above. For
    // "a/b" it takes index(row of a, 0, invalid), then index(row of b, 0, that index). An empty
    // name, or the first segment that is missing, gives an invalid index.
    QModelIndex findValueColumnIndex(QString const& name) const
    {
        QStringList const parts = name.split(QLatin1Char('/'));
        if (name.isEmpty())
            return {};
        DataFieldItem* node = root.get();
        QModelIndex index;
        for (auto const& part : parts) {
            auto const found = node->childRows.constFind(part);
            if (found == node->childRows.constEnd())
                return {};
            index = q->index(*found, FIELD_NAME_COLUMN, index);
            node = node->children.at(*found);
        }
        return index;
    }

    // Adds only the segments that are missing, each one at the end of its parent's children and
    // inside begin/endInsertRows, then descends. With "a/b" present, "a/c" adds just c, at row 1
    // under a. The result is the index of the last segment.
    QModelIndex createField(QString const& name)
    {
        QStringList const parts = name.split(QLatin1Char('/'));
        DataFieldItem* node = root.get();
        QString fullName;
        QModelIndex parentIndex;
        for (auto const& part : parts) {
            // Accumulates the segments up to this level as they are appended here: "a", then "ab"
            // for a/b.
            fullName += part;
            if (!node->childRows.contains(part)) {
                int const row = node->children.size();
                q->beginInsertRows(parentIndex, row, row);
                auto* child = new DataFieldItem(node);
                child->values[FIELD_NAME_COLUMN][Qt::DisplayRole] = part;
                child->values[FIELD_NAME_COLUMN][DataFieldsAndRpcModel::FullNameRole] = fullName;
                node->children.append(child);
                node->childRows.insert(part, row);
                q->endInsertRows();
                QModelIndex const created = q->index(row, FIELD_NAME_COLUMN, parentIndex);
                emit q->dataChanged(created, created, {Qt::DisplayRole});
            }
            int const row = node->childRows.value(part);
            parentIndex = q->index(row, FIELD_NAME_COLUMN, parentIndex);
            node = node->children.at(row);
        }
        return parentIndex;
    }

    // Appends the display text of the node and of all its descendants, depth first, so a search
    // for a child's name also matches its ancestors.
    static void searchText(DataFieldItem const* node, int column, QString& text)
    {
        text += node->values.value(column).value(Qt::DisplayRole).toString();
        for (auto const* child : node->children)
            searchText(child, column, text);
    }

    DataFieldsAndRpcModel* q;
    std::unique_ptr<DataFieldItem> root;
};

DataFieldsAndRpcModel::DataFieldsAndRpcModel()
    : d(std::make_unique<DataFieldsAndRpcModelPrivate>(this))
{
}

DataFieldsAndRpcModel::~DataFieldsAndRpcModel() = default;

void DataFieldsAndRpcModel::upsertData(QString const& name, QVariant const& value, ValueTypes type,
                                       AccessModes access, quint16 internalIndex)
{
    // An empty name is ignored and creates no node.
    if (name.isEmpty())
        return;
    QModelIndex index = d->findValueColumnIndex(name);
    if (!index.isValid())
        index = d->createField(name);
    // Writes the stored roles directly instead of going through setData(), then emits one
    // dataChanged that lists all five roles. On an existing node the name and full name are left
    // as they are.
    auto& values = d->item(index)->values[DataFieldsAndRpcModelPrivate::FIELD_NAME_COLUMN];
    values[ValueRole] = value;
    values[TypeRole] = static_cast<int>(type);
    values[ReadableRole] = access.testFlag(Read);
    values[WriteableRole] = access.testFlag(Write);
    values[InternalIndexRole] = internalIndex;
    emit dataChanged(index, index, {ValueRole, TypeRole, ReadableRole, WriteableRole, InternalIndexRole});
}

void DataFieldsAndRpcModel::insertRpcEndpoint(QString const& name, quint16 id)
{
    upsertData(name, QVariant(), String, None, id);
    // ExecutableRole goes through setData(), so it arrives in a second dataChanged that carries
    // only that role.
    setData(findIndex(name), true, ExecutableRole);
}

void DataFieldsAndRpcModel::clear()
{
    beginResetModel();
    // Destroying the old root frees the whole tree between the reset signals, so views drop every
    // index they held.
    d->root = std::make_unique<DataFieldItem>();
    endResetModel();
}

QModelIndex DataFieldsAndRpcModel::findIndex(QString const& name) const
{
    return d->findValueColumnIndex(name);
}

QModelIndex DataFieldsAndRpcModel::index(int row, int column, QModelIndex const& parent) const
{
    // hasIndex() bounds row and column against rowCount() and columnCount() of the parent.
    if (!hasIndex(row, column, parent))
        return {};
    DataFieldItem* node = d->item(parent);
    if (row < node->children.size() && node->children.at(row))
        return createIndex(row, column, node->children.at(row));
    return {};
}

QModelIndex DataFieldsAndRpcModel::parent(QModelIndex const& index) const
{
    if (!index.isValid())
        return {};
    DataFieldItem* node = d->item(index);
    DataFieldItem* parentNode = node->parent;
    // A top-level node, whose parent is the root, reports an invalid parent.
    if (!parentNode || parentNode == d->root.get())
        return {};
    DataFieldItem* grandParent = parentNode->parent;
    // The parent's row is found by a linear search of the grandparent's children.
    int const row = grandParent ? grandParent->children.indexOf(parentNode) : -1;
    return createIndex(row, 0, parentNode);
}

int DataFieldsAndRpcModel::rowCount(QModelIndex const& parent) const
{
    // Only column 0 has children.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return d->item(parent)->children.size();
}

int DataFieldsAndRpcModel::columnCount(QModelIndex const&) const
{
    return 1;
}

QVariant DataFieldsAndRpcModel::data(QModelIndex const& index, int role) const
{
    if (!hasIndex(index.row(), index.column(), index.parent()))
        return {};
    DataFieldItem const* node = d->item(index);
    // The search text is rebuilt on every call, so it always reflects the current subtree.
    if (role == SearchTextRole) {
        QString text;
        DataFieldsAndRpcModelPrivate::searchText(node, index.column(), text);
        return text;
    }
    return node->values.value(index.column()).value(role);
}

bool DataFieldsAndRpcModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    if (!hasIndex(index.row(), index.column(), index.parent()))
        return false;
    // An unchanged value succeeds without emitting a signal.
    if (data(index, role) == value)
        return true;
    // Names cannot be edited through the model. Any other role, ValueRole included, is stored and
    // signalled.
    if (role == Qt::DisplayRole)
        return false;
    d->item(index)->values[index.column()][role] = value;
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags DataFieldsAndRpcModel::flags(QModelIndex const& index) const
{
    if (!hasIndex(index.row(), index.column(), index.parent()))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled;
    // An item is editable only when its field was upserted with write access.
    if (d->item(index)->values.value(index.column()).value(WriteableRole).toBool())
        result |= Qt::ItemIsEditable;
    return result;
}

QHash<int, QByteArray> DataFieldsAndRpcModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ValueRole, "value"},          {TypeRole, "type"},
            {ReadableRole, "readable"},   {WriteableRole, "writeable"},  {InternalIndexRole, "internalIndex"},
            {FullNameRole, "fullName"},   {ExecutableRole, "executable"}};
}

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
