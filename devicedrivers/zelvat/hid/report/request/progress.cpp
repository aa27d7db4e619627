#include "hid/report/request/progress.h"

#include "hid/report/protocolhandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
template<typename... Args, typename... Values>
void callAll(std::vector<std::function<void(Args...)>> const& callbacks, Values const&... values)
{
    auto const copy = callbacks;
    for (auto const& callback : copy)
        callback(values...);
}

RequestReport::ProcessingResult start(RequestReport const& report, hid_report_t const& reply, uint16_t id)
{
    RequestReport::ProcessingResult result;
    if (reportIdOf(reply) != id)
        return result;
    result.replyId =
        report.awaitingReplyQueue().replyIdForRequestInfoId(reply, AwaitingReplyQueue::AckReceived);
    result.state = Report::Finished;
    return result;
}
} // namespace

void Progress::request(OptionalCallback callback)
{
    protocolHandler().sendReport(makeReport(REP_PROGRESS_IN), {REP_PROGRESS_IN}, std::move(callback));
}

void Progress::addMeasurementTimeRemainingReceivedCallback(
    std::function<void(std::chrono::milliseconds)> callback)
{
    m_remainingCallbacks.push_back(std::move(callback));
}

void Progress::addMeasurementProgressInPercentReceivedCallback(std::function<void(unsigned char)> callback)
{
    m_percentCallbacks.push_back(std::move(callback));
}

Progress::ProgressResult Progress::decode(hid_report_t const& report)
{
    ProgressResult progress;
    progress.measurementTimeRemaining = std::chrono::milliseconds(readU32(report, 2));
    progress.measurementProgressPercent = report.bytes[6];
    return progress;
}

RequestReport::ProcessingResult Progress::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result = start(*this, report, REP_PROGRESS_IN);
    if (result.state == NotHandled)
        return result;
    ProgressResult const progress = decode(report);
    callAll(m_remainingCallbacks, progress.measurementTimeRemaining);
    callAll(m_percentCallbacks, progress.measurementProgressPercent);
    result.value = progress;
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
