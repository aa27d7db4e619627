#pragma once

#include "serialization/s11n.h"

#include <QObject>
#include <QString>

#include <type_traits>

namespace s11n {

// The type URI of a QObject class of the family: the prefix and the class
// name. (Two classes are registered under other names, the workflow
// visibilities; lookups of those must name their URI.)
template<typename T>
QString typeUri()
{
    static_assert(std::is_base_of_v<QObject, T>,
                  "typeUri<T>() needs a QObject class; pass the URI explicitly");
    return QLatin1String(URI_PREFIX) + QLatin1String(T::staticMetaObject.className());
}

} // namespace s11n
