#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// The reader's state: initialised, plate slot, error code, up time, measuring, boot done.
class Status : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "Status";

    struct StatusResult
    {
        bool initialized = false;
        slot_status occupied = SLOT_STATUS_UNKNOWN;
        unsigned char errorCode = 0;
        unsigned int upTime = 0;
        bool measuring = false;
        bool bootDone = false;
    };

    explicit Status(ProtocolHandler& handler)
        : RequestReport(handler, {REP_STATUS_IN})
    {
    }

    void request(OptionalCallback callback = std::nullopt, std::chrono::milliseconds delay = {});
    void addInitializedReceivedCallback(std::function<void(bool)> callback);
    void addOccupiedReceivedCallback(std::function<void(slot_status)> callback);
    void addErrorCodeReceivedCallback(std::function<void(unsigned char)> callback);
    void addUpTimeReceivedCallback(std::function<void(unsigned int)> callback);
    void addMeasuringReceivedCallback(std::function<void(bool)> callback);
    void addBootDoneReceivedCallback(std::function<void(bool)> callback);

    ProcessingResult processIncomingReply(hid_report_t const& report) override;
    // The text that describes a reader error code; reader models may name theirs.
    virtual std::string firmwareErrorId(unsigned char code) const;

    static StatusResult decode(hid_report_t const& report);

private:
    std::vector<std::function<void(bool)>> m_initializedCallbacks;
    std::vector<std::function<void(slot_status)>> m_occupiedCallbacks;
    std::vector<std::function<void(unsigned char)>> m_errorCodeCallbacks;
    std::vector<std::function<void(unsigned int)>> m_upTimeCallbacks;
    std::vector<std::function<void(bool)>> m_measuringCallbacks;
    std::vector<std::function<void(bool)>> m_bootDoneCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
