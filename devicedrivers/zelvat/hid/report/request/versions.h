#pragma once

#include "hid/report/request/informationrequest.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Firmware versions of the main controller and the network module.
class Versions : public InformationRequest<Versions, REP_VERSIONS_IN>
{
public:
    static constexpr char const* INTERFACE = "Versions";

    struct VersionsResult
    {
        uint32_t system = 0;
        uint32_t stm = 0;
        uint32_t stmDev = 0;
        uint32_t esp = 0;
        uint32_t espDev = 0;
        uint32_t stmBoot = 0;
    };

    using InformationRequest::InformationRequest;

    void addVersionsChangedCallback(std::function<void(VersionsResult const&)> callback)
    {
        m_callbacks.add(std::move(callback));
    }
    static VersionsResult decode(hid_report_t const& report);

private:
    friend InformationRequest;
    void notify(VersionsResult const& versions) const { m_callbacks.callAll(versions); }

    CallbackList<VersionsResult const&> m_callbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
