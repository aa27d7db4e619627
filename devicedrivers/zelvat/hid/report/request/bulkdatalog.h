#pragma once

#include "hid/report/request/callbacklist.h"
#include "hid/report/request/devicelogthrottle.h"
#include "hid/report/request/requestreport.h"

#include <string>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Assembles the log messages the reader sends on its own as bulk reports and
// writes each complete one to the device-log category. Owned by the engine,
// which offers it every reply no registered report claimed.
class BulkDataLog : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "BulkDataLog";
    // A message longer than this is cut; the reader never needs more.
    static constexpr uint32_t MaximumMessageLength = 64 * 1024;

    explicit BulkDataLog(ProtocolHandler& handler);

    void addLogReceivedCallback(void* owner, std::function<void(std::string const&)> callback);
    void removeLogReceivedCallback(void* owner);

    ProcessingResult processIncomingReply(hid_report_t const& report) override;
    void clearState() override;

private:
    void finishMessage();

    // The reader's own messages: every distinct one at an ordinary rate, a
    // chatty reader summarised per second.
    DeviceLogThrottle m_messageThrottle;
    std::vector<char> m_buffer;
    uint32_t m_total = 0;
    uint32_t m_received = 0;
    OwnedCallbackList<std::string const&> m_logReceivedCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
