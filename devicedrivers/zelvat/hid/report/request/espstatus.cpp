#include "hid/report/request/espstatus.h"

#include "hid/report/protocolhandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
template<typename... Args, typename... Values>
void callAll(std::vector<std::function<void(Args...)>> const& callbacks, Values const&... values)
{
    auto const copy = callbacks;
    for (auto const& callback : copy)
        callback(values...);
}

RequestReport::ProcessingResult start(RequestReport const& report, hid_report_t const& reply, uint16_t id)
{
    RequestReport::ProcessingResult result;
    if (reportIdOf(reply) != id)
        return result;
    result.replyId =
        report.awaitingReplyQueue().replyIdForRequestInfoId(reply, AwaitingReplyQueue::AckReceived);
    result.state = Report::Finished;
    return result;
}
} // namespace

void EspStatus::request(OptionalCallback callback, std::chrono::milliseconds delay)
{
    protocolHandler().sendReport(makeReport(REP_ESP_STATUS_IN), {REP_ESP_STATUS_IN}, std::move(callback),
                                 delay);
}

void EspStatus::addEspStatusChangedCallback(std::function<void(EspStatusResult const&)> callback)
{
    m_callbacks.push_back(std::move(callback));
}

EspStatus::EspStatusResult EspStatus::decode(hid_report_t const& report)
{
    EspStatusResult s;
    s.connectionState = static_cast<esp_connection_state>(report.bytes[2]);
    s.lastConnectionError = static_cast<esp_connection_error>(report.bytes[3]);
    s.isConnectedToCloud = report.bytes[4] != 0;
    s.lastCloudConnectionError = readU32(report, 5);
    s.selfTestStatus = static_cast<esp_self_test_state>(report.bytes[9]);
    s.selfTestErrors = readU32(report, 10);
    s.wifiMode = static_cast<esp_wifi_phy_mode>(report.bytes[14]);
    s.wifiRssi = readI16(report, 15);
    return s;
}

RequestReport::ProcessingResult EspStatus::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result = start(*this, report, REP_ESP_STATUS_IN);
    if (result.state == NotHandled)
        return result;
    EspStatusResult const status = decode(report);
    result.value = status;
    callAll(m_callbacks, status);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
