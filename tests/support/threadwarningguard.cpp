#include "threadwarningguard.h"

#include <QLatin1String>

#include <cstdio>
#include <cstdlib>

namespace qel {
namespace test {

bool isThreadAffinityWarning(const QString& message)
{
    // Qt's own words (QObject, QTimer, QBasicTimer, QSocketNotifier, QPixmap); no
    // static state, as a warning may come while the program's statics are destroyed.
    for (const char* words : {"from another thread", "in a different thread", "from a different thread",
                              "is not the object's thread", "only be used with threads started with QThread",
                              "outside the GUI thread"}) {
        if (message.contains(QLatin1String(words))) {
            return true;
        }
    }
    return false;
}

namespace {

QtMessageHandler g_previous = nullptr;

void guard(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previous) {
        g_previous(type, context, message);
    } else {
        // Qt's default output, which a handler of its own replaces.
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    if (isThreadAffinityWarning(message)) {
        std::fprintf(stderr, "FAIL! An object was used from a thread other than its own: %s\n",
                     qPrintable(message));
        std::fflush(stderr);
        std::abort();
    }
}

// Before main, so that it sits under every handler a test or the program installs later.
const bool g_installed = [] {
    g_previous = qInstallMessageHandler(guard);
    return true;
}();

} // namespace
} // namespace test
} // namespace qel
