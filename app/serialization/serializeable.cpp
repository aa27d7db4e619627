#include "serialization/serializeable.h"

#include "logging.h"
#include "serialization/serializeable_p.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <optional>

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The stored version: a positive whole number, the only kind the program writes. Anything
// else (text, null, a fraction, 0, a negative number) is damage and gives nothing: read as an
// old version it would be migrated and skip the content check. A whole number beyond int
// saturates, so that a huge version still reads as newer than every registered one.
std::optional<int> storedVersion(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || number < 1) {
        return std::nullopt;
    }
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(number);
}

QString objectName(const QString& typeUri, const QUuid& uuid)
{
    return QStringLiteral("%1 %2").arg(typeUri.section(QLatin1Char('.'), -1), uuid.toString());
}

// Counts one level of envelope nesting for the duration of a read.
class NestingLevel
{
public:
    explicit NestingLevel(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~NestingLevel() { --m_depth; }
    Q_DISABLE_COPY(NestingLevel)

private:
    int& m_depth;
};

// Content of the current version has the shape its type writes: the same kind of container
// and, in an object, every subtree the type writes, of the same kind. A container replaced
// by a number or a subtree dropped would read as defaults without a word; such content is
// named as lost.
void checkShape(UnserializationHelper& context, const QString& typeUri, const QUuid& uuid,
                const QJsonValue& written, const QJsonValue& stored)
{
    const QString name = objectName(typeUri, uuid);
    if ((written.isObject() || written.isArray()) && written.type() != stored.type()) {
        if (context.logsDamageOf(uuid)) {
            qCWarning(LogCApp).noquote() << "Stored content of the wrong kind, read as empty:" << name;
        }
        context.reportLoss(name);
        return;
    }
    if (!written.isObject()) {
        return;
    }
    // Only subtrees count: a type may write one of several plain members, depending on state.
    const QJsonObject object = stored.toObject();
    const QJsonObject members = written.toObject();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const QString& key = it.key();
        if ((it.value().isObject() || it.value().isArray()) &&
            object.value(key).type() != it.value().type()) {
            if (context.logsDamageOf(uuid)) {
                qCWarning(LogCApp).noquote()
                    << "Stored subtree" << key << "missing or of another kind:" << name;
            }
            context.reportLoss(name + QLatin1Char('/') + key);
        }
    }
}

} // namespace

const QStringList SerializeablePrivate::requiredFields{
    QStringLiteral("uuid"),
    QStringLiteral("uri"),
    QStringLiteral("version"),
    QStringLiteral("content"),
};

SerializeablePrivate::SerializeablePrivate(Serializeable* q)
    : q(q)
    , uuid(QUuid::createUuid())
{
}

void SerializeablePrivate::checkRequiredFields(const QJsonObject& envelope)
{
    for (const QString& field : requiredFields) {
        if (!envelope.contains(field)) {
            qCCritical(LogCApp).noquote()
                << "Error unserializing data. Missing required field" << quoted(field) << "\n\tin object:\n"
                << QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Indented));
            throw unserialization_missing_field();
        }
    }
}

Serializeable::Serializeable()
    : d_s11n(std::make_unique<SerializeablePrivate>(this))
{
}

Serializeable::~Serializeable() = default;

int Serializeable::version() const
{
    return 1;
}

QStringList Serializeable::interfaces() const
{
    return {uri()};
}

QUuid Serializeable::uuid() const
{
    return d_s11n->uuid;
}

namespace {
thread_local Serializeable::Observation* currentObservation = nullptr;
}

Serializeable::Observation::Observation()
    : m_outer(currentObservation)
{
    currentObservation = this;
}

Serializeable::Observation::~Observation()
{
    currentObservation = m_outer;
}

QJsonValue Serializeable::serialize(ContentFlags flags) const
{
    const QString uuidText = d_s11n->uuid.toString();
    const QString typeUri = uri();
    if (currentObservation) {
        currentObservation->m_seen.insert(this);
    } else {
        qCInfo(LogCApp).noquote() << "Serializing instance" << uuidText << "of" << typeUri;
    }

    QJsonObject envelope;
    envelope.insert(QStringLiteral("uuid"), uuidText);
    envelope.insert(QStringLiteral("uri"), typeUri);
    envelope.insert(QStringLiteral("version"), version());
    envelope.insert(QStringLiteral("content"), serializeContent(flags));
    return envelope;
}

bool Serializeable::implements(const QString& uri) const
{
    return interfaces().contains(resolveAlias(uri), Qt::CaseSensitive);
}

