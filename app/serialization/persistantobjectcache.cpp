/*
 * Resolves stored references by UUID to the objects registered with addCachedObject, and checks
 * raw JSON values against their expected kind and range. Every failure goes two ways. reportLoss
 * records a short name of what was lost, without repeats and at most 1000 names, while counting
 * every loss. logsDamageOf rations log lines with a per-object and a per-read budget. Messages
 * over budget are only counted per object and summed up in one warning when the cache is
 * destroyed. The stored... checks return nullopt for a bad value.
 */
#include "serialization/persistantobjectcache.h"

#include "logging.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {
// A stored value as the log shows it: its JSON text, cut.
QString shownValue(const QJsonValue& value)
{
    // An undefined value has no JSON text, so it gets a fixed marker.
    if (value.isUndefined()) {
        return QStringLiteral("(none)");
    }
    // A document can hold only an array or object, so the value is wrapped in a one-element array
    // and the brackets cut: 42 gives "[42]", then "42", then at most 40 characters.
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return text.mid(1, text.size() - 2).left(40);
}
} // namespace

PersistantObjectCache::PersistantObjectCache() = default;

PersistantObjectCache::~PersistantObjectCache()
{
    // One summary covers every read this cache served.
    logUnloggedDamage();
}

bool PersistantObjectCache::logsDamageOf(const QUuid& subject)
{
    // operator[] starts a subject at zero. The null UUID is one shared subject for references that
    // name no object.
    int& logged = damageLogged[subject];
    // Both budgets need room: once the read-wide one is spent, even an object seen for the first
    // time is only counted.
    if (logged < LoggedDamagePerObject && damageLoggedInAll < LoggedDamagePerRead) {
        ++logged;
        ++damageLoggedInAll;
        return true;
    }
    // Counted per object so that the summary can rank them.
    ++damageUnlogged[subject];
    return false;
}

