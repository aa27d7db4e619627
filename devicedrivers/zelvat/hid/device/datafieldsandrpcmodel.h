#pragma once

#include <QAbstractItemModel>
#include <QFlags>

#include <memory>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

class DataFieldsAndRpcModelPrivate;

// The reader's data fields and remote procedures as one tree with a single
// column: a name such as a/b/c becomes three levels. Leaves carry the value,
// type, access and id of their field or procedure in the roles below.
class DataFieldsAndRpcModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum ValueTypes
    {
        Bytes = 0,
        Integer = 1,
        String = 2,
        Bool = 3,
        Float = 4,
    };
    Q_ENUM(ValueTypes)

    enum AccessMode
    {
        None = 0,
        Read = 1,
        Write = 2,
    };
    Q_ENUM(AccessMode)
    Q_DECLARE_FLAGS(AccessModes, AccessMode)

    enum Roles
    {
        ValueRole = Qt::UserRole + 1,
        TypeRole,
        ReadableRole,
        WriteableRole,
        InternalIndexRole,
        FullNameRole,
        ExecutableRole,
        SearchTextRole,
    };

    DataFieldsAndRpcModel();
    ~DataFieldsAndRpcModel() override;

    void upsertData(QString const& name, QVariant const& value, ValueTypes type, AccessModes access,
                    quint16 internalIndex);
    void insertRpcEndpoint(QString const& name, quint16 id);
    void clear();
    // The index of the node that name reaches, or an invalid index.
    QModelIndex findIndex(QString const& name) const;

    QModelIndex index(int row, int column, QModelIndex const& parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const& index) const override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    friend class DataFieldsAndRpcModelPrivate;
    std::unique_ptr<DataFieldsAndRpcModelPrivate> d;
};

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel

Q_DECLARE_OPERATORS_FOR_FLAGS(qel::devices::zelvat::hid::device::DataFieldsAndRpcModel::AccessModes)
