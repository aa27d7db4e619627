#pragma once

#include "serialization/serializeable.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QSharedPointer>

class Measurement;

// The time-ordered measurements of one measurement slot of a plate: one row per
// measurement, one column per well (the column count follows the first
// measurement). The start time is the reference of the time offsets and is not
// stored; after reading, offsets count from the first measurement.
class MeasurementModel : public QAbstractTableModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        UuidRole = 0,
        TimestampRole = 1,
        TimeDeltaRole = 2, // minutes since the reference time, rounded to the second
        ItemRole = 3,
        MeasuredQuantityRole = 4, // the value of the column's well
        MeasuredUnitRole = 5,     // answered, but has no QML name
    };
    Q_ENUM(Roles)

    // The most measurements a stored series may hold: a kinetic run of more than a day at the
    // shortest interval. Longer series are refused when read.
    static constexpr int MaximumMeasurements = 100000;

    explicit MeasurementModel(QObject* parent = nullptr);
    ~MeasurementModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const;
    QList<QSharedPointer<Measurement>> measurements() const;
    void append(const QSharedPointer<Measurement>& measurement);
    void remove(int index);
    void remove(const QSharedPointer<Measurement>& measurement);
    void clear();

    QDateTime startTime() const;
    void setStartTime(const QDateTime& startTime);

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

signals:
    void countChanged(int count);

private:
    QList<QSharedPointer<Measurement>> m_measurements;
    QDateTime m_startTime;
};
