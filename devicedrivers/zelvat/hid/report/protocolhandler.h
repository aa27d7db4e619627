#pragma once

#include "hid/report/awaitingreplyqueue.h"
#include "hid/report/reporthandler.h"
#include "hid/report/request/requestreport.h"
#include "hid/report/response/responsereport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LogThrottle;

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

namespace request {
class BulkDataLog;
}

class ProtocolHandlerPrivate;

// The request/ACK/reply engine of one device connection. Request reports hand
// it requests; it queues them by priority, stamps the request-information word,
// paces them against the device's queue depth, waits for ACK and data, re-sends
// after time-outs and finally calls the result callback. Received reports are
// offered to the registered report objects; what nobody claims is NACKed.
//
// The owner feeds received reports in (addToRecieveQueue), takes reports for the
// wire out (takeFromSendQueue) and runs processReports() whenever the
// processing-requested callback fires or nextReportTimeout() has passed. All
// result callbacks run inside processReports() on the owner's thread.
class ProtocolHandler
{
public:
    using RequesterType = uint16_t;
    using SupportedApiVersion = unsigned;
    using Milliseconds = std::chrono::milliseconds;

    static constexpr int MaximumRetries = 5;
    // Received reports handled in one round; the rest waits for the next round,
    // so that a reader that never stops sending cannot hold the thread.
    static constexpr int MaximumReportsPerRound = 64;
    // Answers to the reader's own reports that wait for a credit. Each holds the
    // request id of the report it answers, so a reader that opens reports
    // faster than credits come would otherwise take every request id the host
    // has, and no request, not even the one that asks for credits, could go out.
    static constexpr int MaximumWaitingResponses = 64;

    ProtocolHandler(std::unique_ptr<ReportHandler<request::RequestReport>>&& requests,
                    std::unique_ptr<ReportHandler<response::ResponseReport>>&& responses,
                    RequesterType requesterType, SupportedApiVersion supportedApiVersion,
                    bool allowUninitializedCommunication);
    ~ProtocolHandler();
    ProtocolHandler(ProtocolHandler const&) = delete;
    ProtocolHandler& operator=(ProtocolHandler const&) = delete;

    // Sending; nothing reaches the wire before the next processing round.
    unsigned sendReport(hid_report_t const& report, std::vector<uint16_t> const& expectedReplyIds,
                        Report::OptionalCallback callback = {}, Milliseconds delay = Milliseconds(0));
    void sendReport(unsigned sendId, hid_report_t const& report,
                    std::vector<uint16_t> const& expectedReplyIds, Report::OptionalCallback callback = {},
                    Milliseconds delay = Milliseconds(0));
    unsigned sendPriorityReport(hid_report_t const& report, std::vector<uint16_t> const& expectedReplyIds,
                                Report::OptionalCallback callback = {}, bool atFront = false,
                                bool dropOnTimeout = false);
    void sendPriorityReport(unsigned sendId, hid_report_t const& report,
                            std::vector<uint16_t> const& expectedReplyIds,
                            Report::OptionalCallback callback = {}, bool atFront = false,
                            bool dropOnTimeout = false);
    void sendResponse(hid_report_t const& report);
    // Forgets the request; its callback is never called and the device is not told.
    void abortReport(unsigned sendId);
    // Forgets the priority requests with this report id that wait to be sent, as
    // abortReport() does; for a request that a newer one of the same id supersedes.
    void dropQueuedPriorityReports(uint16_t reportId);

    // Transport side.
    void addToRecieveQueue(hid_report_t report);
    bool sendQueueEmpty() const;
    // The caller checks sendQueueEmpty() first.
    hid_report_t takeFromSendQueue();
    void processReports();
    void checkForTimeouts();
    std::optional<Milliseconds> nextReportTimeout() const;

    // Control and state.
    void initialize(std::optional<std::function<void(int)>> done = std::nullopt);
    void clearState(std::optional<std::function<void()>> done = std::nullopt);
    // Ends the requests sent up to this call; it runs in the next processing round
    // and leaves the requests sent after the call untouched, so that an abort asked
    // for by one readout never fails the first requests of the next one.
    void abortCommunication(bool sendAbort, std::optional<std::function<void()>> done = std::nullopt);
    void restartQueue();
    void setQueueSuspended(bool suspended);
    void setAckTimeout(report_id id, Milliseconds timeout);
    void setDataTimeout(report_id id, Milliseconds timeout);
    void acknowledgeReply(int replyId);
    bool incReceivedMessagesAndCheckExpectation(std::optional<int> replyId, uint16_t expected);
    void updateReplyQueueReport(int replyId, hid_report_t report);

    AwaitingReplyQueue& awaitingReplyQueue() const;
    ReportHandler<request::RequestReport>& requestHandler() const;
    ReportHandler<response::ResponseReport>& responseHandler() const;
    request::BulkDataLog& bulkDataLog() const;
    // Warnings a misbehaving reader can repeat at will go through here.
    LogThrottle& logThrottle() const;

    bool reportSupported(uint16_t reportId) const;
    unsigned deviceApiVersion() const;
    bool allowUninitializedCommunication() const;
    bool initialized() const;
    std::optional<int> queueDepth() const;

    void addSupportedReportsChangedCallback(std::function<void(std::vector<uint16_t> const&)> callback);
    void registerErrorCallback(std::function<void(int, std::string const&)> callback);
    void registerBusyCallback(std::function<void(bool)> callback);
    void registerProcessingRequestedCallback(std::function<void()> callback);
    void registerSendQueueNewEntryCallback(std::function<void()> callback);
    void registerSendQueueRemoveEntryCallback(std::function<void()> callback);
    void setError(int code, std::string const& text);

private:
    friend class ProtocolHandlerPrivate;
    std::unique_ptr<ProtocolHandlerPrivate> d;
};

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
