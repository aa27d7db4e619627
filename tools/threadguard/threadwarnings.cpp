#include "threadwarningguard.h"

#include <QString>

#include <cstring>

namespace qel {
namespace threadguard {

namespace {

// The forms of Qt's warnings of an object used from a thread other than its
// own, as Qt 5.15 gives them (QtCore, QtGui, QtQml, QtQuick); '*' stands for
// what Qt fills in (addresses, class and object names, the lines that follow).
// Constant data only: a warning may come while the program's statics are
// destroyed.
constexpr const char* Forms[] = {
    "QObject::startTimer: Timers cannot be started from another thread",
    "QObject::startTimer: Timers can only be used with threads started with QThread",
    "QObject::killTimer: Timers cannot be stopped from another thread",
    "QObject::~QObject: Timers cannot be stopped from another thread",
    "QObject::setParent: Cannot set parent, new parent is in a different thread",
    "QObject: Cannot create children for a parent that is in a different thread.*",
    "QObject::installEventFilter(): Cannot filter events for objects in a different thread.",
    "QObject::moveToThread: Current thread (*) is not the object's thread (*).*",
    "QBasicTimer::start: Timers cannot be started from another thread",
    "QBasicTimer::start: QBasicTimer can only be used with threads started with QThread",
    "QBasicTimer::stop: Failed. Possibly trying to stop from a different thread",
    "QSocketNotifier: Socket notifiers cannot be enabled or disabled from another thread",
    "QSocketNotifier: Can only be used with threads started with QThread",
    "QCoreApplication::sendPostedEvents: Cannot send posted events for objects in another thread",
    "QCoreApplication: Object event filter cannot be in a different thread.",
    "QCoreApplication: Application event filter cannot be in a different thread.",
    "QThreadStorage::get: QThreadStorage can only be used with threads started with QThread",
    "QThreadStorage::set: QThreadStorage can only be used with threads started with QThread",
    "*::exec: Must be called from the main thread",
    "QPixmap: It is not safe to use pixmaps outside the GUI thread",
    "Cannot make QOpenGLContext current in a different thread",
    "Attempting to create QWindow-based QOffscreenSurface outside the gui thread. Expect failures.",
    "QQmlEngine: Illegal attempt to connect to * that is in a different thread than the QML engine *.",
    "Registered object must live in the same thread as the engine it was registered with",
    "Updates can only be scheduled from GUI thread or from QQuickItem::updatePaintNode()",
};

// Whether the whole text is of the form; '*' matches any run of characters.
bool hasForm(const QString& text, const char* form)
{
    int at = 0;
    const char* next = form;
    int starAt = -1;
    const char* afterStar = nullptr;
    while (at < text.size()) {
        if (*next == '*') {
            afterStar = ++next;
            starAt = at;
        } else if (*next != '\0' && text.at(at) == QLatin1Char(*next)) {
            ++next;
            ++at;
        } else if (afterStar) {
            // The star takes one character more.
            next = afterStar;
            at = ++starAt;
        } else {
            return false;
        }
    }
    while (*next == '*') {
        ++next;
    }
    return *next == '\0';
}

bool isQtsCategory(const char* category)
{
    // qWarning() without a category logs in "default" (no name in older code).
    return !category || std::strcmp(category, "default") == 0 || std::strncmp(category, "qt.", 3) == 0;
}

} // namespace

bool isThreadAffinityWarning(QtMsgType type, const char* category, const QString& message)
{
    if ((type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg) || !isQtsCategory(category)) {
        return false;
    }
    for (const char* form : Forms) {
        if (hasForm(message, form)) {
            return true;
        }
    }
    return false;
}

} // namespace threadguard
} // namespace qel
