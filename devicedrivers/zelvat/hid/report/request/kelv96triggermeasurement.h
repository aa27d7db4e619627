#pragma once

#include "hid/report/request/callbacklist.h"
#include "hid/report/request/lumtriggermeasurement.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// A 96-well luminescence measurement: the trigger, then result pages of 12
// values each, eight pages per set of 96. Preview pages report progress; the
// final pages are checked for their order and their announced count, and a
// broken sequence, a count that leaves wells unfilled or a lost page asks the
// reader for its last measurement again. Cells no page filled hold NaN, never
// a value the reader did not send.
class Kelv96TriggerMeasurement : public LumTriggerMeasurement
{
public:
    static constexpr int Wells = 96;
    static constexpr int ValuesPerPage = 12;
    static constexpr int PagesPerSet = 8;

    struct Kelv96Results
    {
        bool isBottomReadout = false;
        std::vector<std::array<float, Wells>> values;
    };

    struct Kelv96Cache
    {
        std::chrono::microseconds integrationTime{0};
        int nextSequenceNumber = 0;
        std::vector<std::array<float, Wells>> finalValues;
        std::vector<std::array<float, Wells>> previewValues;
        bool sequenceError = false;
        // The page count the first final page of the sequence announced; -1
        // before it. Every page of one sequence must announce the same.
        int announcedPages = -1;
        // Requests for the last measurement after sequence errors; they count
        // against the same limit as re-sends after time-outs.
        int resends = 0;
    };

    explicit Kelv96TriggerMeasurement(ProtocolHandler& handler);
    ~Kelv96TriggerMeasurement() override;

    // Refuses (InvalidRequest) an integration time the trigger cannot carry:
    // negative, or more microseconds than 32 bits hold.
    void measure(std::chrono::microseconds integration, unsigned char flags,
                 std::array<bool, Wells> const& wells, OptionalCallback callback = std::nullopt);
    void addMeasurementFinishedCallback(std::function<void(bool)>&& callback);
    void addPreviewReceivedCallback(std::function<void(Kelv96Results const&)>&& callback);
    void addProgressCallback(std::function<void(int)>&& callback);
    void addMeasurementLineReceivedCallback(void* owner, std::function<void(std::string const&)>&& callback);
    void removeMeasurementLineReceivedCallback(void* owner);

    void clearState() override;
    ProcessingResult processIncomingReply(hid_report_t const& report) override;

    static hid_report_t triggerReport(std::chrono::microseconds integration, unsigned char flags,
                                      std::array<bool, Wells> const& wells);
    // Seconds to wait for the results of a measurement of this integration time.
    static std::chrono::seconds dataTimeoutFor(std::chrono::microseconds integration);
    static constexpr std::chrono::seconds FinalPageTimeout{5};

private:
    void logMeasurementsToDeviceLog(hid_report_t const& report);
    void resetCacheForLastMeasurement();
    void prepareQueueForTimeout(int replyId);
    void addReportToCache(hid_report_t const& report);
    // The final sequence ends in whole sets of 96 values, every page received
    // once and in order; otherwise the reason is logged.
    bool finalSequenceComplete(int pages) const;
    ProcessingResult handleLastReportInSequence(ProcessingResult result, hid_report_t const& report);

    std::optional<Kelv96Cache> m_cache;
    CallbackList<bool> m_measurementFinishedCallbacks;
    CallbackList<Kelv96Results const&> m_previewReceivedCallbacks;
    CallbackList<int> m_progressCallbacks;
    OwnedCallbackList<std::string const&> m_measurementLineCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
