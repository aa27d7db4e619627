/*
 * Runs the host side of the report protocol. Public send calls put items on the normal, delayed,
 * priority or response queues under engineLock and then call requestProcessing. processReports
 * runs the private steps runInternalActions, processIncoming, processOutgoing and checkTimeouts in
 * that order. The transport takes reports through takeFromSendQueue, which starts an awaited
 * request's ACK deadline at the moment it is handed over, and nextReportTimeout tells the caller
 * when to run again. initialize clears state, asks for the supported reports, then for the API
 * version when the device offers it, and only then marks the handler initialized. Separate locks
 * guard the send queues, the transport queue, the received reports and the internal actions.
 */
#include "hid/report/protocolhandler.h"

#include "hid/hidstrings.h"
#include "hid/report/deviceerrors.h"
#include "hid/report/protocolhandler_p.h"
#include "hid/report/request/acknowledge.h"
#include "logcategories.h"

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

ProtocolHandlerPrivate::ProtocolHandlerPrivate(
    ProtocolHandler* q, std::unique_ptr<ReportHandler<request::RequestReport>>&& requests,
    std::unique_ptr<ReportHandler<response::ResponseReport>>&& responses)
    : q(q)
    , requestHandler(std::move(requests))
    , responseHandler(std::move(responses))
    , bulkDataLog(std::make_unique<request::BulkDataLog>(*q))
    , logThrottle(LogCHidDevice())
    , trafficThrottle(LogCHidDevice(), std::chrono::seconds(1))
{
    // Missing handlers are replaced by empty ones, so `*requestHandler` and `*responseHandler` can
    // always be dereferenced.
    if (!requestHandler)
        requestHandler = std::make_unique<ReportHandler<request::RequestReport>>();
    if (!responseHandler)
        responseHandler = std::make_unique<ReportHandler<response::ResponseReport>>();
    requestHandler->callWhenAvailable<request::SupportedReports>([this](request::SupportedReports& reports) {
        reports.addSupportedReportsChangedCallback([this](std::vector<uint16_t> const& list) {
            // Changes are forwarded only once initialized; finishInitialization passes the full
            // list itself.
            if (initialized)
                notifySupportedReports(list);
        });
    });
}

ProtocolHandler::ProtocolHandler(std::unique_ptr<ReportHandler<request::RequestReport>>&& requests,
                                 std::unique_ptr<ReportHandler<response::ResponseReport>>&& responses,
                                 RequesterType requesterType, SupportedApiVersion supportedApiVersion,
                                 bool allowUninitializedCommunication)
    : d(std::make_unique<ProtocolHandlerPrivate>(this, std::move(requests), std::move(responses)))
{
    d->supportedApiVersion = supportedApiVersion;
    d->requesterType = requesterType;
    d->allowUninitializedCommunication = allowUninitializedCommunication;
    // The settings are stored first. The returned report objects are kept for initialize,
    // stopEarlierMeasurements and abortReport.
    d->requestHandler->registerReport<request::Acknowledge>(*this);
    d->supportedReports = d->requestHandler->registerReport<request::SupportedReports>(*this);
    d->apiVersion = d->requestHandler->registerReport<request::ApiVersion>(*this);
    d->abortReport = d->requestHandler->registerReport<request::AbortReport>(*this);
    d->responseAcknowledge = d->responseHandler->registerReport<response::Acknowledge>(*this);
}

ProtocolHandler::~ProtocolHandler() = default;

unsigned ProtocolHandler::sendReport(hid_report_t const& report,
                                     std::vector<uint16_t> const& expectedReplyIds,
                                     Report::OptionalCallback callback, Milliseconds delay)
{
    // An atomic counter, so send ids from different threads never collide. The returned id is the
    // one abortReport takes.
    unsigned const sendId = d->sendIdCounter.fetch_add(1);
    sendReport(sendId, report, expectedReplyIds, std::move(callback), delay);
    return sendId;
}

