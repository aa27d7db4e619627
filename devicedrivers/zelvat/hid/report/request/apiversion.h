#pragma once

#include "hid/report/request/informationrequest.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Asks the device's protocol version.
class ApiVersion : public InformationRequest<ApiVersion, REP_API_VERSION_IN>
{
public:
    static constexpr char const* INTERFACE = "ApiVersion";

    using InformationRequest::InformationRequest;

    void addVersionNumberChangedCallback(std::function<void(unsigned)>&& callback)
    {
        m_versionChangedCallbacks.add(std::move(callback));
    }
    static unsigned decode(hid_report_t const& report) { return readU32(report, 2); }

private:
    friend InformationRequest;
    void notify(unsigned version) const;

    CallbackList<unsigned> m_versionChangedCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
