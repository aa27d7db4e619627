#pragma once

#include "serialization/serializeable.h"

#include <QAbstractListModel>
#include <QList>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

class AggregateModel;
class DataModel;
class PlateWellDataPrivate;

// The layout of a plate: its size and, per well, which rows of which tables feed
// the well's roles. Wells are numbered row by row (index = row * columns +
// column); a well's name is its row letter and its column number from 1 ("B2").
// Also keeps display limits of the values on the plate, recomputed 10 ms after
// the last change that concerns them.
class PlateWellData : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QAbstractListModel* model READ listModel CONSTANT)
    Q_PROPERTY(
        double minimumMeasuredQuantity READ minimumMeasuredQuantity NOTIFY minimumMeasuredQuantityChanged)
    Q_PROPERTY(
        double maximumMeasuredQuantity READ maximumMeasuredQuantity NOTIFY maximumMeasuredQuantityChanged)
    Q_PROPERTY(double minimumConcentration READ minimumConcentration NOTIFY minimumConcentrationChanged)
    Q_PROPERTY(double maximumConcentration READ maximumConcentration NOTIFY maximumConcentrationChanged)

public:
    // The roles a well takes from the content row assigned to it.
    static const QVector<int> assignmentRoles;

    // The largest plate the program makes, 8 rows of 12 wells: a stored layout is within it.
    static constexpr int MaximumRows = 8;
    static constexpr int MaximumColumns = 12;

    explicit PlateWellData(int rows = 0, int columns = 0);
    ~PlateWellData() override;

    int rows() const;
    int columns() const;

    QSharedPointer<AggregateModel> model();
    QSharedPointer<const AggregateModel> model() const;

    // Feeds the assignment roles of the well from the source row, appending rows
    // to the source until that row exists. A null source is ignored.
    void assign(int index, QSharedPointer<DataModel> source, int sourceRow);
    // Row i of the source feeds the roles of well i, for every well, in one bulk.
    void assign(QSharedPointer<DataModel> source, QVector<int> roles);
    void clear(QSharedPointer<DataModel> source);
    // These remove only the assignment roles; measured values stay.
    void clear(int index);
    void clear(QList<int> indices);
    void clear();

    QSharedPointer<DataModel> assignedModel(int index, int role) const;
    int assignedRow(int index, int role) const;
    QList<int> assignedIndices(QSharedPointer<const DataModel> source, int row) const;
    QStringList assignedWellCoords(QSharedPointer<const DataModel> source, int row) const;
    // The wells among these that the shown measurement did not read (see readings.h), in
    // the order given. A plate without a measurement has none: nothing was read yet.
    QList<int> wellsWithoutReading(const QList<int>& indices) const;
    // At least one well is given and none of them was read: a group that gives no value at all.
    bool noneRead(const QList<int>& indices) const;

    // "A1" for well 0; an empty text when the layout has no columns.
    Q_INVOKABLE QString wellCoord(int index) const;
    Q_INVOKABLE QString rowName(int row) const;
    Q_INVOKABLE QString columnName(int column) const;

    // What a view of the results shows for the well: the reading itself for a
    // well of a control that the reduction subtracts (plate blank, NSB, S0),
    // whose reduced value is zero by construction; the reduced value for every
    // other well. Invalid when the well has no value.
    QVariant shownQuantity(int index) const;

    // Over the shown quantities of the assigned wells.
    double minimumMeasuredQuantity() const;
    double maximumMeasuredQuantity() const;
    double minimumConcentration() const;
    double maximumConcentration() const;

    // Same size and assignments; see AggregateModel::clone.
    QSharedPointer<PlateWellData> clone() const;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    void beginBulkUpdate();
    void finishBulkUpdate();
    // Neither resizes the well model.
    void setRows(int rows);
    void setColumns(int columns);

signals:
    void rowsChanged(int rows);
    void columnsChanged(int columns);
    void minimumMeasuredQuantityChanged(double minimumMeasuredQuantity);
    void maximumMeasuredQuantityChanged(double maximumMeasuredQuantity);
    void minimumConcentrationChanged(double minimumConcentration);
    void maximumConcentrationChanged(double maximumConcentration);
    void limitsChanged();

private slots:
    void handleDataChange(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QVector<int>& roles);

private:
    QAbstractListModel* listModel() const;

    QScopedPointer<PlateWellDataPrivate> d;
    friend class PlateWellDataPrivate;
};

// QSharedPointer<PlateWellData> needs no declaration: Qt knows shared pointers of QObject classes
// and converts them to QObject*.
