/*
 * Keeps the requests that were sent and still wait for the device in one vector in sending order,
 * each tagged with a reply id from a rising counter. append hands out the id,
 * setAcknowledgeTimeoutStart sets the ACK deadline, acknowledgeReply clears it, and
 * startDataTimeout sets the data deadline from the longest time-out among the request and its
 * expected replies. Incoming ACKs and replies are traced back to an item by replyIdForRequestInfo
 * and replyIdForRequestInfoId, which also compare request-info words once the API version is 3 or
 * more. nextTimeoutInterval tells the caller when to come back, and takeTimeoutedReports removes
 * and logs every item whose deadline has passed. Per-report-id time-outs and one scale factor,
 * read once at construction, shape every deadline.
 */
#include "hid/report/awaitingreplyqueue.h"

#include "hid/hidstrings.h"
#include "logcategories.h"
#include "logthrottle.h"

#include <QSettings>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <unordered_map>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

using Item = AwaitingReplyQueue::ReportQueueItem;
using Clock = AwaitingReplyQueue::Clock;

// Holds the queue's state; the methods that take `lock` hold it for their whole body.
class AwaitingReplyQueuePrivate
{
public:
    explicit AwaitingReplyQueuePrivate(AwaitingReplyQueue* q)
        : q(q)
        , waitThrottle(LogCHidDevice(), std::chrono::seconds(1))
    {
    }

    // Linear search by reply id in queue order. The pointer stays valid only until `items` next
    // grows or has an element erased.
    Item* find(int replyId)
    {
        auto it = std::find_if(items.begin(), items.end(),
                               [replyId](Item const& i) { return i.replyId == replyId; });
        return it == items.end() ? nullptr : &*it;
    }
    Item const* find(int replyId) const
    {
        // Reuses the non-const search; nothing is modified through the cast.
        return const_cast<AwaitingReplyQueuePrivate*>(this)->find(replyId);
    }

    std::chrono::milliseconds scaled(std::chrono::milliseconds timeout) const
    {
        // Truncates toward zero: with scale 0.5 a 5000 ms time-out becomes 2500 ms, and with scale
        // 1.5 a 333 ms one becomes 499 ms (499.5 cut).
        return std::chrono::milliseconds(static_cast<int64_t>(static_cast<double>(timeout.count()) * scale));
    }
    std::chrono::milliseconds ackTimeoutFor(uint16_t id) const
    {
        auto const it = ackTimeouts.find(id);
        // Ids without their own entry get DefaultTimeout (5000 ms). The result is always scaled.
        return scaled(it == ackTimeouts.end() ? AwaitingReplyQueue::DefaultTimeout : it->second);
    }
    std::chrono::milliseconds dataTimeoutFor(uint16_t id) const
    {
        auto const it = dataTimeouts.find(id);
        return scaled(it == dataTimeouts.end() ? AwaitingReplyQueue::DefaultTimeout : it->second);
    }
    // The longest of the request's own data time-out and those of its replies.
    std::chrono::milliseconds dataTimeoutForItem(Item const& item) const
    {
        // Starting from the request's own id means a request never waits less than its own
        // time-out: a request with no entry (5000 ms) and a reply set to 8000 ms gives 8000 ms.
        // Each value is already scaled, so the maximum is too.
        auto timeout = dataTimeoutFor(reportIdOf(item.report));
        for (uint16_t const id : item.expectedReplyIds)
            timeout = std::max(timeout, dataTimeoutFor(id));
        return timeout;
    }

    static void log(bool debug, std::string const& text)
    {
        // Debug level for the time-outs the caller marks as expected, warning level for all
        // others.
        if (debug)
            qCDebug(LogCHidDevice).noquote() << QString::fromStdString(text);
        else
            qCWarning(LogCHidDevice).noquote() << QString::fromStdString(text);
    }

    AwaitingReplyQueue* q;
    std::vector<Item> items;
    // Below 3, the matching functions compare report ids only and ignore request-info words. Stays
    // 1 until setApiVersion.
    unsigned apiVersion = 1;
    // Unscaled time-outs by report id; ids missing here use DefaultTimeout.
    std::unordered_map<uint16_t, std::chrono::milliseconds> dataTimeouts;
    std::unordered_map<uint16_t, std::chrono::milliseconds> ackTimeouts;
    // Factor on every reply time-out, from the setting TimeoutScaleKey.
    double scale = 1.0;
    // Source of reply ids: each append takes the next value, so ids are not reused while the queue
    // lives.
    int nextReplyId = 0;
    // Mutable so that const queries such as nextTimeoutInterval can take it.
    mutable std::mutex lock;
    // Per report id and second, like the trace of the reports themselves: the
    // host waits for a credit answer with every few reports it sends.
    LogThrottle waitThrottle;
};

