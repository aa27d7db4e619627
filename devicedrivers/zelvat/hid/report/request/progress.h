#pragma once

#include "hid/report/request/requestreport.h"

#include <chrono>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Progress of a running measurement.
class Progress : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "Progress";

    struct ProgressResult
    {
        std::chrono::milliseconds measurementTimeRemaining{0};
        unsigned char measurementProgressPercent = 0;
    };

    explicit Progress(ProtocolHandler& handler)
        : RequestReport(handler, {REP_PROGRESS_IN})
    {
    }

    void request(OptionalCallback callback = std::nullopt);
    void addMeasurementTimeRemainingReceivedCallback(std::function<void(std::chrono::milliseconds)> callback);
    void addMeasurementProgressInPercentReceivedCallback(std::function<void(unsigned char)> callback);
    ProcessingResult processIncomingReply(hid_report_t const& report) override;
    static ProgressResult decode(hid_report_t const& report);

private:
    std::vector<std::function<void(std::chrono::milliseconds)>> m_remainingCallbacks;
    std::vector<std::function<void(unsigned char)>> m_percentCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
