/*
 * Runs the engine behind ProtocolHandler. Received reports are drained from a locked receive queue
 * in bounded rounds and split by requester: replies go to the request reports and then the bulk
 * log, device-initiated requests go to the response reports, and whatever nobody claims is NACKed.
 * processOutgoing empties the response, priority, due-delayed, normal and bulk-response queues in
 * that order while maySendReport() allows it. Each request is stamped with a request-information
 * word and appended to awaitingReplyQueue before it enters the transport queue. checkTimeouts()
 * retries or gives up on expired requests, and abortCommunication() ends requests. engineLock
 * guards the send queues and the id mapping, receiveLock the receive queue, transportLock the
 * transport queue, and internalActionsLock the deferred actions.
 */
#include "hid/hidstrings.h"
#include "hid/report/deviceerrors.h"
#include "hid/report/protocolhandler_p.h"
#include "hid/report/request/datafields.h"
#include "logcategories.h"

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

namespace {
void logText(QtMsgType type, std::string const& text)
{
    writeLog(LogCHidDevice(), type, text);
}

// Matches the engine's own credit request: a device-data read whose 16-bit field at byte offset 2
// asks for the queue depth. It is used both to summarise the outgoing log and to give such a
// request special handling on retry.
bool isQueueDepthRequest(hid_report_t const& report)
{
    return reportIdOf(report) == REP_DEVICE_DATA_READ_IN && readU16(report, 2) == DD_QUEUE_DEPTH;
}
} // namespace

// Without a registered callback nothing is scheduled, and queued work waits until the owner calls
// processReports() for another reason.
void ProtocolHandlerPrivate::requestProcessing()
{
    if (processingRequestedCallback)
        processingRequestedCallback();
}

// The action is stored under the lock and run later by runInternalActions() inside a processing
// round. Actions queued from any thread therefore run on the owner's thread.
void ProtocolHandlerPrivate::queueInternalAction(std::function<void()> action)
{
    {
        std::lock_guard<std::mutex> guard(internalActionsLock);
        internalActions.push_back(std::move(action));
    }
    requestProcessing();
}

void ProtocolHandlerPrivate::runInternalActions()
{
    std::unique_lock<std::mutex> guard(internalActionsLock);
    while (!internalActions.empty()) {
        auto action = std::move(internalActions.front());
        internalActions.pop_front();
        // The lock is dropped while the action runs, so the action may queue further actions.
        // Because emptiness is checked again after relocking, those new actions run in this same
        // loop.
        guard.unlock();
        action();
        guard.lock();
    }
}

bool ProtocolHandlerPrivate::isExternalReceiveQueueEmpty() const
{
    std::lock_guard<std::mutex> guard(receiveLock);
    return receiveQueue.empty();
}

void ProtocolHandlerPrivate::processIncoming()
{
    // receiveLock is held only for the pop, so the transport can keep appending while a report is
    // handled. Example: with 100 reports queued, 64 are handled here; 36 remain, so one more round
    // is requested.
    for (int handled = 0; handled < ProtocolHandler::MaximumReportsPerRound; ++handled) {
        hid_report_t report;
        {
            std::lock_guard<std::mutex> guard(receiveLock);
            if (receiveQueue.empty())
                return;
            report = receiveQueue.front();
            receiveQueue.pop_front();
        }
        processIncomingReport(report);
    }
    // The rest waits for the next round, after the owner's event loop had its turn.
    if (!isExternalReceiveQueueEmpty())
        requestProcessing();
}

// Returns true only for a report with a known id whose request-information word matches no awaited
// request, whether that request's ACK is still pending or already received.
bool ProtocolHandlerPrivate::isUnaskedReply(hid_report_t const& report) const
{
    uint16_t const id = reportIdOf(report);
    // ACKs are matched (and a stray one only logged) by the ACK report; bulk
    // reports also carry the reader's own log messages, which come unasked.
    if (id == REP_ACK_INOUT || id == REP_BULK_DATA_INOUT)
        return false;
    // An id the host does not know is no reply at all: it is NACKed as before.
    if (!QMetaEnum::fromType<report_id>().valueToKey(id))
        return false;
    return !awaitingReplyQueue.replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived) &&
           !awaitingReplyQueue.replyIdForRequestInfoId(report, AwaitingReplyQueue::AckPending);
}

