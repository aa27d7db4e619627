// Loaded with LD_PRELOAD by the guard's test (tst_threadwarningguard) into the
// programs a test starts, to give one of them, named by QEL_GUARD_PROVOKE_IN,
// one of Qt's own warnings of an object used from another thread, at the
// moment QEL_GUARD_PROVOKE names:
//   "start": as the program makes its application object;
//   "after logging rules": right after the program sets its logging rules (the
//   fuzz programs switch every category off).
// In any other process, or without the variables, it does nothing.

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QObject>

#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool provokes(const char* moment)
{
    const char* program = std::getenv("QEL_GUARD_PROVOKE_IN");
    const char* wanted = std::getenv("QEL_GUARD_PROVOKE");
    return program && wanted && std::strcmp(program, program_invocation_short_name) == 0 &&
           std::strcmp(wanted, moment) == 0;
}

// Qt's "QObject: Cannot create children for a parent that is in a different thread."
void createChildFromAnotherThread()
{
    QObject parent;
    std::thread([&parent] { QObject child(&parent); }).join();
}

void atStart()
{
    if (provokes("start")) {
        createChildFromAnotherThread();
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(atStart)

// Stands in for Qt's in the program, and calls it.
void QLoggingCategory::setFilterRules(const QString& rules)
{
    using SetFilterRules = void (*)(const QString&);
    static const auto qts = reinterpret_cast<SetFilterRules>(
        dlsym(RTLD_NEXT, "_ZN16QLoggingCategory14setFilterRulesERK7QString"));
    if (!qts) {
        std::abort();
    }
    qts(rules);
    if (provokes("after logging rules")) {
        createChildFromAnotherThread();
    }
}
