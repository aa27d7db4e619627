#include "threadwarningguard.h"

#include <QLatin1String>
#include <QtTest>

#include <dlfcn.h>

#include <atomic>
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

using Installer = QtMessageHandler (*)(QtMessageHandler);

// The name under which the test program's qInstallMessageHandler below stands in
// for Qt's; it links with -Wl,--export-dynamic-symbol= of it (tests/CMakeLists.txt).
constexpr const char* InstallerSymbol =
    "_Z22qInstallMessageHandlerPFv9QtMsgTypeRK18QMessageLogContextRK7QStringE";

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "FAIL! The thread-warning guard cannot take its place: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// The handler that gets each message after the guard: Qt's default until the
// program or Qt Test installs one. No constructor runs for it, as a message may
// come before this file's statics are made or after they are destroyed.
std::atomic<QtMessageHandler> g_next{nullptr};
std::atomic<QtMessageHandler> g_qtDefault{nullptr};

void guard(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isThreadAffinityWarning(message)) {
        // Printed here, not by the handler under the guard: Qt Test's stops
        // printing after its -maxwarnings, and a test's own may only record.
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        const char* function = QTest::currentTestFunction();
        const char* tag = QTest::currentDataTag();
        std::fprintf(stderr, "FAIL! An object was used from a thread other than its own%s%s%s%s%s: %s\n",
                     function ? " in " : "", function ? function : "", function ? "(" : "", tag ? tag : "",
                     function ? ")" : "", qPrintable(message));
        std::fflush(stderr);
        std::abort();
    }
    const QtMessageHandler next = g_next.load();
    if (next) {
        next(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

// Qt's qInstallMessageHandler, which the program's own hides from every caller
// outside Qt's core library.
Installer qtInstaller()
{
    static const Installer installer = reinterpret_cast<Installer>(dlsym(RTLD_NEXT, InstallerSymbol));
    if (!installer) {
        fail("Qt's qInstallMessageHandler was not found");
    }
    return installer;
}

// Puts the guard in Qt's place once; afterwards, makes sure that nothing has
// taken it (Qt's core library calls its own function directly).
void keepGuardInPlace()
{
    static const bool installed = [] {
        // Qt Test and the other libraries of Qt call the program's function: the
        // program must export it, or they would pass the guard by.
        if (dlsym(RTLD_DEFAULT, InstallerSymbol) != reinterpret_cast<void*>(&::qInstallMessageHandler)) {
            fail("the program does not export its qInstallMessageHandler");
        }
        const QtMessageHandler qtDefault = qtInstaller()(guard);
        g_qtDefault.store(qtDefault);
        g_next.store(qtDefault);
        return true;
    }();
    Q_UNUSED(installed)
    if (qtInstaller()(guard) != guard) {
        fail("another message handler was installed past it");
    }
}

// Before main, as a message may come before anyone installs a handler.
const bool g_installed = [] {
    keepGuardInPlace();
    return true;
}();

} // namespace
} // namespace test
} // namespace qel

// Stands in for Qt's function in the test program: whoever installs a message
// handler, and whenever, the handler goes under the guard, and the handler it
// replaces there is returned, as Qt's function returns the one it replaces.
QtMessageHandler qInstallMessageHandler(QtMessageHandler handler)
{
    using namespace qel::test;
    keepGuardInPlace();
    return g_next.exchange(handler ? handler : g_qtDefault.load());
}
