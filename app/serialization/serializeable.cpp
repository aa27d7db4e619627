#include "serialization/serializeable.h"

#include "logging.h"
#include "serialization/serializeable_p.h"
#include "serialization/unserializationhelper.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The stored version as a signed integer: a value that is not an integral
// number counts as 0. An integral number beyond int saturates, so that a huge
// version still reads as newer (or older) than every registered one.
int storedVersion(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return 0;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number) {
        return 0;
    }
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(number);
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
    const QString name = QStringLiteral("%1 %2").arg(typeUri.section(QLatin1Char('.'), -1), uuid.toString());
    if ((written.isObject() || written.isArray()) && written.type() != stored.type()) {
        qCWarning(LogCApp).noquote() << "Stored content of the wrong kind, read as empty:" << name;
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
            qCWarning(LogCApp).noquote() << "Stored subtree" << key << "missing or of another kind:" << name;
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

QJsonValue Serializeable::serialize(ContentFlags flags) const
{
    const QString uuidText = d_s11n->uuid.toString();
    const QString typeUri = uri();
    qCInfo(LogCApp).noquote() << "Serializing instance" << uuidText << "of" << typeUri;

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
    const int stored = storedVersion(envelope.value(QLatin1String("version")));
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

    if (!target) {
        // The URI is mapped already: an alias must not be followed a second time.
        target = createInstance(*descriptor);
    }
    target->d_s11n->uuid = uuid;
    const QJsonValue content = envelope.value(QLatin1String("content"));
    if (stored == registered) {
        checkShape(context, typeUri, uuid, target->serializeContent(flags), content);
    }
    target->unserializeContent(context, content, stored, flags);
    context.addCachedObject(uuid, target);
}