AwaitingReplyQueue::AwaitingReplyQueue()
    : d(std::make_unique<AwaitingReplyQueuePrivate>(this))
{
    // A slow link (or a test that wants failures fast) stretches or shortens
    // every reply time-out at once; nonsense values fall back to 1.
    bool ok = false;
    double const scale = QSettings().value(QLatin1String(TimeoutScaleKey), 1.0).toDouble(&ok);
    // For example, 0 or 250 leaves the factor at 1.0, and 2 doubles every time-out.
    if (ok && scale >= 0.01 && scale <= 100.0)
        d->scale = scale;
}

AwaitingReplyQueue::~AwaitingReplyQueue() = default;

void AwaitingReplyQueue::setApiVersion(unsigned version)
{
    // Until this is called with 3 or more, ACK and reply matching relies on report ids alone.
    d->apiVersion = version;
}

int AwaitingReplyQueue::append(ReportQueueItem const& item)
{
    std::lock_guard<std::mutex> guard(d->lock);
    // The queue's counter overrides any replyId the caller put into the item.
    int const replyId = d->nextReplyId++;
    d->items.push_back(item);
    d->items.back().replyId = replyId;
    return replyId;
}

AwaitingReplyQueue::ReportQueueItem AwaitingReplyQueue::take(int replyId)
{
    std::lock_guard<std::mutex> guard(d->lock);
    // Returns a default-constructed item (reply id 0, send id 0, no callback) when the id is not
    // queued.
    auto it = std::find_if(d->items.begin(), d->items.end(),
                           [replyId](Item const& i) { return i.replyId == replyId; });
    if (it == d->items.end())
        return {};
    Item item = std::move(*it);
    d->items.erase(it);
    return item;
}

std::vector<AwaitingReplyQueue::ReportQueueItem>
AwaitingReplyQueue::takeIf(std::function<bool(ReportQueueItem const&)> const& ends)
{
    std::lock_guard<std::mutex> guard(d->lock);
    std::vector<Item> taken;
    // The items to keep move to the front in their order. The tail holds the ending items, still
    // in queue order, which are moved out and then erased.
    auto const kept = std::stable_partition(d->items.begin(), d->items.end(),
                                            [&ends](Item const& item) { return !ends(item); });
    std::move(kept, d->items.end(), std::back_inserter(taken));
    d->items.erase(kept, d->items.end());
    return taken;
}

bool AwaitingReplyQueue::containsIf(std::function<bool(ReportQueueItem const&)> const& matches) const
{
    std::lock_guard<std::mutex> guard(d->lock);
    return std::any_of(d->items.begin(), d->items.end(), matches);
}

void AwaitingReplyQueue::remove(unsigned sendId)
{
    std::lock_guard<std::mutex> guard(d->lock);
    // Removes every item carrying this send id, not only the first.
    d->items.erase(std::remove_if(d->items.begin(), d->items.end(),
                                  [sendId](Item const& i) { return i.requestId == sendId; }),
                   d->items.end());
}

void AwaitingReplyQueue::clear()
{
    d->items.clear();
}

int AwaitingReplyQueue::size() const
{
    return static_cast<int>(d->items.size());
}

bool AwaitingReplyQueue::empty() const
{
    return d->items.empty();
}

bool AwaitingReplyQueue::contains(int replyId) const
{
    return d->find(replyId) != nullptr;
}

bool AwaitingReplyQueue::containsRequestId(int sendId) const
{
    // The int send id is compared as unsigned, the type of requestId.
    return std::any_of(d->items.begin(), d->items.end(),
                       [sendId](Item const& i) { return i.requestId == static_cast<unsigned>(sendId); });
}

bool AwaitingReplyQueue::containsRequestInfoId(uint16_t id) const
{
    return std::any_of(d->items.begin(), d->items.end(), [id](Item const& i) {
        // Only the request-id bits of the request-info word, as selected by
        // FLAG_REQUEST_REQUEST_ID_MASK, are compared.
        return (requestInfoOf(i.report) & FLAG_REQUEST_REQUEST_ID_MASK) == id;
    });
}

