#pragma once

#include <QString>

namespace qel {
namespace emulator {

class ReaderEmulator;

// The text control interface of the demo: one command per line, for example
// "plate in", "orientation bottom", "error 31", "temperature 30.5",
// "log text...", "fault nack 0x300 3 text", "fault drop-ack 0x300",
// "faults clear", "disconnect". Returns a one-line answer.
QString executeCommand(ReaderEmulator& emulator, QString const& line);

} // namespace emulator
} // namespace qel
