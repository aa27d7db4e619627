#pragma once

#include "serialization/factories.h"
#include "serialization/s11n.h"
#include "serialization/unserializationexception.h"

#include <QEnableSharedFromThis>
#include <QFlags>
#include <QHash>
#include <QJsonValue>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <type_traits>

class SerializeablePrivate;
class UnserializationHelper;

// Base of every object the program stores. Each object has a uuid (made at
// construction, replaced only when the object is read), a type URI, a format
// version and its content, and is written as one JSON envelope:
//   { "uuid": "{...}", "uri": "com.zelvat.ostrel.X", "version": n, "content": ... }
// Content embeds the envelopes of owned objects and the uuid texts of objects
// it only refers to; references are resolved through the reading context.
//
// QObject subclasses derive from the QObject (or Qt model) class first and from
// Serializeable second, and declare Q_INTERFACES(Serializeable), so that
// qobject_cast<Serializeable*> works on them.
//
// Objects are held by shared pointers made with new_shared(); the registry
// tables are filled at start-up on the main thread and only read afterwards.
class Serializeable : public QEnableSharedFromThis<Serializeable>
{
public:
    // Selects the parts of the content that are written and read; passed on
    // unchanged from the top object to every nested object.
    enum ContentFlag : quint32
    {
        MeasurementData = 0x2,
        // Which row of a table is picked out where the user looks: stored, no work of its own.
        ViewState = 0x4,
        // What follows from the rest of the content: a curve's coefficients fitted to its
        // standards, the results of the validation rules.
        ComputedContent = 0x8,
        AllContent = 0xffffffff,
    };
    Q_DECLARE_FLAGS(ContentFlags, ContentFlag)

    // While one lives on a thread, every object serialized there is listed in it, and no log
    // line is written for it: a watch compares what a save would write this way after each
    // change. Scopes nest; the innermost one lists.
    class Observation
    {
    public:
        Observation();
        ~Observation();
        Q_DISABLE_COPY(Observation)
        // The objects serialized since the scope began.
        const QSet<const Serializeable*>& seen() const { return m_seen; }

    private:
        friend class Serializeable;
        QSet<const Serializeable*> m_seen;
        Observation* const m_outer;
    };

    // Makes a new object of a registered class, as new_shared<T, Serializeable>.
    using Factory = QSharedPointer<Serializeable> (*)();

    // One registry entry.
    struct Descriptor
    {
        QString uri;
        int version = 0;
        Factory factory = nullptr;
    };

    Serializeable();
    virtual ~Serializeable();

    // The type URI of the concrete class.
    virtual QString uri() const = 0;
    // The current format version; equal to the version the URI is registered with.
    virtual int version() const;
    // The URIs the object answers to, more general ones first; the base gives { uri() }.
    virtual QStringList interfaces() const;
    virtual QJsonValue serializeContent(ContentFlags flags) const = 0;
    // `version` is the version found in the envelope, so that older forms can be read.
    virtual void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                                    ContentFlags flags) = 0;

    QUuid uuid() const;
    // The envelope of this object; nested objects are written by the content.
    QJsonValue serialize(ContentFlags flags) const;
    // Whether the object answers to `uri` (an alias answers as the URI it stands for).
    bool implements(const QString& uri) const;

    // Reads one envelope. A null target is set to a new object of the stored
    // URI; a given target is filled and must have that URI. The envelope is
    // checked before anything is created or changed: on a missing member, an
    // unknown URI, a URI mismatch or a newer version the matching
    // unserialization_exception is thrown and the target is untouched. An
    // envelope whose version is no positive whole number is damage: its content
    // is left out and named in the context's losses, and the target (made anew
    // when null) keeps the state it was made with. Exceptions from the content
    // read pass through. The object read enters the
    // context's cache under the stored uuid once its content has been read. An envelope
    // whose uuid was read before in the same read is damage, named once in the losses: a
    // null target stays null, a given one reads the content and keeps its own uuid.
    static void unserialize(UnserializationHelper& context, const QJsonValue& json, ContentFlags flags,
                            QSharedPointer<Serializeable>& target);
    // The same into a typed pointer. A null target stays null when the stored
    // object is no T (the object then lives in the context's cache only).
    template<typename T>
    static void unserialize(UnserializationHelper& context, const QJsonValue& json, ContentFlags flags,
                            QSharedPointer<T>& target);

    // Registry. Filled once at start-up, read-only afterwards.
    template<typename T>
    static void registerType(const QString& uri, int version);
    // From now on `alias` stands for `currentUri`; the last mapping of an alias wins.
    static void registerAlias(const QString& currentUri, const QString& alias);
    // A new object of the (alias-mapped) URI's class; null, with a critical log
    // line, when the URI is not registered.
    static QSharedPointer<Serializeable> create(const QString& uri);
    // Registers the program's built-in types, in the order of the start-up log.
    static void registerBuiltinTypes();

    // The registry tables, keyed by URI (exact match) and by alias URI.
    static const QHash<QString, Descriptor>& DESCRIPTORS;
    static const QHash<QString, QString>& ALIASES;

private:
    Q_DISABLE_COPY(Serializeable)
    static void registerFactory(const QString& uri, int version, Factory factory);
    // The URI an alias stands for, or `uri` itself; followed one step only.
    static QString resolveAlias(const QString& uri);
    static QSharedPointer<Serializeable> createInstance(const Descriptor& descriptor);

    const std::unique_ptr<SerializeablePrivate> d_s11n;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Serializeable::ContentFlags)
Q_DECLARE_INTERFACE(Serializeable, "com.zelvat.ostrel.interfaces.Serializeable")

template<typename T>
void Serializeable::unserialize(UnserializationHelper& context, const QJsonValue& json, ContentFlags flags,
                                QSharedPointer<T>& target)
{
    static_assert(std::is_base_of_v<Serializeable, T>, "unserialize<T>: T must be a Serializeable");
    QSharedPointer<Serializeable> object = target;
    unserialize(context, json, flags, object);
    if (!target) {
        target = qSharedPointerDynamicCast<T>(object);
    }
}

template<typename T>
void Serializeable::registerType(const QString& uri, int version)
{
    static_assert(std::is_base_of_v<Serializeable, T>, "registerType<T>: T must be a Serializeable");
    static_assert(!std::is_abstract_v<T>, "registerType<T>: T must be a concrete class");
    registerFactory(uri, version, &new_shared<T, Serializeable>);
}