void ProtocolHandler::sendReport(unsigned sendId, hid_report_t const& report,
                                 std::vector<uint16_t> const& expectedReplyIds,
                                 Report::OptionalCallback callback, Milliseconds delay)
{
    {
        std::lock_guard<std::recursive_mutex> guard(d->engineLock);
        ProtocolHandlerPrivate::Item item;
        item.report = report;
        item.requestId = sendId;
        item.expectedReplyIds = expectedReplyIds;
        item.callback = std::move(callback);
        // A zero delay goes straight to the normal queue. Otherwise the item waits in the delayed
        // queue with an absolute due time.
        if (delay.count() == 0)
            d->normalQueue.push_back(std::move(item));
        else
            d->delayedQueue.emplace_back(ProtocolHandlerPrivate::Clock::now() + delay, std::move(item));
    }
    // Called after engineLock is released.
    d->requestProcessing();
}

unsigned ProtocolHandler::sendPriorityReport(hid_report_t const& report,
                                             std::vector<uint16_t> const& expectedReplyIds,
                                             Report::OptionalCallback callback, bool atFront,
                                             bool dropOnTimeout)
{
    unsigned const sendId = d->sendIdCounter.fetch_add(1);
    sendPriorityReport(sendId, report, expectedReplyIds, std::move(callback), atFront, dropOnTimeout);
    return sendId;
}

void ProtocolHandler::sendPriorityReport(unsigned sendId, hid_report_t const& report,
                                         std::vector<uint16_t> const& expectedReplyIds,
                                         Report::OptionalCallback callback, bool atFront, bool dropOnTimeout)
{
    {
        std::lock_guard<std::recursive_mutex> guard(d->engineLock);
        // The send id is also recorded in prioritySendIds. dropQueuedPriorityReports removes it
        // from there.
        d->prioritySendIds.push_back(sendId);
        ProtocolHandlerPrivate::Item item;
        item.report = report;
        item.requestId = sendId;
        item.expectedReplyIds = expectedReplyIds;
        item.callback = std::move(callback);
        item.dropOnTimeout = dropOnTimeout;
        // atFront puts the item ahead of the other priority items that are still queued.
        if (atFront)
            d->priorityQueue.push_front(std::move(item));
        else
            d->priorityQueue.push_back(std::move(item));
    }
    d->requestProcessing();
}

void ProtocolHandler::sendResponse(hid_report_t const& report)
{
    {
        std::lock_guard<std::recursive_mutex> guard(d->engineLock);
        // Bulk-data answers have their own queue, so bulk answers and all other answers are each
        // capped at MaximumWaitingResponses on their own.
        auto& queue = reportIdOf(report) == REP_BULK_DATA_INOUT ? d->bulkResponseQueue : d->responseQueue;
        if (queue.size() >= std::size_t(MaximumWaitingResponses)) {
            d->logThrottle.warning("Too many answers wait", [&report]() {
                return fmt::format("Too many answers to the device wait to be sent; dropping {}",
                                   reportToString(report));
            });
            // A dropped answer leaves the queues unchanged, and processing is not requested.
            return;
        }
        ProtocolHandlerPrivate::Item item;
        item.report = report;
        queue.push_back(std::move(item));
    }
    d->requestProcessing();
}

void ProtocolHandler::abortReport(unsigned sendId)
{
    std::lock_guard<std::recursive_mutex> guard(d->engineLock);
    // Looks in the normal queue and the awaiting-reply queue, then clears the request mapping for
    // the id.
    d->normalQueue.remove_if(
        [sendId](ProtocolHandlerPrivate::Item const& item) { return item.requestId == sendId; });
    d->awaitingReplyQueue.remove(sendId);
    d->removeIfObsoleteFromRequestMapping(sendId);
}

void ProtocolHandler::dropQueuedPriorityReports(uint16_t reportId)
{
    std::lock_guard<std::recursive_mutex> guard(d->engineLock);
    std::vector<unsigned> dropped;
    // Only items still waiting in the priority queue are dropped; requests already sent stay in
    // the awaiting-reply queue.
    d->priorityQueue.remove_if([reportId, &dropped](ProtocolHandlerPrivate::Item const& item) {
        if (reportIdOf(item.report) != reportId)
            return false;
        dropped.push_back(item.requestId);
        return true;
    });
    for (unsigned const sendId : dropped) {
        d->prioritySendIds.erase(std::remove(d->prioritySendIds.begin(), d->prioritySendIds.end(), sendId),
                                 d->prioritySendIds.end());
        d->removeIfObsoleteFromRequestMapping(sendId);
    }
}

