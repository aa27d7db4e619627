#pragma once

#include <QObject>
#include <QSharedPointer>

#include <type_traits>
#include <utility>

namespace s11n::detail {
// Keeps the QML engine from ever deleting an object that shared pointers own.
void setCppOwnership(QObject* object);
void logNotShared();
} // namespace s11n::detail

// Makes a T (constructed in place, without a Qt parent unless the arguments
// give one) owned by a shared pointer; a Serializeable gets its self link, a
// QObject is marked as owned by C++. Never returns null.
template<typename T, typename Base = T, typename... Args>
QSharedPointer<Base> new_shared(Args&&... args)
{
    static_assert(std::is_base_of_v<Base, T>, "new_shared: Base must be a base of T");
    QSharedPointer<T> object = QSharedPointer<T>::create(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<QObject, T>) {
        s11n::detail::setCppOwnership(object.data());
    }
    return object;
}

// The shared pointer that owns `object` (a Serializeable). Null for a null
// pointer, and, with a critical log line, for an object that no shared pointer
// holds: while it is being constructed or destroyed, or if it was never shared.
template<typename T>
QSharedPointer<T> shared_from(T* object)
{
    if (!object) {
        return QSharedPointer<T>();
    }
    QSharedPointer<T> result = qSharedPointerDynamicCast<T>(object->sharedFromThis());
    if (!result) {
        s11n::detail::logNotShared();
    }
    return result;
}