void ProtocolHandlerPrivate::processIncomingReport(hid_report_t const& report)
{
    // All unknown ids share one throttle key, so random ids from a flooding reader still produce
    // only one trace line per second.
    if (LogCHidDevice().isDebugEnabled()) {
        uint16_t const id = reportIdOf(report);
        std::string const kind = QMetaEnum::fromType<report_id>().valueToKey(id)
                                     ? fmt::format("Incoming report {:#06x}", id)
                                     : std::string("Incoming report of an unknown id");
        trafficThrottle.log(QtDebugMsg, kind,
                            [&report]() { return fmt::format(" --in--> {}", reportToString(report)); });
    }
    // A report counts as a reply if it is an ACK, carries this host's requester type or no
    // requester at all, or comes from a device with API version 2 or lower. Anything else is a
    // request from the device and goes to the response reports.
    uint16_t const requester = requestInfoOf(report) & FLAG_REQUEST_DEVICE_MASK;
    bool const isReply = reportIdOf(report) == REP_ACK_INOUT || requester == requesterType ||
                         requester == 0 || deviceApiVersion <= 2;
    Report::ProcessingState state = Report::NotHandled;
    // Earlier-measurement pages and unasked replies are only logged and dropped; they are neither
    // processed nor NACKed.
    if (isReply && isEarlierMeasurementPage(report)) {
        logThrottle.log(QtInfoMsg, "Dropping a result page of an earlier measurement", [&report]() {
            return fmt::format("Dropping a result page of a measurement begun before this connection: {}",
                               reportToString(report));
        });
        return;
    }
    if (isReply && isUnaskedReply(report)) {
        // Only a reply to an outstanding request may change the session: an
        // unasked capability page or version would switch it under our feet.
        logThrottle.warning("Dropping a reply that no request awaits", [&report]() {
            return fmt::format("Dropping a reply that no request awaits: {}", reportToString(report));
        });
        return;
    }
    if (isReply) {
        request::RequestReport::ProcessingResult result;
        // The first request report that returns anything other than NotHandled claims the reply,
        // in the order reports() yields them. The bulk log is asked only if none claims it.
        for (auto const& handler : requestHandler->reports()) {
            result = handler->processIncomingReply(report);
            if (result.state != Report::NotHandled)
                break;
        }
        if (result.state == Report::NotHandled)
            result = bulkDataLog->processIncomingReply(report);
        state = result.state;
        // A reply whose id is no longer awaited still sets state, so a report that was handled is
        // not NACKed. Only the awaited entry is updated.
        if (result.replyId && awaitingReplyQueue.contains(*result.replyId))
            handleProcessedReply(result, report);
    } else {
        for (auto const& handler : responseHandler->reports()) {
            state = handler->processIncomingRequest(report);
            if (state != Report::NotHandled)
                break;
        }
    }
    // Both replies and requests that no report claimed get a not-supported NACK.
    if (state == Report::NotHandled) {
        logThrottle.warning("Unhandled report received", [&report]() {
            return fmt::format("Unhandled report received: {}", reportToString(report));
        });
        responseAcknowledge->nack(report, ACK_CODE_NOT_SUPPORTED, {});
    }
}

