/*
 * Builds and sends the host's ACK or NACK for a report the device opened; ack and nack both go
 * through sendReport, which builds the answer and hands it to the protocol handler.
 */
#include "hid/report/response/acknowledge.h"

#include "hid/report/protocolhandler.h"

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace response {

hid_report_t Acknowledge::build(hid_report_t const& report, uint16_t code, std::string const& text)
{
    hid_report_t answer = makeReport(REP_ACK_INOUT);
    writeU16(answer, 2, reportIdOf(report));
    writeU16(answer, 4, code);
    // Text past 55 bytes is cut: a 70-byte text sends its first 55.
    std::size_t const length = std::min<std::size_t>(text.size(), MaximumTextLength);
    std::copy_n(text.begin(), length, answer.bytes + 6);
    // The answer carries the request info of the report it answers.
    setRequestInfo(answer, requestInfoOf(report));
    return answer;
}

void Acknowledge::ack(hid_report_t const& report)
{
    sendReport(report, ACK_CODE_OK, {});
}

void Acknowledge::nack(hid_report_t const& report, uint16_t code, std::string const& text)
{
    sendReport(report, code, text);
}

void Acknowledge::sendReport(hid_report_t const& report, uint16_t code, std::string const& text)
{
    protocolHandler().sendResponse(build(report, code, text));
}

} // namespace response
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
