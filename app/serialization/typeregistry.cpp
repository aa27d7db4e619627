// The registry half of Serializeable: the tables of types and aliases.
#include "serialization/serializeable.h"

#include "logging.h"

namespace {

// Function-local, so that registering works whatever the order of static
// initialisation is.
QHash<QString, Serializeable::Descriptor>& descriptorTable()
{
    static QHash<QString, Serializeable::Descriptor> table;
    return table;
}

QHash<QString, QString>& aliasTable()
{
    static QHash<QString, QString> table;
    return table;
}

} // namespace

// Bound during static initialisation; the function-local tables live until exit, so these
// references stay valid and see every later insertion.
const QHash<QString, Serializeable::Descriptor>& Serializeable::DESCRIPTORS = descriptorTable();
const QHash<QString, QString>& Serializeable::ALIASES = aliasTable();

void Serializeable::registerFactory(const QString& uri, int version, Factory factory)
{
    QHash<QString, Descriptor>& table = descriptorTable();
    // A URI registered twice keeps its first descriptor; the later version and factory are
    // dropped.
    if (table.contains(uri)) {
        qCCritical(LogCApp).noquote() << "Serializable type" << uri << "already registered. Aborting.";
        return;
    }
    table.insert(uri, Descriptor{uri, version, factory});
    qCInfo(LogCApp).noquote() << "Registered serializable type" << uri << "version" << version;
}

void Serializeable::registerAlias(const QString& currentUri, const QString& alias)
{
    // Insert overwrites, so a remapped alias points at the latest URI; the target URI is not
    // checked against the descriptor table.
    aliasTable().insert(alias, currentUri);
}

QString Serializeable::resolveAlias(const QString& uri)
{
    // Only one lookup: with A mapped to B and B mapped to C, resolving A gives B.
    return aliasTable().value(uri, uri);
}

QSharedPointer<Serializeable> Serializeable::create(const QString& uri)
{
    const QString typeUri = resolveAlias(uri);
    const auto descriptor = descriptorTable().constFind(typeUri);
    if (descriptor == descriptorTable().constEnd()) {
        qCCritical(LogCApp).noquote() << "Error creating object. Unknown URI:" << typeUri;
        return QSharedPointer<Serializeable>();
    }
    return createInstance(*descriptor);
}

// Callers pass a descriptor already found by its resolved URI, so no alias is followed here; the
// factory's result is returned as is.
QSharedPointer<Serializeable> Serializeable::createInstance(const Descriptor& descriptor)
{
    qCInfo(LogCApp).noquote() << "Creating new instance of" << descriptor.uri;
    return descriptor.factory();
}
