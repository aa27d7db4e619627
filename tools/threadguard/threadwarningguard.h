#pragma once

// The thread-warning guard ends a process on Qt's warnings that an object was
// used from a thread other than its own (a timer stopped, a child created, a
// parent set, an object destroyed there). Such a warning is the trace of a
// fault that crashes later and elsewhere, so no test may pass with it.
//
// Every test program carries it from its first moment (qel_testguard). The
// programs that tests start (the application, the emulator, the helpers)
// carry it too (qel_threadguard), switched on only where QEL_THREAD_WARNING_GUARD
// is set, as cmake/run-test.sh sets it for every test: for users nothing
// changes. Where the variable names a file (a path from the root), the guard
// also writes its report there before it aborts, so that the test runner fails
// the test whatever the test did with the program's output and exit status.
//
// Qt keeps one message handler, and Qt Test's own, installed when a test
// program starts its test functions, prints without passing messages on and
// stops printing after its -maxwarnings limit. So the guard sees every message
// first, whoever installs a handler and whenever: the program defines
// qInstallMessageHandler itself (threadwarningguard.cpp) and exports it, which
// keeps the guard in Qt's place and puts any other handler (Qt Test's, a
// test's own that records messages, the program's log) under it.
//
// Qt drops a message of a logging category that is switched off before any
// handler sees it, and its own warnings are in the category "default". So the
// guard keeps the default category's warnings on whatever logging rules are
// set (QT_LOGGING_RULES, setFilterRules("*=false")) and drops those of them
// that the rules turned off itself, once it has seen they are no thread warning.

#include <QtGlobal>

class QString;

namespace qel {
namespace threadguard {

// How the guard's report of a thread warning begins, as it prints it and
// writes it to the report file before it aborts the program.
constexpr const char Verdict[] = "FAIL! An object was used from a thread other than its own";

// Whether the message is one of Qt's own warnings of an object used from the
// wrong thread: a warning (or worse) of Qt's default category or one of Qt's
// own ("qt.*") whose whole text is of a form Qt gives such warnings. Text that
// merely holds the words (a file name that was logged) is none.
bool isThreadAffinityWarning(QtMsgType type, const char* category, const QString& message);

} // namespace threadguard
} // namespace qel
