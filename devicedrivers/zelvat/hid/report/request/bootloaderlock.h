#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Locks the reader's bootloader; only the ACK answers.
class BootloaderLock : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "BootloaderLock";

    explicit BootloaderLock(ProtocolHandler& handler)
        : RequestReport(handler, {REP_BOOTLOADER_FIRMWARE_LOCK_OUT})
    {
    }

    void lock(OptionalCallback callback = std::nullopt);
    ProcessingResult processIncomingReply(hid_report_t const&) override { return {}; }
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
