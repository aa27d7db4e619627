/*
 * Holds the measurements of one series as a table model: rows are the measurements, and columns
 * are the wells of the first one. Views read each cell through data() by role. append(), remove()
 * and clear() wrap each change in the matching begin/end calls and then emit countChanged. Saving
 * writes the serialized measurements as one array in row order, and reading clears the model and
 * rebuilds it one element at a time through the unserialization helper.
 */
#include "data/measurementmodel.h"

#include "data/measurement.h"
#include "logging.h"
#include "serialization/unserializationexception.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

QString measurementText(Measurement* measurement)
{
    // A null pointer reads as empty text; otherwise the result is the time in ISO form, without
    // milliseconds.
    return measurement ? measurement->timestamp().toString(Qt::ISODate) : QString();
}

void registerMeasurementText()
{
    // The item role shares its number with Qt's tool-tip role, whose values must read as text.
    QMetaType::registerConverter<Measurement*, QString>(&measurementText);
}

} // namespace
Q_CONSTRUCTOR_FUNCTION(registerMeasurementText)

MeasurementModel::MeasurementModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

MeasurementModel::~MeasurementModel() = default;

int MeasurementModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_measurements.size();
}

int MeasurementModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_measurements.isEmpty()) {
        return 0;
    }
    // Stored measurements are padded to MaximumValues, so a series read from storage has 96
    // columns. A later row with fewer values answers 0.0 in the columns past its end.
    return m_measurements.first()->values().size();
}

QVariant MeasurementModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_measurements.size()) {
        return QVariant();
    }
    const QSharedPointer<Measurement>& measurement = m_measurements.at(index.row());
    switch (role) {
    case UuidRole:
        return measurement->uuid();
    case TimestampRole:
        return measurement->timestamp();
    case TimeDeltaRole: {
        // Example: a reference of 10:00:00.000 and a reading at 10:00:29.996 give 29996 ms, which
        // is 29.996 s, rounded to 30 s, so 0.5 minutes.
        const QDateTime reference = m_startTime.isValid() ? m_startTime : m_measurements.first()->timestamp();
        // Rounded to the second: a result stored a few milliseconds short of a grid point
        // reads that point.
        return double(std::llround(double(reference.msecsTo(measurement->timestamp())) / 1000.0)) / 60.0;
    }
    case ItemRole:
        // The raw pointer stays valid while the row's shared pointer is in the list, and the
        // converter registered above lets it read as its timestamp text.
        return QVariant::fromValue(measurement.data());
    case MeasuredQuantityRole: {
        const QList<double> values = measurement->values();
        return index.column() < values.size() ? values.at(index.column()) : 0.0;
    }
    case MeasuredUnitRole:
        return measurement->unitSymbol();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> MeasurementModel::roleNames() const
{
    return {
        {UuidRole, QByteArrayLiteral("uuid")},
        {TimestampRole, QByteArrayLiteral("timestamp")},
        {TimeDeltaRole, QByteArrayLiteral("timeDelta")},
        {ItemRole, QByteArrayLiteral("item")},
        {MeasuredQuantityRole, QByteArrayLiteral("measuredQuantity")},
    };
}

int MeasurementModel::count() const
{
    return m_measurements.size();
}

QList<QSharedPointer<Measurement>> MeasurementModel::measurements() const
{
    return m_measurements;
}

void MeasurementModel::append(const QSharedPointer<Measurement>& measurement)
{
    if (measurement.isNull()) {
        return;
    }
    beginInsertRows(QModelIndex(), m_measurements.size(), m_measurements.size());
    m_measurements.append(measurement);
    endInsertRows();
    emit countChanged(m_measurements.size());
}

void MeasurementModel::remove(int index)
{
    // This also catches the -1 that remove(measurement) passes for a pointer that is not in the
    // list.
    if (index < 0 || index >= m_measurements.size()) {
        return;
    }
    beginRemoveRows(QModelIndex(), index, index);
    m_measurements.removeAt(index);
    endRemoveRows();
    emit countChanged(m_measurements.size());
}

void MeasurementModel::remove(const QSharedPointer<Measurement>& measurement)
{
    // Matches by pointer identity and removes only the first occurrence.
    remove(m_measurements.indexOf(measurement));
}

void MeasurementModel::clear()
{
    // The reset happens even on an empty model, but countChanged fires only when the count really
    // drops to zero.
    const bool hadMeasurements = !m_measurements.isEmpty();
    beginResetModel();
    m_measurements.clear();
    endResetModel();
    if (hadMeasurements) {
        emit countChanged(0);
    }
}

QDateTime MeasurementModel::startTime() const
{
    return m_startTime;
}

void MeasurementModel::setStartTime(const QDateTime& startTime)
{
    // Emits nothing, so views see offsets from the new reference only when they query
    // TimeDeltaRole again.
    m_startTime = startTime;
}

QString MeasurementModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.MeasurementModel");
}

int MeasurementModel::version() const
{
    return 1;
}

QJsonValue MeasurementModel::serializeContent(QFlags<Serializeable::ContentFlag> flags) const
{
    QJsonArray list;
    for (const QSharedPointer<Measurement>& measurement : m_measurements) {
        list.append(measurement->serialize(flags));
    }
    return list;
}

void MeasurementModel::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int,
                                          QFlags<Serializeable::ContentFlag> flags)
{
    // The model is cleared before the size check, so an oversized array throws with the model left
    // empty.
    clear();
    const QJsonArray list = value.toArray();
    if (list.size() > MaximumMeasurements) {
        qCWarning(LogCApp) << "Measurement series holds" << list.size() << "measurements; at most"
                           << MaximumMeasurements << "are read";
        throw unserialization_too_large();
    }
    for (const QJsonValue& element : list) {
        QSharedPointer<Measurement> measurement;
        // This is checked before unserializing, which may cache the element's uuid. An element
        // whose uuid the context already held is not reported as damage here.
        const bool repeated =
            context.isCached(QUuid(element.toObject().value(QLatin1String("uuid")).toString()));
        Serializeable::unserialize<Measurement>(context, element, flags, measurement);
        // An element of another type reads as nothing, named; the list keeps only measurements.
        if (!measurement && !repeated) {
            context.reportDamage(element, *this, QStringLiteral("content"), "no readout");
        }
        // append() ignores a null pointer, so an element that read as nothing leaves no row.
        append(measurement);
    }
}