bool AwaitingReplyQueue::containsRequestInfoMessageId(uint16_t id) const
{
    return std::any_of(d->items.begin(), d->items.end(),
                       [id](Item const& i) { return (requestInfoOf(i.report) & 0x3FFF) == id; });
}

hid_report_t AwaitingReplyQueue::report(int replyId) const
{
    Item const* item = d->find(replyId);
    // An unknown id gives an all-zero report.
    return item ? item->report : hid_report_t{};
}

void AwaitingReplyQueue::updateReport(int replyId, hid_report_t&& report)
{
    // Later matching reads report id and request info from the replaced report.
    if (Item* item = d->find(replyId))
        item->report = report;
}

void AwaitingReplyQueue::addExpectedReplyIds(int replyId, std::vector<uint16_t> const& ids)
{
    // Appends without removing duplicates. The added ids count toward dataTimeoutForItem the next
    // time startDataTimeout runs.
    if (Item* item = d->find(replyId))
        item->expectedReplyIds.insert(item->expectedReplyIds.end(), ids.begin(), ids.end());
}

std::optional<unsigned> AwaitingReplyQueue::sendIdOf(int replyId) const
{
    Item const* item = d->find(replyId);
    if (!item)
        return std::nullopt;
    return item->requestId;
}

void AwaitingReplyQueue::setAckTimeout(report_id id, std::chrono::milliseconds const& timeout)
{
    // Affects only deadlines computed after the call; the deadlines already set stay as they are.
    d->ackTimeouts[id] = timeout;
}

void AwaitingReplyQueue::setDataTimeout(report_id id, std::chrono::milliseconds const& timeout)
{
    d->dataTimeouts[id] = timeout;
}

void AwaitingReplyQueue::setAcknowledgeTimeoutStart(int replyId, Clock::time_point start)
{
    std::lock_guard<std::mutex> guard(d->lock);
    if (Item* item = d->find(replyId))
        item->ackTimeout = start + d->ackTimeoutFor(reportIdOf(item->report));
}

void AwaitingReplyQueue::startDataTimeout(int replyId)
{
    std::lock_guard<std::mutex> guard(d->lock);
    Item* item = d->find(replyId);
    if (!item)
        return;
    auto const timeout = d->dataTimeoutForItem(*item);
    // Counted from now, not from the ACK's arrival or the original send.
    item->dataTimeout = Clock::now() + timeout;
    // With debug output off, the log text is never formatted.
    if (!LogCHidDevice().isDebugEnabled())
        return;
    // The throttle key holds the report id, so each id is throttled on its own. The detail lambda
    // lists the expected reply names joined without a separator.
    d->waitThrottle.log(QtDebugMsg, fmt::format("Waiting for replies to {:#06x}", reportIdOf(item->report)),
                        [item, timeout]() {
                            std::string names;
                            for (uint16_t const id : item->expectedReplyIds)
                                names += enumToString(static_cast<report_id>(id));
                            return fmt::format(
                                "Got ACK or expected reply, now waiting for {} to arrive within {}ms", names,
                                timeout.count());
                        });
}

void AwaitingReplyQueue::acknowledgeReply(int replyId)
{
    // An empty ackTimeout is what marks an item as acknowledged. An item whose ACK deadline was
    // never started reads as acknowledged too.
    if (Item* item = d->find(replyId))
        item->ackTimeout.reset();
}

bool AwaitingReplyQueue::isReplyAcknowledged(int replyId) const
{
    Item const* item = d->find(replyId);
    // True only for a queued item with no ACK deadline. The warning below treats that as an ACK
    // arriving for an already acknowledged request.
    if (!item || item->ackTimeout)
        return false;
    qCWarning(LogCHidDevice).noquote() << QString::fromStdString(
        fmt::format("The replyId {} is already acked and {} a data timeout. report: {}", replyId,
                    item->dataTimeout ? "has" : "doesn't have", reportToString(item->report)));
    return true;
}

bool AwaitingReplyQueue::isAcknowledgmentOnly(int replyId) const
{
    Item const* item = d->find(replyId);
    // Unknown ids also count as ACK-only.
    return !item || item->expectedReplyIds.empty();
}

bool AwaitingReplyQueue::incReceivedMessagesAndCheckExpectation(std::optional<int> replyId, uint16_t expected)
{
    // With no reply id or an unknown item, the answer is true, so the expectation counts as met.
    if (!replyId)
        return true;
    Item* item = d->find(*replyId);
    if (!item)
        return true;
    ++item->receivedMessages;
    // With expected 3, successive calls return false, false, then true.
    return item->receivedMessages >= expected;
}

