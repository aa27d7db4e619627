#include "serialization/persistantobjectcache.h"

#include "logging.h"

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
        return QSharedPointer<Serializeable>();
    }
    return object;
}
