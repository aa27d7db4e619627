#include "threadwarningguard.h"

#include <QLoggingCategory>
#include <QString>
#ifdef QEL_THREAD_GUARD_IN_TESTS
#include <QtTest>
#endif

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qel {
namespace threadguard {
namespace {

using Installer = QtMessageHandler (*)(QtMessageHandler);

// The name under which the program's qInstallMessageHandler below stands in
// for Qt's; it links with -Wl,--export-dynamic-symbol= of it (tools/threadguard).
constexpr const char* InstallerSymbol =
    "_Z22qInstallMessageHandlerPFv9QtMsgTypeRK18QMessageLogContextRK7QStringE";

// Switches the guard on in a program other than a test program; a path from
// the root names the file the report is added to.
constexpr const char* GuardVariable = "QEL_THREAD_WARNING_GUARD";

// Read from the environment each time, never kept: a message may come before
// this file's statics are made or after they are destroyed.
bool guardWanted()
{
#ifdef QEL_THREAD_GUARD_IN_TESTS
    return true;
#else
    const char* wanted = std::getenv(GuardVariable);
    return wanted && *wanted;
#endif
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "FAIL! The thread-warning guard cannot take its place: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

// The handler that gets each message after the guard: Qt's default until the
// program or Qt Test installs one. No constructor runs for these.
std::atomic<QtMessageHandler> g_next{nullptr};
std::atomic<QtMessageHandler> g_qtDefault{nullptr};
// Whether the logging rules want the default category's warnings; the guard
// keeps them on to see Qt's warnings of threads.
std::atomic<bool> g_defaultWarningsWanted{true};
std::atomic<QLoggingCategory::CategoryFilter> g_previousFilter{nullptr};
// Once on, the guard stays on whatever becomes of the environment.
std::atomic<bool> g_on{false};

void writeAll(int file, const QByteArray& text)
{
    const char* data = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(file, data, size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        left -= written;
    }
}

[[noreturn]] void endOnThreadWarning(QtMsgType type, const QMessageLogContext& context,
                                     const QString& message)
{
    // Printed here, not by the handler under the guard: Qt Test's stops
    // printing after its -maxwarnings, a test's own may only record, and a test
    // may keep a program's output to itself.
    QByteArray report = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n' + Verdict;
    report += " in ";
#ifdef QEL_THREAD_GUARD_IN_TESTS
    if (const char* function = QTest::currentTestFunction()) {
        const char* tag = QTest::currentDataTag();
        report += QByteArray(function) + '(' + (tag ? tag : "") + ')';
    } else
#endif
    {
        report += program_invocation_short_name;
    }
    report += ": " + message.toLocal8Bit() + '\n';
    std::fputs(report.constData(), stderr);
    std::fflush(stderr);
    const char* reportFile = std::getenv(GuardVariable);
    if (reportFile && reportFile[0] == '/') {
        const int file = ::open(reportFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (file >= 0) {
            writeAll(file, report);
            ::close(file);
        }
    }
    std::abort();
}

bool isDefaultCategory(const char* category)
{
    return !category || std::strcmp(category, "default") == 0;
}

void guard(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isThreadAffinityWarning(type, context.category, message)) {
        endOnThreadWarning(type, context, message);
    }
    if (type == QtWarningMsg && isDefaultCategory(context.category) && !g_defaultWarningsWanted.load()) {
        return;
    }
    const QtMessageHandler next = g_next.load();
    if (next) {
        next(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

// Applies the logging rules through the filter that was in place, then keeps
// Qt's warnings (category "default") on for the guard.
void keepQtsWarnings(QLoggingCategory* category)
{
    if (const QLoggingCategory::CategoryFilter previous = g_previousFilter.load()) {
        previous(category);
    }
    if (isDefaultCategory(category->categoryName())) {
        g_defaultWarningsWanted.store(category->isWarningEnabled());
        category->setEnabled(QtWarningMsg, true);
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
        // The registry calls the new filter before it returns the old one;
        // the second install applies the rules through both.
        g_previousFilter.store(QLoggingCategory::installFilter(keepQtsWarnings));
        QLoggingCategory::installFilter(keepQtsWarnings);
        g_on.store(true);
        return true;
    }();
    Q_UNUSED(installed)
    if (qtInstaller()(guard) != guard) {
        fail("another message handler was installed past it");
    }
}

// Before any other static object of the program is made (the libraries' own
// come earlier, and make no Qt object that could warn of a thread), as a
// message may come before anyone installs a handler.
struct InstallFirst
{
    InstallFirst()
    {
        if (guardWanted()) {
            keepGuardInPlace();
        }
    }
};
__attribute__((init_priority(101))) const InstallFirst g_installFirst;

} // namespace
} // namespace threadguard
} // namespace qel

// Stands in for Qt's function in the program: with the guard on, whoever
// installs a message handler, and whenever, the handler goes under the guard,
// and the handler it replaces there is returned, as Qt's function returns the
// one it replaces. With the guard off it is Qt's function.
QtMessageHandler qInstallMessageHandler(QtMessageHandler handler)
{
    using namespace qel::threadguard;
    if (!g_on.load() && !guardWanted()) {
        return qtInstaller()(handler);
    }
    keepGuardInPlace();
    return g_next.exchange(handler ? handler : g_qtDefault.load());
}
