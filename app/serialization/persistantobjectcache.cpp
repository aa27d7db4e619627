#include "serialization/persistantobjectcache.h"

#include "logging.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

PersistantObjectCache::PersistantObjectCache() = default;

PersistantObjectCache::~PersistantObjectCache() = default;

void PersistantObjectCache::addCachedObject(QUuid uuid, QSharedPointer<Serializeable> object)
{
    objects.insert(uuid, std::move(object));
}

QSharedPointer<Serializeable> PersistantObjectCache::find(const QUuid& uuid, const QString& interfaceUri,
                                                          const QString& typeUri)
{
    if (uuid.isNull()) {
        return QSharedPointer<Serializeable>();
    }
    const auto found = objects.constFind(uuid);
    if (found == objects.constEnd()) {
        if (!unknownUuids.contains(uuid)) {
            qCCritical(LogCApp).noquote()
                << "PersistantObjectCache: request for unknown UUID" << uuid.toString() << "of type"
                << typeUri << "will return a nullptr.";
            unknownUuids.append(uuid);
            reportLoss(QStringLiteral("%1 %2").arg(typeUri.section(QLatin1Char('.'), -1), uuid.toString()));
        }
        return QSharedPointer<Serializeable>();
    }
    const QSharedPointer<Serializeable>& object = found.value();
    if (!object || !object->implements(interfaceUri)) {
        qCCritical(LogCApp).noquote()
            << "PersistantObjectCache: item" << uuid.toString() << "of type"
            << (object ? object->uri() : QString()) << "does not implement the requested interface"
            << interfaceUri << "\n\tAvailable interfaces are"
            << (object ? object->interfaces().join(QLatin1String(", ")) : QString());
        reportLoss(QStringLiteral("%1 %2").arg(interfaceUri.section(QLatin1Char('.'), -1), uuid.toString()));
        return QSharedPointer<Serializeable>();
    }
    return object;
}

QSharedPointer<Serializeable>
PersistantObjectCache::findText(const QString& text, const QString& interfaceUri, const QString& typeUri)
{
    const QUuid uuid(text);
    if (uuid.isNull() && !text.isEmpty() && text != QUuid().toString() &&
        text != QUuid().toString(QUuid::WithoutBraces)) {
        // Text that is no uuid at all where a reference was stored: it resolves to nothing.
        QString shown = text.left(40);
        for (QChar& c : shown) {
            if (!c.isPrint()) {
                c = QLatin1Char('?');
            }
        }
        reportLoss(QStringLiteral("%1 \"%2\"").arg(typeUri.section(QLatin1Char('.'), -1), shown));
        return {};
    }
    return find(uuid, interfaceUri, typeUri);
}

QSharedPointer<Serializeable> PersistantObjectCache::findReference(const QJsonValue& reference,
                                                                   const QString& interfaceUri,
                                                                   const QString& typeUri)
{
    if (reference.isString() && !reference.toString().isEmpty()) {
        return findText(reference.toString(), interfaceUri, typeUri);
    }
    QString shown = QStringLiteral("(none)");
    if (!reference.isUndefined()) {
        shown = QString::fromUtf8(QJsonDocument(QJsonArray{reference}).toJson(QJsonDocument::Compact));
        shown = shown.mid(1, shown.size() - 2).left(40);
    }
    qCCritical(LogCApp).noquote() << "PersistantObjectCache: a reference to" << typeUri
                                  << "is no uuid text:" << shown;
    reportLoss(QStringLiteral("%1 %2").arg(typeUri.section(QLatin1Char('.'), -1), shown));
    return {};
}

void PersistantObjectCache::reportLoss(const QString& what)
{
    // Enough to name what was lost; a document full of junk cannot make the list endless.
    constexpr int MaximumNamed = 1000;
    if (lostContent.size() < MaximumNamed && !lostContent.contains(what)) {
        lostContent << what;
    }
}

std::optional<int> PersistantObjectCache::storedNumber(const QJsonValue& value, int minimum, int maximum,
                                                       const Serializeable& owner, const QString& key)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) == number && number >= minimum && number <= maximum) {
            return int(number);
        }
    }
    reportDamage(value, owner, key, "no whole number within its range");
    return std::nullopt;
}

std::optional<bool> PersistantObjectCache::storedBool(const QJsonValue& value, const Serializeable& owner,
                                                      const QString& key)
{
    if (value.isBool()) {
        return value.toBool();
    }
    reportDamage(value, owner, key, "no switch");
    return std::nullopt;
}

std::optional<double> PersistantObjectCache::storedReal(const QJsonValue& value, double minimum,
                                                        double maximum, const Serializeable& owner,
                                                        const QString& key)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number >= minimum && number <= maximum) {
            return number;
        }
    }
    reportDamage(value, owner, key, "no number within its range");
    return std::nullopt;
}

std::optional<QString> PersistantObjectCache::storedText(const QJsonValue& value, const Serializeable& owner,
                                                         const QString& key)
{
    if (value.isString()) {
        return value.toString();
    }
    reportDamage(value, owner, key, "no text");
    return std::nullopt;
}

std::optional<QDateTime> PersistantObjectCache::storedTime(const QJsonValue& value,
                                                           const Serializeable& owner, const QString& key)
{
    if (value.isString()) {
        const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (time.isValid()) {
            return time;
        }
    }
    reportDamage(value, owner, key, "no point in time");
    return std::nullopt;
}

std::optional<QJsonArray> PersistantObjectCache::storedList(const QJsonValue& value, int length,
                                                            const Serializeable& owner, const QString& key)
{
    if (value.isArray() && (length < 0 || value.toArray().size() == length)) {
        return value.toArray();
    }
    reportDamage(value, owner, key, length < 0 ? "no list" : "no list of its length");
    return std::nullopt;
}

void PersistantObjectCache::reportDamage(const QJsonValue& value, const Serializeable& owner,
                                         const QString& key, const char* why, const char* outcome)
{
    QString shown = QStringLiteral("(none)");
    if (!value.isUndefined()) {
        shown = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
        shown = shown.mid(1, shown.size() - 2).left(40);
    }
    const QString name = QStringLiteral("%1 %2/%3")
                             .arg(owner.uri().section(QLatin1Char('.'), -1), owner.uuid().toString(), key);
    qCWarning(LogCApp).noquote() << "Stored value is" << why << "and"
                                 << QString::fromLatin1(outcome) + QLatin1Char(':') << name << "=" << shown;
    reportLoss(name);
}
