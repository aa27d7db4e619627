/*
 * Lists shared plates for views, with roles for a plate's uuid, name, layout and the plate object
 * itself, and stores the whole list as a JSON array of plates. Reading replaces the list: the
 * model is reset, then each element read as a plate is appended. An element that gives no plate is
 * reported unless the context already holds its uuid.
 */
#include "data/platemodel.h"

#include "data/plate.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A null plate converts to empty text.
QString plateText(Plate* plate)
{
    return plate ? plate->name() : QString();
}

// Q_CONSTRUCTOR_FUNCTION runs this once when the program starts, before any model hands out these
// values.
void registerPlateTypes()
{
    // Qt converts a shared pointer of a QObject class to QObject* once the type is registered.
    qRegisterMetaType<QSharedPointer<PlateWellData>>();
    // The item role shares its number with Qt's tool-tip role, whose values must read as text.
    QMetaType::registerConverter<Plate*, QString>(&plateText);
}

} // namespace
Q_CONSTRUCTOR_FUNCTION(registerPlateTypes)

PlateModel::PlateModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

PlateModel::~PlateModel() = default;

int PlateModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the top level has rows.
    return parent.isValid() ? 0 : m_plates.size();
}

QVariant PlateModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_plates.size()) {
        return QVariant();
    }
    const QSharedPointer<Plate>& plate = m_plates.at(index.row());
    switch (role) {
    case UuidRole:
        return plate->uuid();
    case NameRole:
        return plate->name();
    case LayoutRole:
        return QVariant::fromValue(plate->layout());
    case ItemRole:
        // A raw pointer; the list's shared pointer keeps the plate alive while it stays in the
        // model.
        return QVariant::fromValue(plate.data());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> PlateModel::roleNames() const
{
    return {
        {UuidRole, QByteArrayLiteral("uuid")},
        {NameRole, QByteArrayLiteral("name")},
        {LayoutRole, QByteArrayLiteral("layout")},
        {ItemRole, QByteArrayLiteral("item")},
    };
}

QList<QSharedPointer<Plate>> PlateModel::plates() const
{
    return m_plates;
}

QSharedPointer<Plate> PlateModel::first() const
{
    return m_plates.value(0);
}

// Null plates are ignored; the same plate may be appended twice.
void PlateModel::append(QSharedPointer<Plate> plate)
{
    if (plate.isNull()) {
        return;
    }
    beginInsertRows(QModelIndex(), m_plates.size(), m_plates.size());
    m_plates.append(plate);
    endInsertRows();
}

void PlateModel::remove(QSharedPointer<Plate> plate)
{
    // An unknown plate gives -1, which is ignored; of a plate listed twice only the first entry
    // goes.
    remove(m_plates.indexOf(plate));
}

void PlateModel::remove(int index)
{
    if (index < 0 || index >= m_plates.size()) {
        return;
    }
    beginRemoveRows(QModelIndex(), index, index);
    m_plates.removeAt(index);
    endRemoveRows();
}

void PlateModel::clear()
{
    beginResetModel();
    m_plates.clear();
    endResetModel();
}

QString PlateModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.PlateModel");
}

int PlateModel::version() const
{
    return 1;
}

QJsonValue PlateModel::serializeContent(QFlags<Serializeable::ContentFlag> flags) const
{
    QJsonArray plates;
    for (const QSharedPointer<Plate>& plate : m_plates) {
        plates.append(plate->serialize(flags));
    }
    return plates;
}

void PlateModel::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int,
                                    QFlags<Serializeable::ContentFlag> flags)
{
    // The model is reset before reading, so a failed read leaves it empty, not half old.
    clear();
    const QJsonArray plates = value.toArray();
    // The element count is checked against MaximumStoredPlates before any plate is built.
    UnserializationHelper::checkCount(plates.size(), MaximumStoredPlates, "plates");
    for (const QJsonValue& element : plates) {
        QSharedPointer<Plate> plate;
        const bool repeated =
            context.isCached(QUuid(element.toObject().value(QLatin1String("uuid")).toString()));
        Serializeable::unserialize<Plate>(context, element, flags, plate);
        if (!plate && !repeated) {
            context.reportDamage(element, *this, QStringLiteral("content"), "no plate");
        }
        // A null plate is skipped by append.
        append(plate);
    }
}
