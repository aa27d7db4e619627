#pragma once

#include "serialization/serializeable.h"

#include <QAbstractListModel>
#include <QList>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QVariantMap>
#include <QVector>

class AggregateModelPrivate;
class DataModel;

// A list of a fixed number of rows whose values belong to other tables: each
// role of each row may be assigned to one row of one DataModel, and reading it
// reads that source row. Source changes are forwarded to the dependent rows;
// bulk updates collect them into one dataChanged. An empty role list means
// all roles, in assignments, clears and notifications alike.
//
// Assignments hold strong references: an assigned table lives while assigned.
// Source rows are not renumbered when a source inserts or removes rows; an
// entry whose source row no longer exists is dropped.
class AggregateModel : public QAbstractListModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    // What a stored model may hold: a row per well of a 96-well plate and a few entries (one
    // per assignment role) in each, with room to spare. More is refused before it is built.
    static constexpr int MaximumStoredWells = 1536;
    static constexpr int MaximumStoredEntriesPerWell = 256;

    explicit AggregateModel(int rows = 0);
    ~AggregateModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Writes through to the assigned source row; false when the role is unassigned.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariantMap get(int row) const;

    QSharedPointer<DataModel> assignedModel(int row, int role) const;
    int assignedRow(int row, int role) const;
    // Rows with an entry of the table (of that source row; any row when negative), ascending.
    QList<int> assignedIndices(QSharedPointer<const DataModel> sourceModel, int sourceRow) const;
    QList<int> assignedRoles(QSharedPointer<const DataModel> sourceModel) const;
    QList<int> assignedRoles(const DataModel* sourceModel) const;

    // Same rows, entries and source list; the copy does not listen to the sources
    // until it is next assigned from them.
    QSharedPointer<AggregateModel> clone() const;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

    // Reactions to the source tables.
    void forwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                            const QVector<int>& roles);
    void handleSourceRowChange(const QModelIndex& parent, int first, int last);
    void handleSourceModelReset();

public slots:
    // Bulk updates do not nest: a second begin starts the collection anew.
    void beginBulkUpdate();
    void finishBulkUpdate();
    void assign(int row, QSharedPointer<DataModel> sourceModel, int sourceRow, QVector<int> roles);
    void clear(int row, QVector<int> roles);
    void clear(int row);
    // Also stops listening to the table.
    void clear(QSharedPointer<DataModel> sourceModel);
    void clear(int row, QSharedPointer<DataModel> sourceModel);
    // Rows outside the model are skipped.
    void clear(QList<int> rows, QVector<int> roles);
    void clear(QList<int> rows);
    // Drops the entries of the roles in every row and stops listening to every source.
    void clear(QVector<int> roles);
    void clear();

private:
    QScopedPointer<AggregateModelPrivate> d;
    friend class AggregateModelPrivate;
};