std::optional<int> AwaitingReplyQueue::replyIdForRequestInfo(hid_report_t const& ack) const
{
    // The ACK carries the acknowledged report id as a 16-bit value at offset 2.
    uint16_t const acknowledged = readU16(ack, 2);
    uint16_t const info = requestInfoOf(ack);
    for (Item const& item : d->items) {
        if (reportIdOf(item.report) != acknowledged)
            continue;
        // Before version 3, two waiting requests with the same report id are matched oldest first.
        if (d->apiVersion >= 3 && requestInfoOf(item.report) != info)
            continue;
        return item.replyId;
    }
    return std::nullopt;
}

std::optional<int> AwaitingReplyQueue::replyIdForRequestInfoId(hid_report_t const& reply,
                                                               AckStatus status) const
{
    uint16_t const id = reportIdOf(reply);
    uint16_t const info = requestInfoOf(reply);
    // From version 3, a reply whose request-info word is below FLAG_REQUEST_DEVICE_PC matches no
    // item.
    if (d->apiVersion >= 3 && info < FLAG_REQUEST_DEVICE_PC)
        return std::nullopt;
    for (Item const& item : d->items) {
        bool const acked = !item.ackTimeout;
        // The item's ACK state must agree with `status`: AckReceived looks only at acknowledged
        // items, AckPending only at unacknowledged ones.
        if (acked != (status == AckReceived))
            continue;
        if (d->apiVersion >= 3 && (requestInfoOf(item.report) & FLAG_REQUEST_REQUEST_ID_MASK) !=
                                      (info & FLAG_REQUEST_REQUEST_ID_MASK))
            continue;
        if (std::find(item.expectedReplyIds.begin(), item.expectedReplyIds.end(), id) ==
            item.expectedReplyIds.end())
            continue;
        return item.replyId;
    }
    return std::nullopt;
}

std::optional<std::chrono::milliseconds> AwaitingReplyQueue::nextTimeoutInterval() const
{
    std::lock_guard<std::mutex> guard(d->lock);
    auto const now = Clock::now();
    std::optional<Clock::duration> earliest;
    auto const consider = [&](std::optional<Clock::time_point> const& deadline) {
        // Deadlines that have already passed are skipped. With only overdue items the result is
        // nullopt, and takeTimeoutedReports has to collect them.
        if (deadline && *deadline > now && (!earliest || *deadline - now < *earliest))
            earliest = *deadline - now;
    };
    for (Item const& item : d->items) {
        consider(item.ackTimeout);
        consider(item.dataTimeout);
    }
    if (!earliest)
        return std::nullopt;
    // The cast truncates, and 1 ms is added so the deadline is strictly past when the timer fires,
    // as the < test in takeTimeoutedReports needs. A deadline 12.4 ms away gives 13 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(*earliest) + std::chrono::milliseconds(1);
}

std::vector<AwaitingReplyQueue::ReportQueueItem> AwaitingReplyQueue::takeTimeoutedReports()
{
    std::lock_guard<std::mutex> guard(d->lock);
    std::vector<Item> timedOut;
    std::vector<int> replyIds;
    for (Item const& item : d->items) {
        auto const now = Clock::now();
        bool const ackPassed = item.ackTimeout && *item.ackTimeout < now;
        bool const dataPassed = item.dataTimeout && *item.dataTimeout < now;
        if (!ackPassed && !dataPassed)
            continue;
        // When both deadlines have passed, the message names the ACK time-out.
        auto const timeout =
            ackPassed ? d->ackTimeoutFor(reportIdOf(item.report)) : d->dataTimeoutForItem(item);
        std::string const message =
            fmt::format("{} {} after {}ms.", ackPassed ? "No acknowledgment of" : "No data received for",
                        reportToString(item.report), timeout.count());
        AwaitingReplyQueuePrivate::log(reportIdOf(item.report) == REP_SUPPORTED_REPORTS_IN, message);
        // Copies go to the caller, callbacks included. The originals are erased below by reply id,
        // after the loop, so the iteration stays valid.
        timedOut.push_back(item);
        replyIds.push_back(item.replyId);
    }
    d->items.erase(std::remove_if(d->items.begin(), d->items.end(),
                                  [&replyIds](Item const& i) {
                                      return std::find(replyIds.begin(), replyIds.end(), i.replyId) !=
                                             replyIds.end();
                                  }),
                   d->items.end());
    return timedOut;
}

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
