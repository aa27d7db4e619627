#include "hid/report/request/progress.h"

#include <algorithm>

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
    // A percentage past 100 from the reader is taken as done, not passed on.
    progress.measurementProgressPercent = std::min<unsigned char>(report.bytes[6], 100);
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
