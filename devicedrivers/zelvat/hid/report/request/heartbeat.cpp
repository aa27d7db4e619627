#include "hid/report/request/heartbeat.h"

#include "hid/report/protocolhandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void Heartbeat::trigger(bool enabled, OptionalCallback callback)
{
    hid_report_t report = makeReport(REP_HEARTBEAT_IN);
    report.bytes[2] = enabled ? 1 : 0;
    protocolHandler().sendReport(report, {}, std::move(callback));
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
