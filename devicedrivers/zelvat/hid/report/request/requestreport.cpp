#include "hid/report/request/requestreport.h"

#include "hid/report/protocolhandler.h"

#include <algorithm>
#include <memory>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

RequestReport::RequestReport(ProtocolHandler& handler, std::vector<uint16_t> const& reportIds)
    : Report(handler)
{
    if (reportIds.empty())
        return;
    auto const allSupported = [&handler, reportIds]() {
        return std::all_of(reportIds.begin(), reportIds.end(),
                           [&handler](uint16_t id) { return handler.reportSupported(id); });
    };
    m_supported = allSupported();
    // The engine outlives a report it never stored (a second registration of
    // the same interface), so the callback must notice that the report is gone.
    std::weak_ptr<bool> const alive = m_alive;
    handler.addSupportedReportsChangedCallback([this, alive, allSupported](std::vector<uint16_t> const&) {
        if (alive.lock())
            setSupported(allSupported());
    });
}

void RequestReport::setSupported(bool supported)
{
    if (supported == m_supported)
        return;
    m_supported = supported;
    auto const callbacks = m_supportedChangedCallbacks;
    for (auto const& callback : callbacks)
        callback(supported);
}

void RequestReport::addSupportedChangedCallback(std::function<void(bool)>&& callback)
{
    m_supportedChangedCallbacks.push_back(std::move(callback));
}

AwaitingReplyQueue& RequestReport::awaitingReplyQueue() const
{
    return protocolHandler().awaitingReplyQueue();
}

void RequestReport::acknowledgeReply(int replyId)
{
    protocolHandler().acknowledgeReply(replyId);
}

bool RequestReport::incReceivedMessagesAndCheckExpectation(std::optional<int> replyId, uint16_t expected)
{
    return protocolHandler().incReceivedMessagesAndCheckExpectation(replyId, expected);
}

void RequestReport::setAckTimeout(report_id id, std::chrono::seconds const& timeout)
{
    protocolHandler().setAckTimeout(id, std::chrono::milliseconds(timeout.count() * 1000));
}

void RequestReport::setDataTimeout(report_id id, std::chrono::seconds const& timeout)
{
    protocolHandler().setDataTimeout(id, std::chrono::milliseconds(timeout.count() * 1000));
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
