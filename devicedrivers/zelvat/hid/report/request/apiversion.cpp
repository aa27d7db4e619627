#include "hid/report/request/apiversion.h"

#include "hid/report/protocolhandler.h"
#include "logcategories.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void ApiVersion::request(OptionalCallback&& callback)
{
    protocolHandler().sendReport(makeReport(REP_API_VERSION_IN), {REP_API_VERSION_IN}, std::move(callback));
}

void ApiVersion::addVersionNumberChangedCallback(std::function<void(unsigned)>&& callback)
{
    m_versionChangedCallbacks.push_back(std::move(callback));
}

RequestReport::ProcessingResult ApiVersion::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    if (reportIdOf(report) != REP_API_VERSION_IN)
        return result;
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    unsigned const version = readU32(report, 2);
    auto const callbacks = m_versionChangedCallbacks;
    for (auto const& callback : callbacks)
        callback(version);
    result.value = version;
    qCInfo(LogCHidDevice).noquote() << QString::fromStdString(fmt::format("Device api version: {}", version));
    result.state = Finished;
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
