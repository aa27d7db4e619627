#pragma once

// Shared set-up of the driver tests: an emulated luminescence reader.

#include "luminescencehandlers.h"
#include "readeremulator.h"

#include <memory>

namespace qel {
namespace test {

// The emulator lists only the reports it has handlers for; the measurement
// pages (0x600) travel from the reader only, so they are added to its list as
// the real reader's capability list has them.
inline void advertiseMeasurementPages(emulator::ReaderEmulator& emulator)
{
    emulator.registerHandler(0x0600,
                             [](emulator::Frame const&) { return emulator::ReaderEmulator::Answer{}; });
}

inline std::unique_ptr<emulator::ReaderEmulator>
luminescenceReader(std::shared_ptr<emulator::LuminescenceControl>* control = nullptr)
{
    auto reader = std::make_unique<emulator::ReaderEmulator>();
    auto installed = emulator::installLuminescenceHandlers(*reader);
    if (control)
        *control = installed;
    advertiseMeasurementPages(*reader);
    return reader;
}

} // namespace test
} // namespace qel
