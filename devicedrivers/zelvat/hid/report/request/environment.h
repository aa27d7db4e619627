#pragma once

#include "hid/report/request/requestreport.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Temperature, humidity and acceleration of the reader.
class Environment : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "AbsEnvironment";

    struct EnvValues
    {
        float temperature = 0;
        float humidity = 0;
        int accelerationX = 0;
        int accelerationY = 0;
        int accelerationZ = 0;
    };

    explicit Environment(ProtocolHandler& handler)
        : RequestReport(handler, {REP_ENVIRONMENT_IN})
    {
    }

    void request(OptionalCallback callback = std::nullopt);
    void addTemperatureChangedCallback(std::function<void(float)> callback);
    void addHumidityChangedCallback(std::function<void(float)> callback);
    void addAccelerationChangedCallback(std::function<void(int, int, int)> callback);
    ProcessingResult processIncomingReply(hid_report_t const& report) override;
    static EnvValues decode(hid_report_t const& report);

private:
    std::vector<std::function<void(float)>> m_temperatureCallbacks;
    std::vector<std::function<void(float)>> m_humidityCallbacks;
    std::vector<std::function<void(int, int, int)>> m_accelerationCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
