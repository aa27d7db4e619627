#include "hid/report/request/progress.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

Progress::ProgressResult Progress::decode(hid_report_t const& report)
{
    ProgressResult progress;
    progress.measurementTimeRemaining = std::chrono::milliseconds(readU32(report, 2));
    progress.measurementProgressPercent = report.bytes[6];
    return progress;
}

void Progress::notify(ProgressResult const& progress) const
{
    m_remainingCallbacks.callAll(progress.measurementTimeRemaining);
    m_percentCallbacks.callAll(progress.measurementProgressPercent);
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
