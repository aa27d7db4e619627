#pragma once

#include "hid/report/report.h"

#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace response {

// Base of the reports for exchanges the device opens.
class ResponseReport : public Report
{
public:
    ResponseReport(ProtocolHandler& handler, std::vector<uint16_t>&& reportIds)
        : Report(handler)
        , m_reportIds(std::move(reportIds))
    {
    }

    // NotHandled when the report is not for this object; any other state means handled.
    virtual ProcessingState processIncomingRequest(hid_report_t const& report) = 0;

    std::vector<uint16_t> const& involvedReportIds() const { return m_reportIds; }
    bool disabled() const { return m_disabled; }
    void setDisabled(bool disabled) { m_disabled = disabled; }

    // The word of a further response in the same exchange: the next message id,
    // wrapping to 0 within the same request id.
    static uint16_t nextResponseRequesterInfo(uint16_t info)
    {
        if ((info & FLAG_REQUEST_MESSAGE_ID_MASK) != FLAG_REQUEST_MESSAGE_ID_MASK)
            return static_cast<uint16_t>(info + 1);
        return static_cast<uint16_t>(info & 0xFF80);
    }

private:
    std::vector<uint16_t> m_reportIds;
    bool m_disabled = false;
};

} // namespace response
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
