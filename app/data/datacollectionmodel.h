#pragma once

#include "data/datamodel.h"
#include "serialization/serializeable.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

// The ordered data tables of a workspace (samples, standards, controls). Its
// stored form holds the tables themselves, so later readers find them by uuid.
class DataCollectionModel : public QAbstractListModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    // The numbers coincide with Qt's standard roles 0..4.
    enum Roles
    {
        UuidRole = 0,
        NameRole = 1,
        BackgroundRole = 2,
        ForegroundRole = 3, // no value
        ItemRole = 4,       // the DataModel object
    };
    Q_ENUM(Roles)

    // The tables a stored workspace may hold: the program makes the samples, the standards and
    // its controls, and the user's own controls up to a cap of their own. A stored list with
    // more is refused before any table is built.
    static constexpr int MaximumStoredTables = 256;
    // The rows all stored tables may hold together: each table may hold up to
    // DataModel::MaximumStoredRows, and every row costs its cells when it is built.
    static constexpr qint64 MaximumStoredRowsInAll = 20000;

    explicit DataCollectionModel(QObject* parent = nullptr);
    ~DataCollectionModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<QSharedPointer<DataModel>> models() const;

    // Lookups scan from the front; nothing found gives null or an empty list.
    Q_INVOKABLE QSharedPointer<DataModel> oneModelByType(DataModel::ModelType type) const;
    Q_INVOKABLE QList<QSharedPointer<DataModel>> modelsByType(DataModel::ModelType type) const;
    // Only tables of type Label count.
    Q_INVOKABLE QSharedPointer<DataModel> oneLabelByRole(DataRoles::LabelRole role) const;
    Q_INVOKABLE QList<QSharedPointer<DataModel>> labelsByRole(DataRoles::LabelRole role) const;

    // A null table is refused. A table listed already then stands in the list twice.
    void append(QSharedPointer<DataModel> model);
    QSharedPointer<DataModel> remove(QSharedPointer<DataModel> model);
    QSharedPointer<DataModel> remove(int row);

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    void clear();

private:
    void tableChanged();

    QList<QSharedPointer<DataModel>> m_models;
};