void PersistantObjectCache::logUnloggedDamage() const
{
    // No summary when every message was logged.
    if (damageUnlogged.isEmpty()) {
        return;
    }
    qint64 count = 0;
    for (const qint64 each : damageUnlogged) {
        count += each;
    }
    // The objects with the most, so that the line says where to look.
    QList<QPair<qint64, QUuid>> most;
    for (auto it = damageUnlogged.cbegin(); it != damageUnlogged.cend(); ++it) {
        most.append({it.value(), it.key()});
    }
    constexpr int Shown = 3;
    // Only the top three, or fewer, are sorted to the front, by descending count.
    std::partial_sort(most.begin(), most.begin() + std::min<int>(Shown, most.size()), most.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList shown;
    for (int i = 0; i < std::min<int>(Shown, most.size()); ++i) {
        // An unknown UUID has no object, so its type prefix is left out. Otherwise the prefix is
        // the last dotted part of the URI: "a.b.Plate" gives "Plate ".
        const auto found = objects.constFind(most.at(i).second);
        const QString type = found != objects.constEnd() && found.value()
                                 ? found.value()->uri().section(QLatin1Char('.'), -1) + QLatin1Char(' ')
                                 : QString();
        shown << QStringLiteral("%1%2: %3").arg(type, most.at(i).second.toString()).arg(most.at(i).first);
    }
    // "..." is added when more than three objects had messages that were not logged.
    qCWarning(LogCApp).noquote() << "Stored damage past the first" << LoggedDamagePerObject
                                 << "messages of an object is counted, not logged:" << count << "more in"
                                 << damageUnlogged.size() << "objects, most in"
                                 << shown.join(QLatin1String(", "))
                                 << (most.size() > Shown ? QStringLiteral("...") : QString());
}

void PersistantObjectCache::addCachedObject(QUuid uuid, QSharedPointer<Serializeable> object)
{
    // An object already stored under the same UUID is replaced.
    objects.insert(uuid, std::move(object));
}

QSharedPointer<Serializeable> PersistantObjectCache::find(const QUuid& uuid, const QString& interfaceUri,
                                                          const QString& typeUri)
{
    // A null UUID is an empty reference: null, with no log line and no loss.
    if (uuid.isNull()) {
        return QSharedPointer<Serializeable>();
    }
    const auto found = objects.constFind(uuid);
    if (found == objects.constEnd()) {
        // Each unknown UUID is logged and reported once per cache; later lookups return null
        // quietly.
        if (!unknownUuids.contains(uuid)) {
            if (logsDamageOf(uuid)) {
                qCCritical(LogCApp).noquote()
                    << "PersistantObjectCache: request for unknown UUID" << uuid.toString() << "of type"
                    << typeUri << "will return a nullptr.";
            }
            unknownUuids.insert(uuid);
            reportLoss(QStringLiteral("%1 %2").arg(typeUri.section(QLatin1Char('.'), -1), uuid.toString()));
        }
        return QSharedPointer<Serializeable>();
    }
    const QSharedPointer<Serializeable>& object = found.value();
    // A null entry counts as the wrong interface. This case is reported on every request, but
    // reportLoss names each loss only once.
    if (!object || !object->implements(interfaceUri)) {
        if (logsDamageOf(uuid)) {
            qCCritical(LogCApp).noquote()
                << "PersistantObjectCache: item" << uuid.toString() << "of type"
                << (object ? object->uri() : QString()) << "does not implement the requested interface"
                << interfaceUri << "\n\tAvailable interfaces are"
                << (object ? object->interfaces().join(QLatin1String(", ")) : QString());
        }
        reportLoss(QStringLiteral("%1 %2").arg(interfaceUri.section(QLatin1Char('.'), -1), uuid.toString()));
        return QSharedPointer<Serializeable>();
    }
    return object;
}

QSharedPointer<Serializeable>
PersistantObjectCache::findText(const QString& text, const QString& interfaceUri, const QString& typeUri)
{
    // QUuid accepts the braced and the bare form; any other text gives a null UUID.
    const QUuid uuid(text);
    // Empty text, or the written null UUID in either form, is an empty reference and goes on to
    // find(), which returns null quietly.
    if (uuid.isNull() && !text.isEmpty() && text != QUuid().toString() &&
        text != QUuid().toString(QUuid::WithoutBraces)) {
        // Text that is no uuid at all where a reference was stored: it resolves to nothing.
        QString shown = text.left(40);
        // Non-printable characters become '?' so that the loss list stays readable.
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
    // Only a non-empty string can be a reference. An empty string, a number, null or an undefined
    // value is damage.
    if (reference.isString() && !reference.toString().isEmpty()) {
        return findText(reference.toString(), interfaceUri, typeUri);
    }
    const QString shown = shownValue(reference);
    // These all draw on the null UUID's budget, since they name no object.
    if (logsDamageOf(QUuid())) {
        qCCritical(LogCApp).noquote()
            << "PersistantObjectCache: a reference to" << typeUri << "is no uuid text:" << shown;
    }
    reportLoss(QStringLiteral("%1 %2").arg(typeUri.section(QLatin1Char('.'), -1), shown));
    return {};
}

void PersistantObjectCache::reportLoss(const QString& what)
{
    // Enough to name what was lost; a document full of junk cannot make the list endless.
    constexpr int MaximumNamed = 1000;
    ++reportedLosses;
    // Repeated names, and names past the thousandth, only raise reportedLosses, so the count can
    // exceed the list.
    if (lostContent.size() < MaximumNamed && !lostNamed.contains(what)) {
        lostNamed.insert(what);
        lostContent << what;
    }
}

std::optional<int> PersistantObjectCache::storedNumber(const QJsonValue& value, int minimum, int maximum,
                                                       const Serializeable& owner, const QString& key)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // trunc rejects fractions (3.0 passes, 3.5 fails) and NaN, and the range is inclusive.
        // Checking the range first keeps the int cast in bounds.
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
        // isfinite rejects NaN and infinity, whatever the bounds.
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
        // Text in any form other than ISO 8601 is damage, like a value that is no string.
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
    // A negative length accepts an array of any size; otherwise the size must match exactly.
    if (value.isArray() && (length < 0 || value.toArray().size() == length)) {
        return value.toArray();
    }
    reportDamage(value, owner, key, length < 0 ? "no list" : "no list of its length");
    return std::nullopt;
}

void PersistantObjectCache::reportDamage(const QJsonValue& value, const Serializeable& owner,
                                         const QString& key, const char* why, const char* outcome)
{
    // Names the value as the owner's type, UUID and key, as in "Plate {uuid}/key".
    const QString name = QStringLiteral("%1 %2/%3")
                             .arg(owner.uri().section(QLatin1Char('.'), -1), owner.uuid().toString(), key);
    // Charged to the owning object, so one badly damaged object uses up only its own share of
    // lines, beyond the read-wide limit.
    if (logsDamageOf(owner.uuid())) {
        qCWarning(LogCApp).noquote() << "Stored value is" << why << "and"
                                     << QString::fromLatin1(outcome) + QLatin1Char(':') << name << "="
                                     << shownValue(value);
    }
    reportLoss(name);
}
