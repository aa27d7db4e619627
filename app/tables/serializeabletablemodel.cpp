/*
 * Holds a result table's title behind a private object and stores it under the "title" key of the
 * content object. roleNames merges the data-role names into Qt's defaults so views can address
 * every role by name. Derived tables build their content on the object serializeContent returns
 * and pass their content to unserializeContent here first.
 */
#include "tables/serializeabletablemodel.h"

#include "data/dataroles.h"
#include "serialization/unserializationhelper.h"

#include <QJsonObject>

class SerializeableTableModelPrivate
{
public:
    explicit SerializeableTableModelPrivate(SerializeableTableModel* q)
        : q(q)
    {
    }

    SerializeableTableModel* const q;
    QString title;
};

SerializeableTableModel::SerializeableTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , d(std::make_unique<SerializeableTableModelPrivate>(this))
{
}

SerializeableTableModel::~SerializeableTableModel() = default;

QString SerializeableTableModel::title() const
{
    return d->title;
}

void SerializeableTableModel::setTitle(const QString& title)
{
    // Setting the title it already has emits no titleChanged.
    if (d->title == title) {
        return;
    }
    d->title = title;
    emit titleChanged(d->title);
}

QHash<int, QByteArray> SerializeableTableModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    const QHash<int, QByteArray> dataRoles = DataRoles::roleNames();
    // QHash::insert replaces an existing key, so a data role whose number equals one of Qt's roles
    // takes that role's name.
    for (auto it = dataRoles.cbegin(); it != dataRoles.cend(); ++it) {
        names.insert(it.key(), it.value());
    }
    return names;
}

QString SerializeableTableModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.SerializeableTableModel");
}

int SerializeableTableModel::version() const
{
    return 1;
}

QStringList SerializeableTableModel::interfaces() const
{
    return {QStringLiteral("com.zelvat.ostrel.SerializeableTableModel")};
}

QJsonValue SerializeableTableModel::serializeContent(ContentFlags) const
{
    QJsonObject content;
    content.insert(QStringLiteral("title"), d->title);
    return content;
}

void SerializeableTableModel::unserializeContent(UnserializationHelper& context, const QJsonValue& content,
                                                 int, ContentFlags)
{
    const QJsonValue title = content.toObject().value(QLatin1String("title"));
    // A missing key clears the title. A present one is read through the helper's storedText, and
    // when that yields none the title is cleared as well.
    setTitle(title.isUndefined()
                 ? QString()
                 : context.storedText(title, *this, QStringLiteral("title")).value_or(QString()));
}
