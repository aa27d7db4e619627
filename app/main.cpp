#include "startup.h"

namespace {
void catchQuitSignalsAtLoad(int, char**, char**)
{
    catchQuitSignals();
}
} // namespace

// Before the initialisers of the program's libraries and its own, which take
// seconds in the sanitizer build on a busy machine: a signal that comes
// meanwhile (Ctrl+C as the program starts) waits for the event loop like any
// later one, instead of ending the process without its log.
[[gnu::used, gnu::section(".preinit_array")]] static void (*const catchQuitSignalsFirst)(
    int, char**, char**) = catchQuitSignalsAtLoad;

int main(int argc, char** argv)
{
    return ostrelMain(argc, argv);
}
