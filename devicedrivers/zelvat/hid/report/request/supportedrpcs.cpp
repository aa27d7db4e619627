/*
 * Enumerates the reader's remote procedures into a map from id to name through a listing request,
 * and executes one only when its id is in that map.
 */
#include "hid/report/request/supportedrpcs.h"

#include "hid/report/protocolhandler.h"
#include "logcategories.h"

#include <fmt/format.h>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void SupportedRpcs::sendRead(OptionalCallback callback)
{
    sendListingRequest(REP_RPC_ENDPOINTS_IN, m_enumerated, std::move(callback));
}

void SupportedRpcs::sendExecute(uint16_t id, OptionalCallback callback)
{
    // Until a listing has filled the map, every id is refused and nothing is sent.
    if (m_supportedRpcs.count(id) == 0) {
        qCWarning(LogCHidDevice).noquote() << QString::fromStdString(fmt::format(
            "Execution requested for the remote procedure {}, which the device does not list.", id));
        callIfValid(callback, InvalidRequest, {}, 0);
        return;
    }
    hid_report_t report = makeReport(REP_RPC_EXECUTE_OUT);
    writeU16(report, 2, id);
    protocolHandler().sendReport(report, {}, std::move(callback));
}

void SupportedRpcs::clearState()
{
    m_enumerated = false;
    m_supportedRpcs.clear();
    m_changedCallbacks.callAll(m_supportedRpcs);
}

RequestReport::ProcessingResult SupportedRpcs::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    if (reportIdOf(report) != REP_RPC_ENDPOINTS_IN)
        return result;
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    // Each reply adds or overwrites the entry for its id at offset 2, with its name read from
    // offset 6.
    m_supportedRpcs[readU16(report, 2)] = textAt(report, 6, 55);
    // The word at offset 4 is the expected entry count; until it is reached the reply only counts
    // as Acknowledged.
    if (!incReceivedMessagesAndCheckExpectation(result.replyId, readU16(report, 4))) {
        result.state = Acknowledged;
        return result;
    }
    result.state = Finished;
    result.value = m_supportedRpcs;
    m_changedCallbacks.callAll(m_supportedRpcs);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