void ProtocolHandlerPrivate::handleProcessedReply(request::RequestReport::ProcessingResult const& result,
                                                  hid_report_t const& report)
{
    int const replyId = *result.replyId;
    switch (result.state) {
    // An ACK may announce further reply ids to wait for. The data timeout starts only now, so
    // until the ACK arrives only the ACK timeout runs.
    case Report::Acknowledged:
        if (result.furtherExpectedReplyIds)
            awaitingReplyQueue.addExpectedReplyIds(replyId, *result.furtherExpectedReplyIds);
        awaitingReplyQueue.startDataTimeout(replyId);
        break;
    case Report::Finished: {
        if (!awaitingReplyQueue.contains(replyId))
            return;
        // The entry is taken before the callback runs, so a callback that sends again sees a free
        // slot, and maySendReport() counts one request fewer.
        Item const item = awaitingReplyQueue.take(replyId);
        {
            std::lock_guard<std::recursive_mutex> guard(engineLock);
            // prioritySendIds is emptied only once no priority request waits to be sent. While
            // some wait, the ids of finished ones stay listed.
            if (priorityQueue.empty())
                prioritySendIds.clear();
        }
        if (awaitingReplyQueue.empty())
            callBusy(false);
        // The callback runs without engineLock held.
        request::RequestReport::callIfValid(item.callback, result.returnCode, result.value, item.requestId);
        std::lock_guard<std::recursive_mutex> guard(engineLock);
        // The mapping is checked only after the callback, so a request queued by the callback into
        // normalQueue under the same send id keeps its request-information id.
        removeIfObsoleteFromRequestMapping(item.requestId);
        break;
    }
    case Report::Resend: {
        // The item goes back to the front of normalQueue without its retry count being raised. If
        // it has no retries yet, it is stamped again when sent, reusing its mapped
        // request-information id.
        Item const item = awaitingReplyQueue.take(replyId);
        std::lock_guard<std::recursive_mutex> guard(engineLock);
        normalQueue.push_front(item);
        break;
    }
    default:
        logText(QtDebugMsg,
                fmt::format(
                    "Something weird happend. We got a expected reply that was not processed.\n\tRequested "
                    "ID: {}\n\tUnproccessed ID: {}",
                    enumToString(static_cast<report_id>(reportIdOf(awaitingReplyQueue.report(replyId)))),
                    enumToString(static_cast<report_id>(reportIdOf(report)))));
        break;
    }
}

// There are three pacing rules. With no known depth, one request is outstanding at a time. Below
// API 3 the depth caps the number of awaited requests: depth 3 with 2 awaited allows a send, with
// 3 it does not, and suspension blocks everything except the first. From API 3 the depth is a
// credit count that each send lowers.
bool ProtocolHandlerPrivate::maySendReport() const
{
    if (!queueDepth)
        return awaitingReplyQueue.empty();
    if (deviceApiVersion < 3)
        return awaitingReplyQueue.empty() || (!queueSuspended && awaitingReplyQueue.size() < *queueDepth);
    return *queueDepth > 0;
}

void ProtocolHandlerPrivate::processOutgoing()
{
    std::lock_guard<std::recursive_mutex> guard(engineLock);
    // Responses go first, and every later stage also requires responseQueue to be empty. Under API
    // 3 responses spend credits too, so they can use up a round.
    while (maySendReport() && !responseQueue.empty()) {
        Item const item = responseQueue.front();
        responseQueue.pop_front();
        addToExternalSendQueue(item.report, std::nullopt);
    }
    while (maySendReport() && responseQueue.empty() && !priorityQueue.empty()) {
        Item item = priorityQueue.front();
        priorityQueue.pop_front();
        processOutgoingRequest(std::move(item));
    }
    // Returns the first entry in list order whose time has passed, not the earliest one. It is
    // recomputed after each erase because erasing invalidates the iterator.
    auto const nextDue = [this]() {
        auto const now = Clock::now();
        return std::find_if(delayedQueue.begin(), delayedQueue.end(),
                            [now](auto const& entry) { return entry.first <= now; });
    };
    for (auto due = nextDue(); maySendReport() && responseQueue.empty() && priorityQueue.empty() &&
                               !delayedQueue.empty() && due != delayedQueue.end();
         due = nextDue()) {
        Item item = due->second;
        delayedQueue.erase(due);
        processOutgoingRequest(std::move(item));
    }
    while (maySendReport() && responseQueue.empty() && priorityQueue.empty() && !normalQueue.empty()) {
        Item item = normalQueue.front();
        normalQueue.pop_front();
        processOutgoingRequest(std::move(item));
    }
    // Bulk responses go last, only after the normal queue has run empty or sending has been
    // stopped.
    while (maySendReport() && responseQueue.empty() && priorityQueue.empty() && !bulkResponseQueue.empty()) {
        Item const item = bulkResponseQueue.front();
        bulkResponseQueue.pop_front();
        addToExternalSendQueue(item.report, std::nullopt);
    }
}

