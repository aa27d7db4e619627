#pragma once

#include "hid/report/request/callbacklist.h"
#include "hid/report/request/requestreport.h"

#include <string>
#include <unordered_map>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Lists the reader's remote procedures and executes one.
class SupportedRpcs : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "SupportedRpcs";
    using RpcMap = std::unordered_map<unsigned short, std::string>;

    explicit SupportedRpcs(ProtocolHandler& handler)
        : RequestReport(handler, {REP_RPC_ENDPOINTS_IN, REP_RPC_EXECUTE_OUT})
    {
    }

    void sendRead(OptionalCallback callback = std::nullopt);
    // An id not in the list is answered at once with InvalidRequest.
    void sendExecute(uint16_t id, OptionalCallback callback = std::nullopt);
    RpcMap& supportedRpcs() { return m_supportedRpcs; }
    bool enumerated() const { return m_enumerated; }
    void addSupportedRpcsChangedCallback(std::function<void(RpcMap const&)> callback)
    {
        m_changedCallbacks.add(std::move(callback));
    }

    void clearState() override;
    ProcessingResult processIncomingReply(hid_report_t const& report) override;

private:
    bool m_enumerated = false;
    RpcMap m_supportedRpcs;
    CallbackList<RpcMap const&> m_changedCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
