#include "hid/report/request/abortreport.h"

#include "hid/report/protocolhandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void AbortReport::abort(uint16_t reportId, OptionalCallback&& callback)
{
    hid_report_t report = makeReport(REP_ABORT_REPORT_OUT);
    writeU16(report, 2, reportId);
    protocolHandler().sendReport(report, {}, std::move(callback));
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
