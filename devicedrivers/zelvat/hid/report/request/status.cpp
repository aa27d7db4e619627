/*
 * Decodes the reader's status report, turns its error code into the device error and then passes
 * each field to its own listeners.
 */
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

std::string Status::firmwareErrorId(unsigned char code) const
{
    // Code 0x1F gives errorCode=0x1f.
    return fmt::format("errorCode=0x{:x}", static_cast<unsigned>(code));
}

Status::StatusResult Status::decode(hid_report_t const& report)
{
    StatusResult status;
    status.initialized = report.bytes[2] != 0;
    status.occupied = static_cast<slot_status>(report.bytes[3]);
    status.errorCode = report.bytes[4];
    // Up time is a 32-bit value at bytes 5 to 8, so measuring follows at byte 9.
    status.upTime = readU32(report, 5);
    status.measuring = report.bytes[9] != 0;
    status.bootDone = report.bytes[10] != 0;
    return status;
}

void Status::notify(StatusResult const& status)
{
    // Every status report sets the error anew, and a zero code clears a previous one. This happens
    // before the callbacks, so listeners see the updated device error.
    if (status.errorCode != 0)
        protocolHandler().setError(device_error::VendorSpecific, firmwareErrorId(status.errorCode));
    else
        protocolHandler().setError(device_error::None, "");
    m_initializedCallbacks.callAll(status.initialized);
    m_occupiedCallbacks.callAll(status.occupied);
    m_errorCodeCallbacks.callAll(status.errorCode);
    m_upTimeCallbacks.callAll(status.upTime);
    m_measuringCallbacks.callAll(status.measuring);
    m_bootDoneCallbacks.callAll(status.bootDone);
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
