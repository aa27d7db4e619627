#pragma once

#include "hid/report/request/callbacklist.h"
#include "hid/report/request/requestreport.h"

#include <chrono>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Base of the requests that read one block of values: a report carrying only
// its id `Id` goes out, and the one reply with the same id answers it.
//
// `Derived` provides `static Result decode(hid_report_t const&)` and a
// `notify(Result const&)` that tells its listeners (it may stay private when
// `Derived` declares `friend InformationRequest;`). The decoded `Result` is also
// the value handed to the request's callback.
template<typename Derived, report_id Id>
class InformationRequest : public RequestReport
{
public:
    explicit InformationRequest(ProtocolHandler& handler)
        : RequestReport(handler, {Id})
    {
    }

    // `delay` holds the request back, for polling.
    void request(OptionalCallback callback = std::nullopt, std::chrono::milliseconds delay = {})
    {
        sendPlainRequest(Id, std::move(callback), delay);
    }

    ProcessingResult processIncomingReply(hid_report_t const& report) override
    {
        ProcessingResult result;
        if (reportIdOf(report) != Id)
            return result;
        result.replyId =
            awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
        result.state = Finished;
        // Only the reply to a request of ours is taken: one that comes unasked
        // (or before the request's ACK) changes nothing.
        if (!result.replyId)
            return result;
        auto const value = Derived::decode(report);
        result.value = value;
        static_cast<Derived*>(this)->notify(value);
        return result;
    }
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
