#pragma once

#include "hid/report/request/callbacklist.h"
#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Asks which report ids the device understands; the answer may come in pages.
class SupportedReports : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "SupportedReports";
    // 29 ids fit a page; every report id there is fits a handful of pages. A
    // reader that sends more never finishes its list: the request fails.
    static constexpr unsigned MaximumPages = 32;

    explicit SupportedReports(ProtocolHandler& handler)
        : RequestReport(handler, {})
    {
    }

    void send(OptionalCallback&& callback);
    std::vector<uint16_t> const& supportedReports() const { return m_supportedReports; }
    bool reportSupported(uint16_t reportId) const;
    void addSupportedReportsChangedCallback(std::function<void(std::vector<uint16_t> const&)>&& callback)
    {
        m_changedCallbacks.add(std::move(callback));
    }

    void clearState() override;
    ProcessingResult processIncomingReply(hid_report_t const& report) override;

private:
    std::vector<uint16_t> m_supportedReports;
    unsigned m_pagesReceived = 0;
    CallbackList<std::vector<uint16_t> const&> m_changedCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
