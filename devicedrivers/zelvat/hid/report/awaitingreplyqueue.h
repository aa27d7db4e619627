#pragma once

#include "hid/report/report.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

class AwaitingReplyQueuePrivate;

// The requests handed to the transport and not yet finished: waiting for the
// device's ACK, then (when data is expected) for the data replies. Matches
// incoming ACKs and replies to their request and keeps per-request deadlines.
//
// Operations taking a reply id expect one that is in the queue; an unknown id
// is ignored (queries answer with defaults).
class AwaitingReplyQueue
{
public:
    using Clock = std::chrono::steady_clock;

    struct ReportQueueItem
    {
        hid_report_t report{};
        unsigned requestId = 0;
        std::vector<uint16_t> expectedReplyIds;
        Report::OptionalCallback callback;
        bool dropOnTimeout = false;
        std::optional<Clock::time_point> ackTimeout;
        std::optional<Clock::time_point> dataTimeout;
        int retries = 0;
        uint64_t receivedMessages = 0;
        int replyId = 0;
    };

    enum AckStatus
    {
        AckPending = 0,
        AckReceived = 1,
    };

    static constexpr std::chrono::milliseconds DefaultTimeout{5000};
    // Setting (a number, default 1, from 0.01 to 100) that multiplies every
    // ACK and data time-out of the queues created afterwards.
    static constexpr char const* TimeoutScaleKey = "zelvat/replyTimeoutScale";

    AwaitingReplyQueue();
    ~AwaitingReplyQueue();

    void setApiVersion(unsigned version);

    int append(ReportQueueItem const& item);
    ReportQueueItem take(int replyId);
    // Takes the requests for which `ends` is true, in queue order.
    std::vector<ReportQueueItem> takeIf(std::function<bool(ReportQueueItem const&)> const& ends);
    void remove(unsigned sendId);
    void clear();
    int size() const;
    bool empty() const;
    bool contains(int replyId) const;
    bool containsRequestId(int sendId) const;
    bool containsIf(std::function<bool(ReportQueueItem const&)> const& matches) const;
    bool containsRequestInfoId(uint16_t id) const;
    bool containsRequestInfoMessageId(uint16_t id) const;
    hid_report_t report(int replyId) const;
    void updateReport(int replyId, hid_report_t&& report);
    void addExpectedReplyIds(int replyId, std::vector<uint16_t> const& ids);
    // Send id of the request, if it is in the queue.
    std::optional<unsigned> sendIdOf(int replyId) const;

    void setAckTimeout(report_id id, std::chrono::milliseconds const& timeout);
    void setDataTimeout(report_id id, std::chrono::milliseconds const& timeout);
    void setAcknowledgeTimeoutStart(int replyId, Clock::time_point start);
    void startDataTimeout(int replyId);
    void acknowledgeReply(int replyId);
    bool isReplyAcknowledged(int replyId) const;
    bool isAcknowledgmentOnly(int replyId) const;
    bool incReceivedMessagesAndCheckExpectation(std::optional<int> replyId, uint16_t expected);

    std::optional<int> replyIdForRequestInfo(hid_report_t const& ack) const;
    std::optional<int> replyIdForRequestInfoId(hid_report_t const& reply, AckStatus status) const;

    std::optional<std::chrono::milliseconds> nextTimeoutInterval() const;
    std::vector<ReportQueueItem> takeTimeoutedReports();

private:
    std::unique_ptr<AwaitingReplyQueuePrivate> d;
};

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
