#pragma once

#include "hid/report/protocolhandler.h"
#include "hid/report/request/abortreport.h"
#include "hid/report/request/apiversion.h"
#include "hid/report/request/bulkdatalog.h"
#include "hid/report/request/supportedreports.h"
#include "hid/report/response/acknowledge.h"
#include "logthrottle.h"

#include <atomic>
#include <deque>
#include <list>
#include <mutex>
#include <unordered_map>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

class ProtocolHandlerPrivate
{
public:
    using Item = AwaitingReplyQueue::ReportQueueItem;
    using Clock = std::chrono::steady_clock;

    ProtocolHandlerPrivate(ProtocolHandler* q,
                           std::unique_ptr<ReportHandler<request::RequestReport>>&& requests,
                           std::unique_ptr<ReportHandler<response::ResponseReport>>&& responses);

    // Processing round steps.
    void runInternalActions();
    void processIncoming();
    void processIncomingReport(hid_report_t const& report);
    void handleProcessedReply(request::RequestReport::ProcessingResult const& result,
                              hid_report_t const& report);
    void processOutgoing();
    void checkTimeouts();

    bool maySendReport() const;
    void processOutgoingRequest(Item item);
    void addToExternalSendQueue(hid_report_t const& report, std::optional<unsigned> replyId);
    bool setRequesterInfo(Item& item);
    std::optional<uint16_t> freeRequestInfoId() const;
    std::optional<uint16_t> freeMessageId(uint16_t requestInfoId) const;
    bool isRequestInfoIdInUse(uint16_t id) const;
    void removeIfObsoleteFromRequestMapping(unsigned sendId);
    void decreaseQueueDepth();
    void requestQueueDepth();
    void setQueueDepth(std::optional<int> depth);
    bool isExternalReceiveQueueEmpty() const;
    bool isUnaskedReply(hid_report_t const& report) const;
    void callErrorCallback(int code, std::string const& text);
    void callBusy(bool busy);
    void notifySupportedReports(std::vector<uint16_t> const& reports);
    void queueInternalAction(std::function<void()> action);
    void requestProcessing();

    void clearState();
    // Without a boundary every request ends; with one only those whose send id
    // was taken before it.
    void abortCommunication(bool sendAbort, std::optional<unsigned> boundary = std::nullopt);
    void initializeWithApiVersion(std::function<void(int)> const& done);
    void finishInitialization(std::function<void(int)> const& done);
    // At the start of a connection: asks the reader to stop a measurement
    // begun for an earlier one.
    void stopEarlierMeasurements();
    bool isEarlierMeasurementPage(hid_report_t const& report) const;

    ProtocolHandler* q;
    std::unique_ptr<ReportHandler<request::RequestReport>> requestHandler;
    AwaitingReplyQueue awaitingReplyQueue;
    std::list<Item> normalQueue;
    std::vector<unsigned> prioritySendIds;
    std::list<Item> priorityQueue;
    std::list<std::pair<Clock::time_point, Item>> delayedQueue;
    std::list<Item> responseQueue;
    std::list<Item> bulkResponseQueue;
    mutable std::recursive_mutex engineLock;
    std::optional<int> queueDepth;
    bool queueDepthRequestInFlight = false;
    bool queueSuspended = false;
    std::unique_ptr<ReportHandler<response::ResponseReport>> responseHandler;
    std::shared_ptr<request::SupportedReports> supportedReports;
    std::shared_ptr<request::AbortReport> abortReport;
    std::shared_ptr<request::ApiVersion> apiVersion;
    std::shared_ptr<response::Acknowledge> responseAcknowledge;
    std::unique_ptr<request::BulkDataLog> bulkDataLog;
    std::vector<std::function<void(std::vector<uint16_t> const&)>> supportedReportsChangedCallbacks;
    unsigned supportedApiVersion = 1;
    unsigned deviceApiVersion = 1;
    bool initialized = false;
    std::function<void(int, std::string const&)> errorCallback;
    std::function<void(bool)> busyCallback;
    mutable std::mutex receiveLock;
    std::deque<hid_report_t> receiveQueue;
    std::function<void()> processingRequestedCallback;
    mutable std::recursive_mutex transportLock;
    std::deque<std::pair<hid_report_t, std::optional<unsigned>>> transportQueue;
    std::function<void()> sendQueueNewEntryCallback;
    std::function<void()> sendQueueRemoveEntryCallback;
    std::atomic<uint32_t> sendIdCounter{0};
    uint16_t requesterType = FLAG_REQUEST_DEVICE_PC;
    std::unordered_map<unsigned, uint16_t> requestIdMap;
    bool allowUninitializedCommunication = false;
    std::mutex internalActionsLock;
    std::deque<std::function<void()>> internalActions;
    // Abort requests of stopEarlierMeasurements() not yet answered: result
    // pages that come before their ACK belong to the earlier measurement.
    int earlierMeasurementAborts = 0;
    mutable LogThrottle logThrottle;
    // The trace of incoming reports, by report id: a reader that floods the
    // host leaves one line per id and second plus the count of the rest.
    LogThrottle trafficThrottle;
};

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
