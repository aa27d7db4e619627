#pragma once

#include "serialization/serializeable.h"
#include "serialization/typeuri.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <optional>

// The objects read so far in one read, by uuid, for resolving references.
// References are strong: every object read stays alive at least as long as the
// cache. One cache belongs to the one thread that reads.
class PersistantObjectCache
{
public:
    PersistantObjectCache();
    ~PersistantObjectCache();

    // Stores `object` under `uuid`, replacing (and releasing) an earlier entry.
    void addCachedObject(QUuid uuid, QSharedPointer<Serializeable> object);

    // The cached object of `uuid` as a T when it implements `interfaceUri`
    // (default: T's own type URI). Null for the null uuid (silently), for an
    // unknown uuid (logged once per uuid and cache) and for an object that does
    // not implement the URI (logged each time). An object is found only after
    // its own content has been read: look up parents, self references and
    // forward references in a cleanup task.
    template<typename T>
    QSharedPointer<T> get(const QUuid& uuid, const QString& interfaceUri = s11n::typeUri<T>());

    // The same for a uuid held as text, with or without braces, such as a JSON
    // value gives it; text that is no uuid gives null without a message.
    template<typename T>
    QSharedPointer<T> get(const QVariant& uuid, const QString& interfaceUri = s11n::typeUri<T>());

    // The object a stored reference names. The program stores a reference as the uuid's
    // text, and no object as the null uuid's text, which gives null silently. Anything else
    // (text that is no uuid, a number, null, an object, a member missing: an undefined value)
    // is damage: it gives null and is named in losses(), as an unknown uuid is. Every
    // reader of a reference goes through this lookup, so that none drops one unnamed.
    template<typename T>
    QSharedPointer<T> get(const QJsonValue& reference, const QString& interfaceUri = s11n::typeUri<T>());

    // What the document held that the read could not take in: a reference that resolves to
    // nothing, a stored object of another shape than its type writes. Each is named once, in
    // the order found; the file reader puts them into the load's warning, since saving
    // would make the loss final.
    void reportLoss(const QString& what);
    const QStringList& losses() const { return lostContent; }
    // Every loss reported so far, each report counted, also those named before or past the
    // bound of losses(): a step of the read that compares it before and after learns whether
    // it named any damage.
    qint64 lossesReported() const { return reportedLosses; }

    // A stored number that chooses data: a row, column, index or slot, a count, an enum-like
    // choice, a type. The program writes each as a whole number within [minimum, maximum];
    // anything else (another type, a fraction, a number out of range, a member missing: an
    // undefined value) is damage. It gives nothing and is named in losses() as the member
    // `key` of `owner`, so that no such value is read as a default that moves data unnamed.
    std::optional<int> storedNumber(const QJsonValue& value, int minimum, int maximum,
                                    const Serializeable& owner, const QString& key);
    // The same for an enum, from a number naming one of [first, last].
    template<typename Enum>
    std::optional<Enum> storedChoice(const QJsonValue& value, Enum first, Enum last,
                                     const Serializeable& owner, const QString& key)
    {
        const auto number = storedNumber(value, int(first), int(last), owner, key);
        return number ? std::optional<Enum>(static_cast<Enum>(*number)) : std::nullopt;
    }

    // The same for the other kinds of stored value. Each gives nothing for a value of another
    // type, or one out of range, and names it in losses() as storedNumber does; the caller then
    // keeps the state it was made with. A member that older files lack is the caller's to
    // tell apart (it is undefined): only there does a default stand without a word.
    // A switch: true or false.
    std::optional<bool> storedBool(const QJsonValue& value, const Serializeable& owner, const QString& key);
    // A finite number within [minimum, maximum].
    std::optional<double> storedReal(const QJsonValue& value, double minimum, double maximum,
                                     const Serializeable& owner, const QString& key);
    // A text.
    std::optional<QString> storedText(const QJsonValue& value, const Serializeable& owner,
                                      const QString& key);
    // A point in time, written as ISO 8601 text.
    std::optional<QDateTime> storedTime(const QJsonValue& value, const Serializeable& owner,
                                        const QString& key);
    // A list, of exactly `length` elements when `length` is not negative.
    std::optional<QJsonArray> storedList(const QJsonValue& value, int length, const Serializeable& owner,
                                         const QString& key);
    // A stored value found inconsistent with what it belongs to (a list longer than its plate,
    // an index past its list): named in losses() as the member `key` of `owner`, with `why`
    // and what became of the value (`outcome`) in the log.
    void reportDamage(const QJsonValue& value, const Serializeable& owner, const QString& key,
                      const char* why, const char* outcome = "is left out");

    // Whether a message about damage to `subject` (the object that holds it, or the object a
    // reference names) may go to the log: the first few per object and some hundred per read.
    // Past that the damage is only counted, and the count is logged once when the read ends, so
    // that a document full of junk neither holds the reader up nor floods the log. What is
    // named in losses() does not depend on it.
    bool logsDamageOf(const QUuid& subject);
    static constexpr int LoggedDamagePerObject = 5;
    static constexpr int LoggedDamagePerRead = 200;

    // Whether an object of `uuid` was read already in this read. The program stores each
    // object once; a second one of the same uuid is damage (a list repeated, an object
    // copied), which the envelope reader names once and leaves out.
    bool isCached(const QUuid& uuid) const { return objects.contains(uuid); }

private:
    Q_DISABLE_COPY(PersistantObjectCache)
    QSharedPointer<Serializeable> findText(const QString& text, const QString& interfaceUri,
                                           const QString& typeUri);
    // The URI a T names in messages: a QObject type its own, any other the one asked for.
    template<typename T>
    static QString ownUri(const QString& interfaceUri);
    QSharedPointer<Serializeable> findReference(const QJsonValue& reference, const QString& interfaceUri,
                                                const QString& typeUri);
    QSharedPointer<Serializeable> find(const QUuid& uuid, const QString& interfaceUri,
                                       const QString& typeUri);

    void logUnloggedDamage() const;

    // A set: a document may name many unknown uuids.
    QSet<QUuid> unknownUuids;
    QStringList lostContent;
    QSet<QString> lostNamed;
    qint64 reportedLosses = 0;
    // Damage messages per subject, and those left out of the log.
    QHash<QUuid, int> damageLogged;
    int damageLoggedInAll = 0;
    QHash<QUuid, qint64> damageUnlogged;
    QHash<QUuid, QSharedPointer<Serializeable>> objects;
};

template<typename T>
QString PersistantObjectCache::ownUri(const QString& interfaceUri)
{
    static_assert(std::is_base_of_v<Serializeable, T>, "get<T>: T must be a Serializeable");
    if constexpr (std::is_base_of_v<QObject, T>) {
        return s11n::typeUri<T>();
    } else {
        return interfaceUri;
    }
}

template<typename T>
QSharedPointer<T> PersistantObjectCache::get(const QUuid& uuid, const QString& interfaceUri)
{
    return qSharedPointerDynamicCast<T>(find(uuid, interfaceUri, ownUri<T>(interfaceUri)));
}

template<typename T>
QSharedPointer<T> PersistantObjectCache::get(const QVariant& uuid, const QString& interfaceUri)
{
    return qSharedPointerDynamicCast<T>(findText(uuid.toString(), interfaceUri, ownUri<T>(interfaceUri)));
}

template<typename T>
QSharedPointer<T> PersistantObjectCache::get(const QJsonValue& reference, const QString& interfaceUri)
{
    return qSharedPointerDynamicCast<T>(findReference(reference, interfaceUri, ownUri<T>(interfaceUri)));
}