void ProtocolHandler::addToRecieveQueue(hid_report_t report)
{
    {
        // Uses its own mutex, separate from engineLock, so adding a received report never waits on
        // the send queues.
        std::lock_guard<std::mutex> guard(d->receiveLock);
        d->receiveQueue.push_back(report);
    }
    d->requestProcessing();
}

bool ProtocolHandler::sendQueueEmpty() const
{
    std::lock_guard<std::recursive_mutex> guard(d->transportLock);
    return d->transportQueue.empty();
}

hid_report_t ProtocolHandler::takeFromSendQueue()
{
    hid_report_t report;
    {
        std::lock_guard<std::recursive_mutex> guard(d->transportLock);
        // An empty queue gives makeReport(0).
        if (d->transportQueue.empty())
            return makeReport(0);
        auto const entry = d->transportQueue.front();
        d->transportQueue.pop_front();
        // The second element is the reply id of an awaited request. Starting its ACK deadline here
        // leaves the time spent queued out of the deadline.
        if (entry.second)
            d->awaitingReplyQueue.setAcknowledgeTimeoutStart(static_cast<int>(*entry.second),
                                                             ProtocolHandlerPrivate::Clock::now());
        report = entry.first;
    }
    // Called after transportLock is released.
    if (d->sendQueueRemoveEntryCallback)
        d->sendQueueRemoveEntryCallback();
    return report;
}

LogThrottle& ProtocolHandler::logThrottle() const
{
    return d->logThrottle;
}

void ProtocolHandler::processReports()
{
    // Internal actions such as clearState and abortCommunication run first, before any report of
    // this round is handled.
    d->runInternalActions();
    d->processIncoming();
    d->processOutgoing();
    d->checkTimeouts();
}

void ProtocolHandler::checkForTimeouts()
{
    d->checkTimeouts();
}

std::optional<ProtocolHandler::Milliseconds> ProtocolHandler::nextReportTimeout() const
{
    // The earliest of the awaiting-reply deadlines, the due times of delayed items and a pending
    // internal action. nullopt when none is pending.
    std::optional<Milliseconds> next = d->awaitingReplyQueue.nextTimeoutInterval();
    auto const consider = [&next](Milliseconds value) {
        if (!next || value < *next)
            next = value;
    };
    {
        std::lock_guard<std::recursive_mutex> guard(d->engineLock);
        auto const now = ProtocolHandlerPrivate::Clock::now();
        for (auto const& entry : d->delayedQueue)
            consider(std::max(Milliseconds(1), std::chrono::duration_cast<Milliseconds>(entry.first - now)));
    }
    {
        std::lock_guard<std::mutex> guard(d->internalActionsLock);
        if (!d->internalActions.empty())
            consider(Milliseconds(1));
    }
    return next;
}

void ProtocolHandler::initialize(std::optional<std::function<void(int)>> done)
{
    // Wrapped so that an empty optional or an empty function can be called safely.
    std::function<void(int)> const finished = [done](int code) {
        if (done && *done)
            (*done)(code);
    };
    // Done directly rather than as an internal action, and `initialized` is cleared before the
    // first request goes out.
    d->clearState();
    d->initialized = false;
    d->supportedReports->send([this, finished](Report::ReturnCode code, std::any const&, unsigned) {
        // Any failure is reported both through the error callback and to `done`, with CantOpen.
        if (code != Report::Ok) {
            qCWarning(LogCHidDevice) << "Init failed, because of a SupportedReports error.";
            d->callErrorCallback(device_error::CantOpen, {});
            finished(device_error::CantOpen);
            return;
        }
        // Without REP_API_VERSION_IN, initialization finishes without reading a version.
        if (d->supportedReports->reportSupported(REP_API_VERSION_IN))
            d->initializeWithApiVersion(finished);
        else
            d->finishInitialization(finished);
    });
}

