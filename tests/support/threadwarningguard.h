#pragma once

// Every test program carries a message handler that ends the program on Qt's
// warnings that an object was used from a thread other than its own (a timer
// stopped, a child created, a parent set, an object destroyed there). Such a
// warning is the trace of a fault that crashes later and elsewhere, so no test
// may pass with it.
//
// Qt keeps one message handler, and Qt Test's own, installed when a test
// program starts its test functions, prints without passing messages on and
// stops printing after its -maxwarnings limit. So the guard sees every message
// first, whoever installs a handler and whenever: the test programs define
// qInstallMessageHandler themselves (threadwarningguard.cpp), which keeps the
// guard in Qt's place and puts any other handler (Qt Test's, a test's own that
// records messages, the program's log) under it.

#include <QString>

namespace qel {
namespace test {

// Whether the text is one of Qt's warnings of an object used from the wrong thread.
bool isThreadAffinityWarning(const QString& message);

} // namespace test
} // namespace qel
