#pragma once

// Every test program carries a message handler, installed before main, that
// fails the program on Qt's warnings that an object was used from a thread
// other than its own (a timer stopped, a child created, a parent set, an object
// destroyed there). Such a warning is the trace of a fault that crashes later
// and elsewhere, so no test may pass with it.
//
// While Qt Test logs, its own handler prints messages without passing them on;
// the test's CTest registration fails the test on the printed warning. A handler
// that a test installs over these keeps passing such warnings on to the one it
// replaced (see passOnThreadWarning()).

#include <QString>
#include <QtGlobal>

namespace qel {
namespace test {

// Whether the text is one of Qt's warnings of an object used from the wrong thread.
bool isThreadAffinityWarning(const QString& message);

// For a test's own message handler that records instead of printing: passes
// a thread-affinity warning on to the handler it replaced, which fails the test.
inline void passOnThreadWarning(QtMessageHandler previous, QtMsgType type, const QMessageLogContext& context,
                                const QString& message)
{
    if (previous && isThreadAffinityWarning(message)) {
        previous(type, context, message);
    }
}

} // namespace test
} // namespace qel
