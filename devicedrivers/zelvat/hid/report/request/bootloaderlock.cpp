#include "hid/report/request/bootloaderlock.h"

#include "hid/report/protocolhandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void BootloaderLock::lock(OptionalCallback callback)
{
    protocolHandler().sendReport(makeReport(REP_BOOTLOADER_FIRMWARE_LOCK_OUT), {}, std::move(callback));
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