void ProtocolHandlerPrivate::processOutgoingRequest(Item item)
{
    uint16_t const id = reportIdOf(item.report);
    // The supported-reports request is always allowed, since it is how support becomes known. When
    // uninitialized communication is allowed, the check is skipped entirely.
    bool const supported = (supportedReports && supportedReports->reportSupported(id)) ||
                           id == REP_SUPPORTED_REPORTS_IN || allowUninitializedCommunication;
    if (!supported) {
        logText(
            QtWarningMsg,
            fmt::format("Sadly the requested report is not supported by the device. Requested reportid: {}",
                        enumToString(static_cast<report_id>(id))));
        // An unsupported request is dropped before it reaches the awaiting queue. Only its
        // callback hears of it.
        request::RequestReport::callIfValid(item.callback, Report::UnsupportedByDevice, {}, item.requestId);
        return;
    }
    // Only a first send is stamped. A retried item keeps the word it carried the first time.
    if (item.retries <= 0 && !setRequesterInfo(item)) {
        // Every id the word can carry is taken: stamping now would alias another
        // request, so the send is refused.
        logText(QtWarningMsg, fmt::format("No free request-information word; refusing to send {}",
                                          reportToString(item.report)));
        removeIfObsoleteFromRequestMapping(item.requestId);
        request::RequestReport::callIfValid(item.callback, Report::InvalidRequest, {}, item.requestId);
        return;
    }
    callBusy(true);
    item.receivedMessages = 0;
    // The reply id from the awaiting queue travels with the report in the transport queue.
    // Responses carry no reply id.
    int const replyId = awaitingReplyQueue.append(item);
    addToExternalSendQueue(item.report, static_cast<unsigned>(replyId));
}

void ProtocolHandlerPrivate::addToExternalSendQueue(hid_report_t const& report,
                                                    std::optional<unsigned> replyId)
{
    {
        std::lock_guard<std::recursive_mutex> guard(transportLock);
        // The host ACKs whatever a reader sends, and with credits it asks for
        // the queue depth again after every few reports: a flooding reader
        // would set the pace of the log through both, so they are summarised
        // per second.
        if (reportIdOf(report) == REP_ACK_INOUT || isQueueDepthRequest(report)) {
            if (LogCHidDevice().isDebugEnabled()) {
                uint16_t const acked = readU16(report, 2);
                std::string const kind = isQueueDepthRequest(report)
                                             ? std::string("Outgoing queue-depth request")
                                         : QMetaEnum::fromType<report_id>().valueToKey(acked)
                                             ? fmt::format("Outgoing ACK of report {:#06x}", acked)
                                             : std::string("Outgoing ACK of a report of an unknown id");
                trafficThrottle.log(QtDebugMsg, kind, [&report]() {
                    return fmt::format(" <-out--  {}", reportToString(report));
                });
            }
        } else {
            logText(QtDebugMsg, fmt::format(" <-out--  {}", reportToString(report)));
        }
        // Each entry holds the report and, for requests only, its reply id.
        transportQueue.emplace_back(report, replyId);
    }
    // From API 3 every entry, ACKs and responses included, spends one credit.
    if (deviceApiVersion >= 3)
        decreaseQueueDepth();
    // The callback runs after transportLock is released.
    if (sendQueueNewEntryCallback)
        sendQueueNewEntryCallback();
}

// A send id gets one request-information id, kept in requestIdMap across all its sends. Each send
// adds a message offset that no awaited request uses. Example: send id A maps to 0; send id B then
// gets 128, because 0 is reserved by the map. If 128 and 129 are awaited, B's next send uses 130,
// ORed with the requester type.
bool ProtocolHandlerPrivate::setRequesterInfo(Item& item)
{
    uint16_t word = requesterType;
    auto mapped = requestIdMap.find(item.requestId);
    if (mapped == requestIdMap.end()) {
        std::optional<uint16_t> const free = freeRequestInfoId();
        if (!free)
            return false;
        mapped = requestIdMap.emplace(item.requestId, *free).first;
    }
    std::optional<uint16_t> const message = freeMessageId(mapped->second);
    if (!message)
        return false;
    word |= *message;
    setRequestInfo(item.report, word);
    return true;
}

