/*
 * Gives the text an object's uuid is written as; no object gives the null uuid's text.
 */
#include "serialization/s11n.h"

#include "serialization/serializeable.h"

#include <QUuid>

namespace s11n {

QString uuidStringOf(const Serializeable* object)
{
    return object ? object->uuid().toString() : QUuid().toString();
}

QString uuidStringOf(const QSharedPointer<Serializeable>& object)
{
    return uuidStringOf(object.data());
}

} // namespace s11n
