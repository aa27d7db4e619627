#pragma once

#include "hid/report/request/informationrequest.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// The reader's state: initialised, plate slot, error code, up time, measuring, boot done.
class Status : public InformationRequest<Status, REP_STATUS_IN>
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

    using InformationRequest::InformationRequest;

    void addInitializedReceivedCallback(std::function<void(bool)> callback)
    {
        m_initializedCallbacks.add(std::move(callback));
    }
    void addOccupiedReceivedCallback(std::function<void(slot_status)> callback)
    {
        m_occupiedCallbacks.add(std::move(callback));
    }
    void addErrorCodeReceivedCallback(std::function<void(unsigned char)> callback)
    {
        m_errorCodeCallbacks.add(std::move(callback));
    }
    void addUpTimeReceivedCallback(std::function<void(unsigned int)> callback)
    {
        m_upTimeCallbacks.add(std::move(callback));
    }
    void addMeasuringReceivedCallback(std::function<void(bool)> callback)
    {
        m_measuringCallbacks.add(std::move(callback));
    }
    void addBootDoneReceivedCallback(std::function<void(bool)> callback)
    {
        m_bootDoneCallbacks.add(std::move(callback));
    }

    // The text that describes a reader error code; reader models may name theirs.
    virtual std::string firmwareErrorId(unsigned char code) const;

    static StatusResult decode(hid_report_t const& report);

private:
    friend InformationRequest;
    // Sets the device error from the reported code, then tells the listeners.
    void notify(StatusResult const& status);

    CallbackList<bool> m_initializedCallbacks;
    CallbackList<slot_status> m_occupiedCallbacks;
    CallbackList<unsigned char> m_errorCodeCallbacks;
    CallbackList<unsigned int> m_upTimeCallbacks;
    CallbackList<bool> m_measuringCallbacks;
    CallbackList<bool> m_bootDoneCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
