/*
 * Turns an ACK from the reader into a processing result for the request it answers, matching it
 * against the queue of requests still awaiting replies. A report with another id gets the default
 * result back untouched. An ACK is Finished unless it accepts a request that still awaits a
 * further reply, which leaves it Acknowledged. Refusals are logged through the connection's log
 * throttle.
 */
#include "hid/report/request/acknowledge.h"

#include "hid/hidstrings.h"
#include "hid/report/protocolhandler.h"
#include "logcategories.h"
#include "logthrottle.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
// A reader that refuses the same request again and again is logged once per
// window with a count, not once per refusal.
void logFailure(LogThrottle& throttle, hid_report_t const& ack)
{
    // The throttle key is built from the report id and the return code, so each pair is counted on
    // its own. The lambda supplies the full text with the report's name and the reader's reason
    // from byte 6 on.
    throttle.log(QtCriticalMsg, fmt::format("Report {:#06x} failure {}", readU16(ack, 2), readU16(ack, 4)),
                 [&ack]() {
                     return fmt::format("Report {} failed with return code {} ({}).",
                                        enumToString(static_cast<report_id>(readU16(ack, 2))),
                                        readU16(ack, 4), escapeControlCharacters(textAt(ack, 6, 56)));
                 });
}
} // namespace

RequestReport::ProcessingResult Acknowledge::processIncomingReply(hid_report_t const& ack)
{
    ProcessingResult result;
    // Anything but an ACK is left for the other report objects.
    if (reportIdOf(ack) != REP_ACK_INOUT)
        return result;
    result.state = Finished;
    AwaitingReplyQueue& queue = awaitingReplyQueue();
    // An ACK with nothing pending is still Finished, but carries no reply id.
    if (queue.empty()) {
        protocolHandler().logThrottle().warning(
            "Unexpected ACK", []() { return std::string("Got an ACK but wasn't expecting any. Weird..."); });
        return result;
    }
    uint16_t const code = readU16(ack, 4);
    std::optional<int> const replyId = queue.replyIdForRequestInfo(ack);
    if (!replyId) {
        protocolHandler().logThrottle().warning("Unmatched ACK", [&ack]() {
            return fmt::format("Got an ACK but wasn't expecting one {}", reportToString(ack));
        });
        if (code != ACK_CODE_OK)
            logFailure(protocolHandler().logThrottle(), ack);
        return result;
    }
    result.replyId = replyId;
    // A repeated ACK is only logged; it is still applied below.
    if (code == ACK_CODE_OK && queue.isReplyAcknowledged(*replyId))
        protocolHandler().logThrottle().warning("Repeated ACK", [&ack]() {
            return fmt::format("Weird we acknowlegde a request we already acknowledged. {}",
                               reportToString(ack));
        });
    acknowledgeReply(*replyId);
    // Codes 0 to 4 become the ReturnCode of the same number; 5 and above become Failed, so a 7
    // gives Failed and not Timeout.
    result.returnCode = code < 5 ? static_cast<ReturnCode>(code) : Failed;
    if (code != ACK_CODE_OK) {
        logFailure(protocolHandler().logThrottle(), ack);
        // The reader's reason, when it gave one, goes to whoever waits for the request.
        if (std::string reason = escapeControlCharacters(textAt(ack, 6, 56)); !reason.empty())
            result.value = std::move(reason);
        return result;
    }
    // A request that expects nothing beyond this ACK ends here; otherwise it stays Acknowledged
    // and its reply is still awaited.
    result.state = queue.isAcknowledgmentOnly(*replyId) ? Finished : Acknowledged;
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
