/*
 * Holds a workspace's data tables as a flat list model and exposes each table's uuid, name, colour
 * and object by role. Tables join only through append, which hooks their name, short-name and
 * colour signals so that any change repaints every row. Removal and clear take tables out of the
 * list and give the removed one back. Saving writes each table in list order. Loading clears the
 * list, checks the table count and the total row count against the caps, then rebuilds each stored
 * table and appends it, skipping elements of another type.
 */
#include "data/datacollectionmodel.h"

#include "logging.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// A null pointer gives a null string, so an empty item still converts.
QString tableText(DataModel* model)
{
    return model ? model->name() : QString();
}

void registerTableText()
{
    // The item role shares its number with Qt's status-tip role, whose values must read as text.
    QMetaType::registerConverter<DataModel*, QString>(&tableText);
}

} // namespace
// Registers the converter once at program start, before any view can ask for the item role as
// text.
Q_CONSTRUCTOR_FUNCTION(registerTableText)

DataCollectionModel::DataCollectionModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

DataCollectionModel::~DataCollectionModel() = default;

int DataCollectionModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_models.size();
}

QVariant DataCollectionModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end give an invalid value instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_models.size()) {
        return QVariant();
    }
    const QSharedPointer<DataModel>& model = m_models.at(index.row());
    if (model.isNull()) {
        return QVariant();
    }
    switch (role) {
    case UuidRole:
        return model->uuid();
    case NameRole:
        return model->name();
    case BackgroundRole:
        return model->background();
    case ItemRole:
        // The raw pointer is handed out, and ownership stays with the shared pointers in the list.
        return QVariant::fromValue(model.data());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> DataCollectionModel::roleNames() const
{
    return {
        {UuidRole, QByteArrayLiteral("uuid")},
        {NameRole, QByteArrayLiteral("name")},
        {BackgroundRole, QByteArrayLiteral("background")},
        {ForegroundRole, QByteArrayLiteral("foreground")},
        {ItemRole, QByteArrayLiteral("item")},
    };
}

QList<QSharedPointer<DataModel>> DataCollectionModel::models() const
{
    return m_models;
}

QSharedPointer<DataModel> DataCollectionModel::oneModelByType(DataModel::ModelType type) const
{
    for (const QSharedPointer<DataModel>& model : m_models) {
        // There is no null check here because append refuses null tables and is the only way into
        // the list.
        if (model->type() == type) {
            return model;
        }
    }
    return {};
}

QList<QSharedPointer<DataModel>> DataCollectionModel::modelsByType(DataModel::ModelType type) const
{
    QList<QSharedPointer<DataModel>> result;
    for (const QSharedPointer<DataModel>& model : m_models) {
        if (model->type() == type) {
            result.append(model);
        }
    }
    return result;
}

QSharedPointer<DataModel> DataCollectionModel::oneLabelByRole(DataRoles::LabelRole role) const
{
    for (const QSharedPointer<DataModel>& model : m_models) {
        if (model->type() == DataModel::Label && model->labelRole() == role) {
            return model;
        }
    }
    return {};
}

QList<QSharedPointer<DataModel>> DataCollectionModel::labelsByRole(DataRoles::LabelRole role) const
{
    QList<QSharedPointer<DataModel>> result;
    for (const QSharedPointer<DataModel>& model : m_models) {
        if (model->type() == DataModel::Label && model->labelRole() == role) {
            result.append(model);
        }
    }
    return result;
}

void DataCollectionModel::append(QSharedPointer<DataModel> model)
{
    if (model.isNull()) {
        qCWarning(LogCApp) << "DataCollectionModel: refusing to append a null table";
        return;
    }
    // The new row is announced at the end before the list grows, as the model contract requires.
    beginInsertRows(QModelIndex(), m_models.size(), m_models.size());
    m_models.append(model);
    // Any of these changes refreshes every row, because tableChanged does not know which table
    // sent the signal.
    connect(model.data(), &DataModel::backgroundChanged, this, &DataCollectionModel::tableChanged);
    connect(model.data(), &DataModel::shortNameChanged, this, &DataCollectionModel::tableChanged);
    connect(model.data(), &DataModel::nameChanged, this, &DataCollectionModel::tableChanged);
    endInsertRows();
}

QSharedPointer<DataModel> DataCollectionModel::remove(QSharedPointer<DataModel> model)
{
    for (int row = 0; row < m_models.size(); ++row) {
        if (m_models.at(row) == model) {
            // Only the first occurrence is removed, so a table appended twice keeps its later
            // entry. A table that is not listed gives null.
            return remove(row);
        }
    }
    return {};
}

QSharedPointer<DataModel> DataCollectionModel::remove(int row)
{
    if (row < 0 || row >= m_models.size()) {
        return {};
    }
    beginRemoveRows(QModelIndex(), row, row);
    // The removed table is returned, so the caller decides whether it outlives the list.
    QSharedPointer<DataModel> model = m_models.takeAt(row);
    endRemoveRows();
    return model;
}

void DataCollectionModel::clear()
{
    beginResetModel();
    m_models.clear();
    endResetModel();
}

void DataCollectionModel::tableChanged()
{
    if (m_models.isEmpty()) {
        return;
    }
    // The empty role list marks every role of every row as changed.
    emit dataChanged(index(0), index(m_models.size() - 1), {});
}

QString DataCollectionModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.DataCollectionModel");
}

int DataCollectionModel::version() const
{
    return 1;
}

QJsonValue DataCollectionModel::serializeContent(QFlags<Serializeable::ContentFlag> flags) const
{
    QJsonArray tables;
    for (const QSharedPointer<DataModel>& model : m_models) {
        tables.append(model->serialize(flags));
    }
    return tables;
}

void DataCollectionModel::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int,
                                             QFlags<Serializeable::ContentFlag> flags)
{
    // Loading replaces the list: earlier tables are gone before the stored ones are counted.
    clear();
    const QJsonArray tables = value.toArray();
    // Counted before any table is built: how many, and their rows together.
    UnserializationHelper::checkCount(tables.size(), MaximumStoredTables, "data tables");
    // Rows are counted from each table's raw content without building it, and qint64 keeps the sum
    // from overflowing.
    qint64 rows = 0;
    for (const QJsonValue& element : tables) {
        rows += element.toObject()
                    .value(QLatin1String("content"))
                    .toObject()
                    .value(QLatin1String("data"))
                    .toArray()
                    .size();
    }
    // The sum is clamped to one past the cap so that it fits an int and still fails the check.
    // Three tables of 10000 rows give 30000, which is passed as 20001 against 20000.
    UnserializationHelper::checkCount(int(std::min<qint64>(rows, MaximumStoredRowsInAll + 1)),
                                      int(MaximumStoredRowsInAll), "rows of all data tables");
    for (const QJsonValue& element : tables) {
        QSharedPointer<DataModel> model;
        // The uuid is looked up before this element is unserialized, so the answer reflects only
        // earlier elements.
        const bool repeated =
            context.isCached(QUuid(element.toObject().value(QLatin1String("uuid")).toString()));
        Serializeable::unserialize<DataModel>(context, element, flags, model);
        if (model.isNull()) {
            // Another type stored in the list: skipped and named, the rest of the workspace still
            // loads. An object stored twice the envelope reader has named already.
            qCWarning(LogCApp) << "DataCollectionModel: skipping a stored element that is no data model";
            if (!repeated) {
                context.reportDamage(element, *this, QStringLiteral("content"), "no data table");
            }
            continue;
        }
        // Each loaded table goes through append and so gets the same signal hooks as a table added
        // at run time.
        append(model);
    }
}
