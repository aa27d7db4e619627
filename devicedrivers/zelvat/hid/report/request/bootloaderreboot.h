#pragma once

#include "hid/report/request/requestreport.h"

#include <functional>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Reboots the reader into or out of its bootloader and lets the connection find
// it again afterwards.
class BootloaderReboot : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "BootloaderReboot";

    enum ReconnectResult
    {
        Reconnected = 0,
        SeveralReaders = 1,
        NoReaderFound = 2,
        ReopenFailed = 3,
        RebootFailed = 4,
    };
    using ReconnectDone = std::function<void(ReconnectResult)>;

    explicit BootloaderReboot(ProtocolHandler& handler)
        : RequestReport(handler, {REP_BOOTLOADER_REBOOT_OUT})
    {
    }

    // Ok when the reader is back, open and initialised; ReconnectFailed with the
    // ReconnectResult as value when the reconnect failed; the reader's refusal
    // (or a time-out) with RebootFailed as value, and then no reconnect runs.
    void reboot(OptionalCallback callback = std::nullopt);
    void registerPrepareReconnectCallback(std::function<void()>&& callback);
    void registerAbortReconnectCallback(std::function<void()>&& callback);
    void registerTriggerReconnectCallback(std::function<void(ReconnectDone&&)>&& callback);
    void setNoAckWorkaround(bool enabled);

    ProcessingResult processIncomingReply(hid_report_t const&) override { return {}; }

private:
    ReconnectDone resultFunction(OptionalCallback callback, unsigned sendId) const;

    std::function<void()> m_prepareReconnect;
    std::function<void()> m_abortReconnect;
    std::function<void(ReconnectDone&&)> m_triggerReconnect;
    bool m_noAckWorkaround = false;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
