#include "hid/report/request/versions.h"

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

void Versions::request(OptionalCallback callback)
{
    protocolHandler().sendReport(makeReport(REP_VERSIONS_IN), {REP_VERSIONS_IN}, std::move(callback));
}

void Versions::addVersionsChangedCallback(std::function<void(VersionsResult const&)> callback)
{
    m_callbacks.push_back(std::move(callback));
}

Versions::VersionsResult Versions::decode(hid_report_t const& report)
{
    VersionsResult v;
    v.system = readU32(report, 2);
    v.stm = readU32(report, 6);
    v.stmDev = readU32(report, 10);
    v.esp = readU32(report, 14);
    v.espDev = readU32(report, 18);
    v.stmBoot = readU32(report, 22);
    return v;
}

RequestReport::ProcessingResult Versions::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result = start(*this, report, REP_VERSIONS_IN);
    if (result.state == NotHandled)
        return result;
    VersionsResult const versions = decode(report);
    result.value = versions;
    callAll(m_callbacks, versions);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
