/*
 * Reads the progress of a running measurement: decode turns a progress report into a
 * ProgressResult, and the InformationRequest base, as a friend, hands that result to notify, which
 * passes each field to its own callback list.
 */
#pragma once

#include "hid/report/request/informationrequest.h"

#include <chrono>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Progress of a running measurement.
class Progress : public InformationRequest<Progress, REP_PROGRESS_IN>
{
public:
    static constexpr char const* INTERFACE = "Progress";

    struct ProgressResult
    {
        std::chrono::milliseconds measurementTimeRemaining{0};
        // Capped at 100 by decode.
        unsigned char measurementProgressPercent = 0;
    };

    using InformationRequest::InformationRequest;

    void addMeasurementTimeRemainingReceivedCallback(std::function<void(std::chrono::milliseconds)> callback)
    {
        m_remainingCallbacks.add(std::move(callback));
    }
    void addMeasurementProgressInPercentReceivedCallback(std::function<void(unsigned char)> callback)
    {
        m_percentCallbacks.add(std::move(callback));
    }
    static ProgressResult decode(hid_report_t const& report);

private:
    // Lets the base reach the private notify without making it public to other callers.
    friend InformationRequest;
    void notify(ProgressResult const& progress) const;

    CallbackList<std::chrono::milliseconds> m_remainingCallbacks;
    CallbackList<unsigned char> m_percentCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
