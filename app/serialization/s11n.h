#pragma once

#include <QSharedPointer>
#include <QString>

class Serializeable;

namespace s11n {

// The prefix of every type URI of the program.
inline const char URI_PREFIX[] = "com.zelvat.ostrel.";

// The object's uuid as written into documents: braces, lower-case hex. A null
// object gives the text of the null uuid.
QString uuidStringOf(const Serializeable* object);
QString uuidStringOf(const QSharedPointer<Serializeable>& object);

} // namespace s11n
