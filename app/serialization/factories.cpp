/*
 * Holds the out-of-line helpers of the shared-pointer templates: QML ownership marking and the
 * unshared-object log line.
 */
#include "serialization/factories.h"

#include "logging.h"

#include <QQmlEngine>

namespace s11n::detail {

void setCppOwnership(QObject* object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

void logNotShared()
{
    qCCritical(LogCApp).noquote() << "shared_from was called on a pointer to a non-shared object!";
}

} // namespace s11n::detail
