/*
 * Emulates the luminescence measurement. A trigger's well selection and integration time become 96
 * values, which go out on timers as sequences of eight 12-value result pages: preview sequences
 * first, the final sequence last. All handlers share one LuminescenceControl, whose run counter
 * lets pending page timers notice an abort. Pages are sent through sendRaw, not as replies, so
 * reply-based faults such as drop-data or page-order do not touch them.
 */
#include "luminescencehandlers.h"

#include "readeremulator.h"

#include <QTimer>

#include <cstring>
#include <functional>
#include <utility>

namespace qel {
namespace emulator {

namespace {
constexpr uint16_t LumTrigger = 0x0340;
constexpr uint16_t LedColours = 0x0350;
constexpr uint16_t LedEffects = 0x0351;
constexpr uint16_t Kelv96Page = 0x0600;
constexpr uint8_t FlagFinal = 1;
constexpr uint8_t FlagBottom = 8;
constexpr uint8_t TriggerLastMeasurement = 1;
constexpr int Wells = 96;
constexpr int PerPage = 12;
constexpr int Pages = 8;

// Copies the float's bit pattern unchanged into a u32 and stores it little-endian.
void setFloat(Frame& frame, int offset, float value)
{
    uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    frame.setU32(offset, raw);
}

// Page layout: index at 2, announced page count at 3, integration time at 4, duration at 8, twelve
// floats from 12 to 59, flags at 60, progress at 61 and the request word at 62. Page 3 carries
// wells 36 to 47.
Frame page(int index, uint32_t integrationUs, uint32_t durationMs, QVector<float> const& values,
           uint8_t flags, uint8_t progress, uint16_t word, int announcedPages = Pages)
{
    Frame frame = Frame::withId(Kelv96Page);
    frame.b[2] = static_cast<uint8_t>(index);
    frame.b[3] = static_cast<uint8_t>(announcedPages);
    frame.setU32(4, integrationUs);
    frame.setU32(8, durationMs);
    for (int i = 0; i < PerPage; ++i)
        setFloat(frame, 12 + 4 * i, values.value(index * PerPage + i));
    frame.b[60] = flags;
    frame.b[61] = progress;
    frame.setWord(word);
    return frame;
}

QVector<float> measuredValues(ReaderEmulator& e, Frame const& trigger)
{
    QVector<float> values(Wells, 0.0f);
    QVector<float> const& map = e.model().plateMap;
    for (int i = 0; i < Wells; ++i) {
        // The selection is a 96-bit mask in bytes 6 to 17, lowest bit first, so well 10 is bit 2
        // of byte 7. A selected well beyond the plate map reads 1000 + 10.5 × index, e.g. 1105 for
        // well 10.
        if (trigger.b[6 + i / 8] & (1u << (i % 8)))
            values[i] = i < map.size() ? map[i] : 1000.0f + 10.5f * static_cast<float>(i);
    }
    return values;
}

// The result pages of one measurement still to go out.
struct PageRun
{
    QVector<Frame> pages;
    int next = 0;
    // Runs as the first final page goes out: the measurement has its results from then on.
    std::function<void()> completed;
};

// Each page goes out pageDelayMs after the one before it, so that they leave
// in order whatever the timers' precision.
void sendNextPage(ReaderEmulator& e, std::shared_ptr<LuminescenceControl> const& control,
                  std::shared_ptr<PageRun> const& pages, int run, int delayMs)
{
    QTimer::singleShot(static_cast<int>(delayMs * e.timeScale()), Qt::PreciseTimer, &e,
                       [&e, control, pages, run]() {
                           // An abort has raised control->run, so an older measurement's chain
                           // stops here without sending anything or touching measuring.
                           if (control->run != run)
                               return;
                           // The timer after the last page ends the measurement; this also happens
                           // for last-measurement runs.
                           if (pages->next >= pages->pages.size()) {
                               e.model().measuring = false;
                               return;
                           }
                           Frame const frame = pages->pages.at(pages->next++);
                           // std::exchange empties completed before calling it, so only the first
                           // final page runs it, though every final page has the flag.
                           if (pages->completed && (frame.b[60] & FlagFinal))
                               std::exchange(pages->completed, {})();
                           --control->pendingPages;
                           e.sendRaw(frame);
                           // pageDelayMs is read for each page, so changing it affects a run
                           // already under way.
                           sendNextPage(e, control, pages, run, control->pageDelayMs);
                       });
}

// Sends the pages one after another, the first after startDelayMs.
void sendPages(ReaderEmulator& e, std::shared_ptr<LuminescenceControl> const& control, QVector<Frame> pages,
               int startDelayMs, std::function<void()> completed = {})
{
    // Counted up front and down per page sent; an abort resets it to 0.
    control->pendingPages += pages.size();
    auto run = std::make_shared<PageRun>();
    run->pages = std::move(pages);
    run->completed = std::move(completed);
    sendNextPage(e, control, run, control->run, startDelayMs);
}

QVector<Frame> finalPages(std::shared_ptr<LuminescenceControl> const& control, QVector<float> const& values,
                          uint32_t integrationUs, uint16_t word)
{
    uint8_t const flags = FlagFinal | (control->bottomReadout ? FlagBottom : 0);
    uint32_t const reported = control->reportedIntegrationUs.value_or(integrationUs);
    // Integer milliseconds times eight rows: 100000 µs gives 100 × 96 / 12 = 800 ms. Anything
    // under 1000 µs gives 0.
    uint32_t const durationMs = integrationUs / 1000 * Wells / PerPage;
    int announced = Pages;
    // A positive count goes down by one per sequence; -1 applies the count to every sequence; 0
    // means the pages announce eight again.
    if (control->announcedPageCount && control->announcedPageCountTimes != 0) {
        announced = *control->announcedPageCount;
        if (control->announcedPageCountTimes > 0)
            --control->announcedPageCountTimes;
    }
    QVector<Frame> pages;
    for (int index = 0; index < Pages; ++index) {
        // The lost page is left out of the vector, so a sequence has seven pages while
        // lostPageTimes is positive.
        if (index == control->lostFinalPage && control->lostPageTimes > 0)
            continue;
        pages.append(page(index, reported, durationMs, values, flags, 100, word, announced));
    }
    if (control->lostFinalPage >= 0 && control->lostPageTimes > 0)
        --control->lostPageTimes;
    // The swap is by position in the vector, so with page 1 lost it exchanges pages 2 and 3.
    if (control->swappedSequences != 0 && pages.size() > 2) {
        std::swap(pages[1], pages[2]);
        if (control->swappedSequences > 0)
            --control->swappedSequences;
    }
    return pages;
}
} // namespace

std::shared_ptr<LuminescenceControl> installLuminescenceHandlers(ReaderEmulator& e,
                                                                 std::shared_ptr<LuminescenceControl> control)
{
    if (!control)
        control = std::make_shared<LuminescenceControl>();
    // The result pages travel from the reader only, yet the reader lists them
    // among its reports: the host offers the measurement only when it sees both.
    e.registerHandler(Kelv96Page, [](Frame const&) { return ReaderEmulator::Answer{}; });
    e.registerHandler(LumTrigger, [&e, control](Frame const& request) {
        control->triggers.append(request);
        uint16_t const word = request.word();
        // Byte 19's lowest bit asks again for the last measurement that has sent its final pages.
        // It gets final pages only, one emulated millisecond later, or NoData if there is none.
        if (request.b[19] & TriggerLastMeasurement) {
            if (control->lastValues.isEmpty())
                return ReaderEmulator::Answer{ackcode::NoData, "no measurement yet", {}};
            sendPages(e, control, finalPages(control, control->lastValues, control->lastIntegrationUs, word),
                      1);
            return ReaderEmulator::Answer{};
        }
        uint32_t const integrationUs = request.u32(2);
        QVector<float> const values = measuredValues(e, request);
        e.model().measuring = true;
        QVector<Frame> pages;
        for (int sequence = 0; sequence < control->previewSequences; ++sequence) {
            // With three previews the progress bytes run 25, 50 and 75; final pages always carry
            // 100.
            uint8_t const progress =
                static_cast<uint8_t>(100 * (sequence + 1) / (control->previewSequences + 1));
            for (int index = 0; index < Pages; ++index)
                pages.append(page(index, integrationUs, 0, values, control->bottomReadout ? FlagBottom : 0,
                                  progress, word));
        }
        pages += finalPages(control, values, integrationUs, word);
        // The measurement lasts its integration time (at least one emulated millisecond).
        int const measuringMs = std::max<int>(1, static_cast<int>(integrationUs / 1000));
        // Its values are the reader's last measurement once it has measured
        // them: until then, asking for the last measurement gives the one before.
        sendPages(e, control, pages, measuringMs, [control, values, integrationUs]() {
            control->lastValues = values;
            control->lastIntegrationUs = integrationUs;
        });
        return ReaderEmulator::Answer{};
    });
    // The abort is acknowledged and ends the measurement: no more pages follow.
    e.registerHandler(rid::Abort, [&e, control](Frame const&) {
        // Raising run orphans every pending page chain of the current measurement.
        ++control->run;
        control->pendingPages = 0;
        e.model().measuring = false;
        return ReaderEmulator::Answer{};
    });
    e.registerHandler(LedColours, [control](Frame const& request) {
        std::memcpy(control->ledColours.data(), request.b.data() + 2, control->ledColours.size());
        return ReaderEmulator::Answer{};
    });
    e.registerHandler(LedEffects, [control](Frame const& request) {
        control->ledEffects.append(request);
        return ReaderEmulator::Answer{};
    });
    return control;
}

} // namespace emulator
} // namespace qel
