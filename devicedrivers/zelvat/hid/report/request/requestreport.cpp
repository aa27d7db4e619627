/*
 * Implements the shared base of host-opened requests: it tracks whether the device supports every
 * report id a request needs and follows the engine's list changes to update that flag and tell
 * listeners. It also forwards timeout, acknowledgement and sending calls to the protocol handler,
 * with helpers for plain, listing and chunked bulk requests.
 */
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
    // No ids to check: m_supported keeps its default true and no change callback is registered.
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
    // Repeating the current value is ignored, so listeners hear only real changes.
    if (supported == m_supported)
        return;
    m_supported = supported;
    // Iterates a copy so a callback that adds another callback cannot invalidate the loop;
    // callbacks added meanwhile first hear the next change.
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
    // Whole seconds become milliseconds for the handler, so 3 s is passed as 3000 ms.
    protocolHandler().setAckTimeout(id, std::chrono::milliseconds(timeout.count() * 1000));
}

void RequestReport::setDataTimeout(report_id id, std::chrono::seconds const& timeout)
{
    protocolHandler().setDataTimeout(id, std::chrono::milliseconds(timeout.count() * 1000));
}

void RequestReport::sendPlainRequest(report_id id, OptionalCallback&& callback,
                                     std::chrono::milliseconds delay)
{
    protocolHandler().sendReport(makeReport(id), {id}, std::move(callback), delay);
}

void RequestReport::sendListingRequest(report_id id, bool& listed, OptionalCallback callback)
{
    // The callback writes `listed` by reference, so that flag must outlive the exchange; it turns
    // true only on Ok, while every code still reaches the caller's callback.
    protocolHandler().sendReport(
        makeReport(id), {id}, [&listed, callback](ReturnCode code, std::any const& value, unsigned sendId) {
            if (code == Ok)
                listed = true;
            callIfValid(callback, code, value, sendId);
        });
}

void RequestReport::sendBulkData(unsigned sendId, unsigned char const* data, std::size_t size,
                                 uint32_t startOffset, uint32_t totalLength, OptionalCallback const& callback)
{
    for (std::size_t o = 0; o < size; o += BulkChunkBytes) {
        // With 120 bytes and 52-byte chunks the loop sends 52, 52 and 16 bytes at offsets
        // startOffset, startOffset+52 and startOffset+104.
        std::size_t const chunk = std::min<std::size_t>(BulkChunkBytes, size - o);
        hid_report_t report = makeReport(REP_BULK_DATA_INOUT);
        writeU32(report, 2, static_cast<uint32_t>(startOffset + o));
        writeU32(report, 6, totalLength);
        std::copy_n(data + o, chunk, report.bytes + 10);
        // Only the last chunk carries the callback; when size is zero the loop never runs and the
        // callback is never called.
        bool const last = o + chunk >= size;
        protocolHandler().sendReport(sendId, report, {}, last ? callback : std::nullopt);
    }
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
