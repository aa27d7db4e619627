/*
 * Collects the report ids the device understands from one or more capability pages, merging them
 * into one list without duplicates and telling listeners once the last page has arrived or the
 * state is cleared.
 */
#include "hid/report/request/supportedreports.h"

#include "hid/hidstrings.h"
#include "hid/report/protocolhandler.h"
#include "logcategories.h"

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void SupportedReports::send(OptionalCallback&& callback)
{
    // Resets the page count for the new request; ids already listed stay in the list.
    m_pagesReceived = 0;
    sendPlainRequest(REP_SUPPORTED_REPORTS_IN, std::move(callback));
}

bool SupportedReports::reportSupported(uint16_t reportId) const
{
    return std::find(m_supportedReports.begin(), m_supportedReports.end(), reportId) !=
           m_supportedReports.end();
}

void SupportedReports::clearState()
{
    m_supportedReports.clear();
    m_pagesReceived = 0;
    // Listeners are told of the empty list too.
    m_changedCallbacks.callAll(m_supportedReports);
}

RequestReport::ProcessingResult SupportedReports::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    // Other report ids leave the default NotHandled result.
    if (reportIdOf(report) != REP_SUPPORTED_REPORTS_IN)
        return result;
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    if (!result.replyId) {
        // A page before the request's ACK, or for no request: the list stays as it is.
        result.state = Finished;
        return result;
    }
    unsigned const page = report.bytes[2];
    unsigned const pages = report.bytes[3];
    // The count spans the whole request, so the 33rd page fails it and empties the list.
    if (++m_pagesReceived > MaximumPages) {
        qCWarning(LogCHidDevice).noquote() << QString::fromStdString(
            fmt::format("The device sent more than {} capability pages; its list is refused.", MaximumPages));
        m_supportedReports.clear();
        m_pagesReceived = 0;
        result.state = Finished;
        result.returnCode = Failed;
        return result;
    }
    qCDebug(LogCHidDevice).noquote() << QString::fromStdString(
        fmt::format("Device capability report (page {} of {})", page + 1, pages));
    // Offsets 4 to 60 in steps of two hold 29 ids; zero fills unused slots and ids already listed
    // are skipped.
    for (int offset = 4; offset <= 60; offset += 2) {
        uint16_t const id = readU16(report, offset);
        if (id == 0 || reportSupported(id))
            continue;
        m_supportedReports.push_back(id);
        qCDebug(LogCHidDevice).noquote()
            << QString::fromStdString(fmt::format("\t{}", enumToString(static_cast<report_id>(id))));
    }
    // With page 0 of 3 the reply is Acknowledged and more pages are awaited; page 2 of 3, or a
    // page count of 0, finishes the list.
    if (page + 1 < pages) {
        result.state = Acknowledged;
        return result;
    }
    result.state = Finished;
    result.value = m_supportedReports;
    m_changedCallbacks.callAll(m_supportedReports);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