void Serializeable::unserialize(UnserializationHelper& context, const QJsonValue& json, ContentFlags flags,
                                QSharedPointer<Serializeable>& target)
{
    const QJsonObject envelope = json.toObject();
    SerializeablePrivate::checkRequiredFields(envelope);

    const QString typeUri = resolveAlias(envelope.value(QLatin1String("uri")).toString());
    const auto descriptor = DESCRIPTORS.constFind(typeUri);
    if (descriptor == DESCRIPTORS.constEnd()) {
        qCCritical(LogCApp).noquote() << "Error unserializing data. Unknown URI:" << typeUri;
        throw unserialization_unknown_uri();
    }
    if (target && target->uri() != typeUri) {
        qCCritical(LogCApp).noquote() << "Error unserializing data. Serialized URI" << quoted(typeUri)
                                      << "does not match expected URI" << quoted(target->uri());
        throw unserialization_uri_mismatch();
    }

    const QUuid uuid(envelope.value(QLatin1String("uuid")).toString());
    qCInfo(LogCApp).noquote() << "Unserializing instance" << uuid.toString() << "of" << typeUri;

    const int registered = descriptor->version;
    const auto storedOrNone = storedVersion(envelope.value(QLatin1String("version")));
    const int stored = storedOrNone.value_or(registered);
    if (registered < stored) {
        qCWarning(LogCApp).noquote() << "Registered item has lower version than unserialized data:"
                                     << registered << "<" << stored;
        throw unserialization_version_mismatch();
    }
    if (registered > stored) {
        qCInfo(LogCApp).noquote() << "Registered item has higher version than unserialized data:"
                                  << registered << ">" << stored;
        qCInfo(LogCApp).noquote() << "\t Saving will result in an incompatible file.";
    }

    if (context.nestingDepth >= UnserializationHelper::MaximumNestingDepth) {
        qCCritical(LogCApp).noquote() << "Error unserializing data. Objects nested deeper than"
                                      << UnserializationHelper::MaximumNestingDepth << "levels in" << typeUri;
        throw unserialization_nesting_too_deep();
    }
    const NestingLevel level(context.nestingDepth);

    if (!uuid.isNull() && context.isCached(uuid)) {
        // Every object is stored once; a second copy (a list repeated, an object pasted twice)
        // would read as two objects, or replace the one earlier references resolved to. It is
        // named once and the first one read is kept. A member the reader owns reads the copy's
        // content so that it is not left empty, under a uuid of its own: references keep
        // resolving to the first, and a save writes each object once again.
        if (context.logsDamageOf(uuid)) {
            qCWarning(LogCApp).noquote()
                << "Object stored twice, the copy is left out:" << typeUri << uuid.toString();
        }
        context.reportLoss(objectName(typeUri, uuid));
        if (target && storedOrNone) {
            target->unserializeContent(context, envelope.value(QLatin1String("content")), stored, flags);
        }
        return;
    }

    if (!target) {
        // The URI is mapped already: an alias must not be followed a second time.
        target = createInstance(*descriptor);
    }
    // The program gives every object an id of its own and stores it. One stored damaged (or as
    // the null id) would be written so again by every save, and what links to the object would be
    // named at every opening: the object is named and gets a new id, which a save then writes.
    const QUuid own = uuid.isNull() ? QUuid::createUuid() : uuid;
    target->d_s11n->uuid = own;
    if (uuid.isNull()) {
        context.reportDamage(envelope.value(QLatin1String("uuid")), *target, QStringLiteral("uuid"),
                             "no id of the object's own", "is a new one");
    }
    if (!storedOrNone) {
        // Its content is of no known form: the object stays as made, so that whoever holds it
        // still has one, and is named as lost.
        qCWarning(LogCApp).noquote() << "Stored version is no positive whole number, content left out:"
                                     << QString::fromUtf8(QJsonDocument(QJsonArray{envelope.value(
                                                                            QLatin1String("version"))})
                                                              .toJson(QJsonDocument::Compact))
                                            .left(64)
                                     << typeUri << uuid.toString();
        context.reportLoss(objectName(typeUri, own));
        context.addCachedObject(own, target);
        return;
    }
    const QJsonValue content = envelope.value(QLatin1String("content"));
    if (stored == registered) {
        checkShape(context, typeUri, uuid, target->serializeContent(flags), content);
    }
    target->unserializeContent(context, content, stored, flags);
    context.addCachedObject(own, target);
}
