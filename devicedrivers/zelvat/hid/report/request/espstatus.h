/*
 * Reads the network module's state: the InformationRequest base sends a report carrying only
 * REP_ESP_STATUS_IN, and the one reply to that request is turned by decode into an
 * EspStatusResult. The base then calls the private notify, reachable through the friend
 * declaration. Each listener added with addEspStatusChangedCallback therefore gets the same
 * decoded value the request's callback receives.
 */
#pragma once

#include "hid/report/request/informationrequest.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// State of the network module.
class EspStatus : public InformationRequest<EspStatus, REP_ESP_STATUS_IN>
{
public:
    static constexpr char const* INTERFACE = "EspStatus";

    struct EspStatusResult
    {
        esp_connection_state connectionState = ESP_CONNECTION_STATE_WIFI_NOT_CONFIGURED;
        esp_connection_error lastConnectionError = ESP_CONNECTION_ERROR_NO_ERROR;
        bool isConnectedToCloud = false;
        uint32_t lastCloudConnectionError = 0;
        esp_self_test_state selfTestStatus = ESP_SELF_TEST_STATE_SUCCESS;
        uint32_t selfTestErrors = 0;
        esp_wifi_phy_mode wifiMode = FLAG_ESP_WIFI_PHY_MODE_NONE;
        int16_t wifiRssi = 0;
    };

    using InformationRequest::InformationRequest;

    // Listeners fire only for replies to requests of ours; an unasked reply reaches none of them.
    void addEspStatusChangedCallback(std::function<void(EspStatusResult const&)> callback)
    {
        m_callbacks.add(std::move(callback));
    }
    static EspStatusResult decode(hid_report_t const& report);

private:
    friend InformationRequest;
    void notify(EspStatusResult const& status) const { m_callbacks.callAll(status); }

    CallbackList<EspStatusResult const&> m_callbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