void ProtocolHandlerPrivate::initializeWithApiVersion(std::function<void(int)> const& done)
{
    apiVersion->request([this, done](Report::ReturnCode code, std::any const& value, unsigned) {
        if (code != Report::Ok) {
            qCWarning(LogCHidDevice) << "Init failed, because of an ApiVersion error. closing the device!";
            callErrorCallback(device_error::CantOpen, {});
            done(device_error::CantOpen);
            return;
        }
        unsigned const version = std::any_cast<unsigned>(value);
        // A handler supporting version 1 accepts device versions up to 3: a device answering 4
        // gets ApiTooNew.
        if (supportedApiVersion == 1 && version >= 4) {
            qCWarning(LogCHidDevice).noquote() << QString::fromStdString(fmt::format(
                "Init failed, because devices api version is to new ({}). closing the device!", version));
            callErrorCallback(device_error::ApiTooNew, {});
            done(device_error::ApiTooNew);
            return;
        }
        deviceApiVersion = version;
        // Given to the queue as well, so request-info matching follows the device's version from
        // here on.
        awaitingReplyQueue.setApiVersion(version);
        finishInitialization(done);
    });
}

void ProtocolHandlerPrivate::finishInitialization(std::function<void(int)> const& done)
{
    // The queue depth is asked for only when the device lists REP_DEVICE_DATA_READ_IN.
    if (supportedReports->reportSupported(REP_DEVICE_DATA_READ_IN))
        requestQueueDepth();
    // Set before the aborts and the notification. `done(0)` comes last, after the
    // supported-reports callbacks have run.
    initialized = true;
    stopEarlierMeasurements();
    notifySupportedReports(supportedReports->supportedReports());
    done(0);
}

void ProtocolHandlerPrivate::stopEarlierMeasurements()
{
    // A reader goes on measuring when the connection of the host that asked
    // for it goes, and would send its result pages on this connection; they
    // would be taken for the first measurement asked for here. Nothing of this
    // connection waits for a measurement yet: the reader is asked to stop
    // whatever it still measures before the measurement reports are offered,
    // so that the abort goes out ahead of any trigger of this connection.
    // The pages it sent before it took the abort come before the abort's ACK,
    // and those of a measurement of this connection only after: until the ACK
    // (or the abort's failure), result pages are the earlier measurement's.
    earlierMeasurementAborts = 0;
    // Without an abort report, or with REP_ABORT_REPORT_OUT not supported, the counter stays 0 and
    // no page is treated as an earlier one.
    if (!abortReport || !supportedReports->reportSupported(REP_ABORT_REPORT_OUT))
        return;
    for (uint16_t const trigger : {REP_LUM_TRIGGER_MEASUREMENT_OUT, REP_ABS_TRIGGER_MEASUREMENT_OUT}) {
        if (!supportedReports->reportSupported(trigger))
            continue;
        // One count per supported trigger, so with both triggers supported, pages count as earlier
        // until both aborts end. The callback decrements whatever the return code. The guard keeps
        // the count from going below zero when a later call has reset it while older aborts were
        // still pending.
        ++earlierMeasurementAborts;
        abortReport->abort(trigger, [this](Report::ReturnCode, std::any const&, unsigned) {
            if (earlierMeasurementAborts > 0)
                --earlierMeasurementAborts;
        });
    }
}

bool ProtocolHandlerPrivate::isEarlierMeasurementPage(hid_report_t const& report) const
{
    // Only the three measurement-result report ids below count as earlier pages, and only while an
    // abort is pending.
    if (earlierMeasurementAborts == 0)
        return false;
    uint16_t const id = reportIdOf(report);
    return id == REP_KELV96_MEASUREMENT_IN || id == REP_ORX96_MEASUREMENT_IN || id == REP_ORX1_MEASUREMENT_IN;
}

void ProtocolHandler::clearState(std::optional<std::function<void()>> done)
{
    // Deferred to the next processReports. `done` runs after the state is cleared.
    d->queueInternalAction([this, done]() {
        d->clearState();
        if (done && *done)
            (*done)();
    });
}

