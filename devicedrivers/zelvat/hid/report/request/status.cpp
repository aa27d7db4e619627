#include "hid/report/request/status.h"

#include "hid/report/deviceerrors.h"
#include "hid/report/protocolhandler.h"

#include <fmt/format.h>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
template<typename T, typename V>
void callAll(std::vector<std::function<void(T)>> const& callbacks, V value)
{
    auto const copy = callbacks;
    for (auto const& callback : copy)
        callback(value);
}
} // namespace

void Status::request(OptionalCallback callback, std::chrono::milliseconds delay)
{
    protocolHandler().sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, std::move(callback), delay);
}

void Status::addInitializedReceivedCallback(std::function<void(bool)> callback)
{
    m_initializedCallbacks.push_back(std::move(callback));
}

void Status::addOccupiedReceivedCallback(std::function<void(slot_status)> callback)
{
    m_occupiedCallbacks.push_back(std::move(callback));
}

void Status::addErrorCodeReceivedCallback(std::function<void(unsigned char)> callback)
{
    m_errorCodeCallbacks.push_back(std::move(callback));
}

void Status::addUpTimeReceivedCallback(std::function<void(unsigned int)> callback)
{
    m_upTimeCallbacks.push_back(std::move(callback));
}

void Status::addMeasuringReceivedCallback(std::function<void(bool)> callback)
{
    m_measuringCallbacks.push_back(std::move(callback));
}

void Status::addBootDoneReceivedCallback(std::function<void(bool)> callback)
{
    m_bootDoneCallbacks.push_back(std::move(callback));
}

std::string Status::firmwareErrorId(unsigned char code) const
{
    return fmt::format("errorCode=0x{:x}", static_cast<unsigned>(code));
}

Status::StatusResult Status::decode(hid_report_t const& report)
{
    StatusResult status;
    status.initialized = report.bytes[2] != 0;
    status.occupied = static_cast<slot_status>(report.bytes[3]);
    status.errorCode = report.bytes[4];
    status.upTime = readU32(report, 5);
    status.measuring = report.bytes[9] != 0;
    status.bootDone = report.bytes[10] != 0;
    return status;
}

RequestReport::ProcessingResult Status::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    if (reportIdOf(report) != REP_STATUS_IN)
        return result;
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    StatusResult const status = decode(report);
    if (status.errorCode != 0)
        protocolHandler().setError(device_error::VendorSpecific, firmwareErrorId(status.errorCode));
    else
        protocolHandler().setError(device_error::None, "");
    callAll(m_initializedCallbacks, status.initialized);
    callAll(m_occupiedCallbacks, status.occupied);
    callAll(m_errorCodeCallbacks, status.errorCode);
    callAll(m_upTimeCallbacks, status.upTime);
    callAll(m_measuringCallbacks, status.measuring);
    callAll(m_bootDoneCallbacks, status.bootDone);
    result.value = status;
    result.state = Finished;
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
