#pragma once

#include "hid/report/awaitingreplyqueue.h"
#include "hid/report/report.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Base of the reports for exchanges the host opens.
class RequestReport : public Report
{
public:
    struct ProcessingResult
    {
        ProcessingState state = NotHandled;
        std::optional<int> replyId;
        std::optional<std::vector<uint16_t>> furtherExpectedReplyIds;
        std::any value;
        ReturnCode returnCode = Ok;
    };

    // An empty id list: always supported. Otherwise supported while the device
    // lists every id; the engine announces changes of its list.
    RequestReport(ProtocolHandler& handler, std::vector<uint16_t> const& reportIds);

    virtual ProcessingResult processIncomingReply(hid_report_t const& report) = 0;
    virtual bool supported() const { return m_supported; }

    void setSupported(bool supported);
    void addSupportedChangedCallback(std::function<void(bool)>&& callback);

    AwaitingReplyQueue& awaitingReplyQueue() const;
    void acknowledgeReply(int replyId);
    bool incReceivedMessagesAndCheckExpectation(std::optional<int> replyId, uint16_t expected);
    void setAckTimeout(report_id id, std::chrono::seconds const& timeout);
    void setDataTimeout(report_id id, std::chrono::seconds const& timeout);

    static void callIfValid(OptionalCallback const& callback, ReturnCode code, std::any const& value,
                            unsigned sendId)
    {
        if (callback && *callback)
            (*callback)(code, value, sendId);
    }

protected:
    // A request that is its report id alone; the reply carries the same id.
    void sendPlainRequest(report_id id, OptionalCallback&& callback,
                          std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Asks the device to list its entries of one kind, one reply per entry;
    // `listed` turns true once the whole list has arrived.
    void sendListingRequest(report_id id, bool& listed, OptionalCallback callback);
    // Sends `size` bytes as the bulk reports that continue the exchange `sendId`,
    // each chunk stamped with its offset (counted from `startOffset`) and with
    // `totalLength`; the callback follows the last chunk. Nothing is sent for no bytes.
    void sendBulkData(unsigned sendId, unsigned char const* data, std::size_t size, uint32_t startOffset,
                      uint32_t totalLength, OptionalCallback const& callback);

    // Payload bytes of one bulk report.
    static constexpr int BulkChunkBytes = 52;

private:
    bool m_supported = true;
    std::vector<std::function<void(bool)>> m_supportedChangedCallbacks;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
