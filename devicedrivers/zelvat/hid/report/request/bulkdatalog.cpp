/*
 * Reassembles log messages that the reader pushes unasked as bulk reports. Each chunk holds up to
 * 52 bytes after a 10-byte header that carries the offset and total length. Chunks must arrive in
 * order starting at offset 0. The buffer, the expected total and the count received so far are the
 * state kept between reports. A complete message is logged and passed to every registered
 * callback.
 */
#include "hid/report/request/bulkdatalog.h"

#include "hid/hidstrings.h"
#include "hid/report/protocolhandler.h"
#include "logcategories.h"
#include "logthrottle.h"

#include <algorithm>
#include <cstring>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

BulkDataLog::BulkDataLog(ProtocolHandler& handler)
    : RequestReport(handler, {})
    , m_messageThrottle(LogCHidDeviceLog())
{
}

void BulkDataLog::addLogReceivedCallback(void* owner, std::function<void(std::string const&)> callback)
{
    m_logReceivedCallbacks.add(owner, std::move(callback));
}

void BulkDataLog::removeLogReceivedCallback(void* owner)
{
    m_logReceivedCallbacks.remove(owner);
}

void BulkDataLog::clearState()
{
    // Drops a partly received message, so the next one must start again at offset 0.
    m_buffer.clear();
    m_total = 0;
    m_received = 0;
}

RequestReport::ProcessingResult BulkDataLog::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    if (reportIdOf(report) != REP_BULK_DATA_INOUT)
        return result;
    uint32_t const offset = readU32(report, 2);
    uint32_t const total = readU32(report, 6);
    // Claimed in every case: a malformed chunk is dropped here rather than NACKed.
    result.state = Acknowledged;
    // This also drops every chunk whose total is 0.
    if (offset >= total) {
        protocolHandler().logThrottle().warning("Device log chunk outside its message", [&report]() {
            return fmt::format("Dropping a device log chunk outside its message: {}", reportToString(report));
        });
        return result;
    }
    if (offset == 0) {
        if (m_received != 0)
            protocolHandler().logThrottle().warning("Device log message cut off", []() {
                return std::string("A device log message was cut off by the start of the next one.");
            });
        m_buffer.clear();
        m_total = total;
        m_received = 0;
    } else if (offset != m_received || total != m_total) {
        protocolHandler().logThrottle().warning("Device log chunk out of order", [this, &report]() {
            return fmt::format(
                "Dropping a device log chunk that does not continue the message at {} of {}: {}", m_received,
                m_total, reportToString(report));
        });
        return result;
    }
    uint32_t const chunk = std::min<uint32_t>(total - offset, 52);
    // m_received advances by the whole chunk even when the buffer is full, so later chunks still
    // match. Only the stored text is cut at MaximumMessageLength.
    m_received = offset + chunk;
    uint32_t const room = MaximumMessageLength - std::min<uint32_t>(MaximumMessageLength, m_buffer.size());
    uint32_t const kept = std::min(chunk, room);
    m_buffer.insert(m_buffer.end(), report.bytes + 10, report.bytes + 10 + kept);
    if (m_received < total)
        return result;
    finishMessage();
    result.state = Finished;
    return result;
}

void BulkDataLog::finishMessage()
{
    // The text ends at the first NUL byte, or at the end of the buffer if there is none.
    auto const end = std::find(m_buffer.begin(), m_buffer.end(), '\0');
    std::string const text(m_buffer.begin(), end);
    if (LogCHidDeviceLog().isInfoEnabled())
        m_messageThrottle.log(text);
    // The callbacks get the text whether or not info logging is enabled.
    m_logReceivedCallbacks.callAll(text);
    m_buffer.clear();
    m_total = 0;
    m_received = 0;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
