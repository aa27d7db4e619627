#pragma once

#include "frame.h"

#include <QVector>

#include <array>
#include <memory>
#include <optional>

namespace qel {
namespace emulator {

class ReaderEmulator;

// The luminescence reader's measurement and LED bar, and the knobs tests turn.
struct LuminescenceControl
{
    // Pause between two result pages, in emulated milliseconds.
    int pageDelayMs = 1;
    // Preview sequences (eight pages without the final flag) before the final one.
    int previewSequences = 0;
    bool bottomReadout = false;
    // Reported instead of the requested integration time.
    std::optional<uint32_t> reportedIntegrationUs;
    // Final page left out of the next sequences (a lost page) and how often.
    int lostFinalPage = -1;
    int lostPageTimes = 1;
    // Sequences whose final pages 1 and 2 change places; -1 for all of them.
    int swappedSequences = 0;
    // Page count the final pages announce instead of eight (all eight are sent
    // all the same), and for how many sequences; -1 for all of them.
    std::optional<int> announcedPageCount;
    int announcedPageCountTimes = -1;

    // The measurement whose pages are on their way; an abort (0x60) ends it and
    // its pages that have not gone out yet stay unsent.
    int run = 0;
    int pendingPages = 0;

    // What the host asked for.
    QVector<Frame> triggers;
    std::array<uint8_t, 60> ledColours{};
    QVector<Frame> ledEffects;

    // The values of the last measurement that has measured them (set as its
    // first final page goes out), sent again for a request with the
    // last-measurement flag.
    QVector<float> lastValues;
    uint32_t lastIntegrationUs = 0;
};

// Registers the measurement (0x340, answered by 0x600 pages), its abort (0x60)
// and the LED-bar (0x350, 0x351) reports. Values come from the model's plate map, or 1000 + 10.5 per
// well index when it is empty; unselected wells read 0.
std::shared_ptr<LuminescenceControl>
installLuminescenceHandlers(ReaderEmulator& emulator, std::shared_ptr<LuminescenceControl> control = nullptr);

} // namespace emulator
} // namespace qel