void ProtocolHandler::abortCommunication(bool sendAbort, std::optional<std::function<void()>> done)
{
    // The abort belongs to what was sent until now: a request sent before the
    // next round (a new readout's first one) is not the abort's to end.
    unsigned const boundary = d->sendIdCounter.load();
    // The boundary is captured at call time, while the abort runs later as an internal action.
    d->queueInternalAction([this, sendAbort, boundary, done]() {
        d->abortCommunication(sendAbort, boundary);
        if (done && *done)
            (*done)();
    });
}

void ProtocolHandler::restartQueue()
{
    // Asks the device for its queue depth again.
    d->requestQueueDepth();
}

void ProtocolHandler::setQueueSuspended(bool suspended)
{
    std::lock_guard<std::recursive_mutex> guard(d->engineLock);
    d->queueSuspended = suspended;
}

void ProtocolHandler::setAckTimeout(report_id id, Milliseconds timeout)
{
    // Time-outs given here apply to deadlines computed afterwards and are scaled by the queue's
    // factor.
    d->awaitingReplyQueue.setAckTimeout(id, timeout);
}

void ProtocolHandler::setDataTimeout(report_id id, Milliseconds timeout)
{
    d->awaitingReplyQueue.setDataTimeout(id, timeout);
}

void ProtocolHandler::acknowledgeReply(int replyId)
{
    d->awaitingReplyQueue.acknowledgeReply(replyId);
}

bool ProtocolHandler::incReceivedMessagesAndCheckExpectation(std::optional<int> replyId, uint16_t expected)
{
    return d->awaitingReplyQueue.incReceivedMessagesAndCheckExpectation(replyId, expected);
}

void ProtocolHandler::updateReplyQueueReport(int replyId, hid_report_t report)
{
    d->awaitingReplyQueue.updateReport(replyId, std::move(report));
}

AwaitingReplyQueue& ProtocolHandler::awaitingReplyQueue() const
{
    return d->awaitingReplyQueue;
}

ReportHandler<request::RequestReport>& ProtocolHandler::requestHandler() const
{
    return *d->requestHandler;
}

ReportHandler<response::ResponseReport>& ProtocolHandler::responseHandler() const
{
    return *d->responseHandler;
}

request::BulkDataLog& ProtocolHandler::bulkDataLog() const
{
    return *d->bulkDataLog;
}

bool ProtocolHandler::reportSupported(uint16_t reportId) const
{
    // False when no SupportedReports report is held.
    return d->supportedReports && d->supportedReports->reportSupported(reportId);
}

unsigned ProtocolHandler::deviceApiVersion() const
{
    return d->deviceApiVersion;
}

bool ProtocolHandler::allowUninitializedCommunication() const
{
    return d->allowUninitializedCommunication;
}

bool ProtocolHandler::initialized() const
{
    return d->initialized;
}

std::optional<int> ProtocolHandler::queueDepth() const
{
    std::lock_guard<std::recursive_mutex> guard(d->engineLock);
    return d->queueDepth;
}

void ProtocolHandler::addSupportedReportsChangedCallback(
    std::function<void(std::vector<uint16_t> const&)> callback)
{
    // Appended; the callbacks are kept for the handler's lifetime and none is removed.
    d->supportedReportsChangedCallbacks.push_back(std::move(callback));
}

void ProtocolHandler::registerErrorCallback(std::function<void(int, std::string const&)> callback)
{
    // A later registration replaces the earlier callback, as it does for the other register
    // functions.
    d->errorCallback = std::move(callback);
}

void ProtocolHandler::registerBusyCallback(std::function<void(bool)> callback)
{
    d->busyCallback = std::move(callback);
}

void ProtocolHandler::registerProcessingRequestedCallback(std::function<void()> callback)
{
    d->processingRequestedCallback = std::move(callback);
}

void ProtocolHandler::registerSendQueueNewEntryCallback(std::function<void()> callback)
{
    d->sendQueueNewEntryCallback = std::move(callback);
}

void ProtocolHandler::registerSendQueueRemoveEntryCallback(std::function<void()> callback)
{
    d->sendQueueRemoveEntryCallback = std::move(callback);
}

void ProtocolHandler::setError(int code, std::string const& text)
{
    // Goes to the same error callback as the initialization failures.
    d->callErrorCallback(code, text);
}

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