std::optional<uint16_t> ProtocolHandlerPrivate::freeMessageId(uint16_t requestInfoId) const
{
    // Tries the request-information id plus each offset from 0 to FLAG_REQUEST_MESSAGE_ID_MASK in
    // turn. The first one no awaited request carries wins.
    for (uint16_t m = 0; m <= FLAG_REQUEST_MESSAGE_ID_MASK; ++m) {
        uint16_t const candidate = static_cast<uint16_t>(requestInfoId + m);
        if (!awaitingReplyQueue.containsRequestInfoMessageId(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<uint16_t> ProtocolHandlerPrivate::freeRequestInfoId() const
{
    // k << 7 places the candidate in bits 7 and up: k = 3 gives 384. That makes 128 candidates in
    // all, from 0 to 16256.
    for (uint16_t k = 0; k < 128; ++k) {
        uint16_t const candidate = static_cast<uint16_t>(k << 7);
        if (!isRequestInfoIdInUse(candidate))
            return candidate;
    }
    return std::nullopt;
}

bool ProtocolHandlerPrivate::isRequestInfoIdInUse(uint16_t id) const
{
    auto const carries = [id](Item const& item) {
        return (requestInfoOf(item.report) & FLAG_REQUEST_REQUEST_ID_MASK) == id;
    };
    // A mapped id counts as in use even while its request still waits unstamped in a send queue.
    // Queued responses that carry an id reserve it as well.
    return awaitingReplyQueue.containsRequestInfoId(id) ||
           std::any_of(responseQueue.begin(), responseQueue.end(), carries) ||
           std::any_of(bulkResponseQueue.begin(), bulkResponseQueue.end(), carries) ||
           std::any_of(requestIdMap.begin(), requestIdMap.end(),
                       [id](auto const& entry) { return entry.second == id; });
}

void ProtocolHandlerPrivate::removeIfObsoleteFromRequestMapping(unsigned sendId)
{
    // The mapping is kept while the send id is still awaited or waiting in normalQueue, so a retry
    // or a requeued Resend keeps the same request-information id.
    if (awaitingReplyQueue.containsRequestId(static_cast<int>(sendId)))
        return;
    if (std::any_of(normalQueue.begin(), normalQueue.end(),
                    [sendId](Item const& item) { return item.requestId == sendId; }))
        return;
    requestIdMap.erase(sendId);
}

void ProtocolHandlerPrivate::decreaseQueueDepth()
{
    // Example: with 3 credits, one send leaves 2 and the next leaves 1, which asks for a fresh
    // count. An unknown depth asks at once.
    if (queueDepth) {
        *queueDepth -= 1;
        if (*queueDepth == 1)
            requestQueueDepth();
    } else {
        requestQueueDepth();
    }
}

void ProtocolHandlerPrivate::setQueueDepth(std::optional<int> depth)
{
    std::lock_guard<std::recursive_mutex> guard(engineLock);
    queueDepth = depth;
}

void ProtocolHandlerPrivate::requestQueueDepth()
{
    std::lock_guard<std::recursive_mutex> guard(engineLock);
    // The flag is set before the request is sent. That request's own send lowers the depth again
    // through decreaseQueueDepth(), and the flag stops the nested call from sending a second one.
    if (queueDepthRequestInFlight)
        return;
    queueDepthRequestInFlight = true;
    Item item;
    item.report = makeReport(REP_DEVICE_DATA_READ_IN);
    writeU16(item.report, 2, DD_QUEUE_DEPTH);
    item.requestId = sendIdCounter.fetch_add(1);
    item.expectedReplyIds = {REP_DEVICE_DATA_READ_IN};
    // The reported value n gives a depth of n − 1, capped at 128: n = 5 gives 4. A value below 2,
    // or a missing value, leaves the depth unknown, and sending falls back to one request at a
    // time. A failed request leaves the depth as it was. The flag is cleared in every case.
    item.callback = [this](Report::ReturnCode code, std::any const& value, unsigned) {
        if (code == Report::Ok) {
            std::optional<int> depth;
            if (auto const* field = std::any_cast<request::DataFields::Field>(&value);
                field && field->value) {
                if (auto const* n = std::get_if<unsigned int>(&*field->value); n && *n >= 2)
                    depth = static_cast<int>(std::min<unsigned>(*n - 1, 128));
            }
            setQueueDepth(depth);
        }
        std::lock_guard<std::recursive_mutex> guard(engineLock);
        queueDepthRequestInFlight = false;
    };
    // The request bypasses all send queues and maySendReport(), so it goes out even with no
    // credits left.
    processOutgoingRequest(std::move(item));
}

void ProtocolHandlerPrivate::checkTimeouts()
{
    std::vector<Item> const timedOut = awaitingReplyQueue.takeTimeoutedReports();
    if (timedOut.empty())
        return;
    std::vector<unsigned> givenUp;
    struct GivenUp
    {
        Report::Callback callback;
        unsigned sendId;
        Report::Silence silence;
    };
    std::vector<GivenUp> callbacks;
    bool requeued = false;
    // Each timed-out item meets one of three fates. With dropOnTimeout it is forgotten and its
    // callback never runs. After MaximumRetries retries it is given up. Otherwise it is retried.
    // An item that starts at 0 retries is sent six times: the sixth time-out finds retries at 5.
    for (Item item : timedOut) {
        if (item.dropOnTimeout) {
            std::lock_guard<std::recursive_mutex> guard(engineLock);
            removeIfObsoleteFromRequestMapping(item.requestId);
            continue;
        }
        if (item.retries >= ProtocolHandler::MaximumRetries) {
            logText(QtWarningMsg, fmt::format("Giving up on: {}", reportToString(item.report)));
            givenUp.push_back(item.requestId);
            if (item.callback && *item.callback)
                callbacks.push_back(
                    {*item.callback, item.requestId,
                     item.ackTimeout ? Report::Silence::NoAcknowledgment : Report::Silence::NoReply});
            continue;
        }
        ++item.retries;
        item.ackTimeout.reset();
        item.dataTimeout.reset();
        logText(reportIdOf(item.report) == REP_SUPPORTED_REPORTS_IN ? QtDebugMsg : QtWarningMsg,
                fmt::format("Retrying, attempt {} of {} for {}.", item.retries,
                            ProtocolHandler::MaximumRetries, reportToString(item.report)));
        std::lock_guard<std::recursive_mutex> guard(engineLock);
        // A credit request is resent at once. One credit is given back first, because the resend
        // spends one.
        if (deviceApiVersion >= 3 && isQueueDepthRequest(item.report)) {
            if (queueDepth)
                *queueDepth += 1;
            processOutgoingRequest(std::move(item));
            continue;
        }
        // A retried item returns to the front of the queue it came from, as recorded by
        // prioritySendIds.
        bool const priority = std::find(prioritySendIds.begin(), prioritySendIds.end(), item.requestId) !=
                              prioritySendIds.end();
        if (priority)
            priorityQueue.push_front(std::move(item));
        else
            normalQueue.push_front(std::move(item));
        requeued = true;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(engineLock);
        for (unsigned const sendId : givenUp)
            removeIfObsoleteFromRequestMapping(sendId);
    }
    // The requeued items are sent in a processing round run now, before the given-up callbacks
    // run.
    if (requeued)
        q->processReports();
    // Those waiting hear how far the reader got before the connection, given up
    // with it, ends: its end reports only the time-out.
    for (auto const& [callback, sendId, silence] : callbacks) {
        {
            std::lock_guard<std::recursive_mutex> guard(engineLock);
            prioritySendIds.erase(std::remove(prioritySendIds.begin(), prioritySendIds.end(), sendId),
                                  prioritySendIds.end());
        }
        callback(Report::Timeout, silence, sendId);
    }
    // One error is raised per call, however many requests were given up.
    if (!givenUp.empty())
        callErrorCallback(device_error::Timeout, {});
}

void ProtocolHandlerPrivate::callErrorCallback(int code, std::string const& text)
{
    if (errorCallback)
        errorCallback(code, text);
}

void ProtocolHandlerPrivate::callBusy(bool busy)
{
    if (busyCallback)
        busyCallback(busy);
}

void ProtocolHandlerPrivate::notifySupportedReports(std::vector<uint16_t> const& reports)
{
    // The callback list is copied, so a callback that registers another cannot invalidate this
    // loop.
    auto const callbacks = supportedReportsChangedCallbacks;
    for (auto const& callback : callbacks)
        callback(reports);
}

void ProtocolHandlerPrivate::clearState()
{
    for (auto const& report : requestHandler->reports())
        report->clearState();
    for (auto const& report : responseHandler->reports())
        report->clearState();
    bulkDataLog->clearState();
    // Pending responses are flushed out before abortCommunication() discards the response queue.
    processOutgoing();
    // With no boundary, every request ends, and abort requests are sent for the awaited ones where
    // the device supports them. The API version is then reset on both the handler and the awaiting
    // queue.
    abortCommunication(true);
    deviceApiVersion = 1;
    awaitingReplyQueue.setApiVersion(1);
    std::lock_guard<std::recursive_mutex> guard(engineLock);
    queueSuspended = false;
}

void ProtocolHandlerPrivate::abortCommunication(bool sendAbort, std::optional<unsigned> boundary)
{
    // Send ids count up (and wrap): an id before the boundary was taken before the abort was asked for.
    auto const ends = [boundary](unsigned sendId) {
        // The difference is read as a signed value, so the test survives wrap-around. Example:
        // with boundary 5, send id 3 gives −2 and ends, while send id 7 gives 2 and stays. With
        // boundary 2, send id 0xFFFFFFFE gives −4 and ends.
        return !boundary || static_cast<int32_t>(sendId - *boundary) < 0;
    };
    std::list<Item> pending;
    // Requests sent after the abort was asked for; they go out after its abort requests.
    std::list<Item> later;
    {
        std::lock_guard<std::recursive_mutex> guard(engineLock);
        // Only normalQueue is split by the boundary. The priority and delayed queues are left as
        // they are, and every queued response is dropped.
        for (auto it = normalQueue.begin(); it != normalQueue.end();) {
            auto const next = std::next(it);
            std::list<Item>& target = ends(it->requestId) ? pending : later;
            target.splice(target.end(), normalQueue, it);
            it = next;
        }
        responseQueue.clear();
    }
    for (Item const& item : pending)
        request::RequestReport::callIfValid(item.callback, Report::AbortedLocally, {}, item.requestId);
    std::vector<Item> const awaiting =
        awaitingReplyQueue.takeIf([&ends](Item const& item) { return ends(item.requestId); });
    bool measurementAfterAbort = false;
    {
        auto const isMeasurement = [](Item const& item) {
            uint16_t const id = reportIdOf(item.report);
            return id == REP_LUM_TRIGGER_MEASUREMENT_OUT || id == REP_ABS_TRIGGER_MEASUREMENT_OUT;
        };
        measurementAfterAbort = std::any_of(later.begin(), later.end(), isMeasurement) ||
                                awaitingReplyQueue.containsIf(isMeasurement);
    }
    if (sendAbort && abortReport && abortReport->supported() &&
        supportedReports->reportSupported(REP_ABORT_REPORT_OUT)) {
        // One abort request goes out per ended awaited request, naming its report id.
        for (Item const& item : awaiting)
            abortReport->abort(reportIdOf(item.report));
    }
    {
        std::lock_guard<std::recursive_mutex> guard(engineLock);
        normalQueue.splice(normalQueue.end(), later);
    }
    // Their callbacks run after the abort requests are queued and outside engineLock.
    for (Item const& item : awaiting)
        request::RequestReport::callIfValid(item.callback, Report::AbortedLocally, {}, item.requestId);
    std::lock_guard<std::recursive_mutex> guard(engineLock);
    // Mappings and priority marks of ended send ids are dropped, so their request-information ids
    // become free.
    for (auto it = requestIdMap.begin(); it != requestIdMap.end();)
        it = ends(it->first) ? requestIdMap.erase(it) : std::next(it);
    prioritySendIds.erase(std::remove_if(prioritySendIds.begin(), prioritySendIds.end(), ends),
                          prioritySendIds.end());
    // The measurement reports keep partial results that an abort makes stale; a
    // measurement asked for after the abort has begun its own already.
    if (!measurementAfterAbort) {
        for (char const* interface : {"AbsTriggerMeasurement", "LumTriggerMeasurement"}) {
            if (auto const report = requestHandler->reportByInterface(interface))
                report->clearState();
        }
    }
    // The depth is forgotten, and the in-flight flag is cleared. The next send runs one request at
    // a time, and from API 3 it asks for a fresh credit count.
    queueDepth.reset();
    queueDepthRequestInFlight = false;
}

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
