#pragma once

// Shared set-up of the driver tests: an emulated luminescence reader.

#include "luminescencehandlers.h"
#include "readeremulator.h"

#include <memory>

namespace qel {
namespace test {

inline std::unique_ptr<emulator::ReaderEmulator>
luminescenceReader(std::shared_ptr<emulator::LuminescenceControl>* control = nullptr)
{
    auto reader = std::make_unique<emulator::ReaderEmulator>();
    auto installed = emulator::installLuminescenceHandlers(*reader);
    if (control)
        *control = installed;
    return reader;
}

} // namespace test
} // namespace qel
