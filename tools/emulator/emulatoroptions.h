#pragma once

#include <QString>

class QCommandLineParser;

namespace qel {
namespace emulator {

class ReaderEmulator;
struct LuminescenceControl;

// The emulator program's options that shape the emulated reader: its system
// version, how it pages its capability list, an unasked log message, the form
// of its serial number, preview pages before the results and the page count its
// result pages announce.
void addReaderOptions(QCommandLineParser& parser);

// Applies the parsed options; an empty text, or what is wrong with an option.
QString applyReaderOptions(QCommandLineParser const& parser, ReaderEmulator& emulator,
                           LuminescenceControl& luminescence);

} // namespace emulator
} // namespace qel
