/*
 * Declares the reader's environment request on the InformationRequest base for REP_ENVIRONMENT_IN.
 * A static decode turns a report into EnvValues, and there are three listener lists, one per
 * reading, filled through the add methods and called by notify.
 */
#pragma once

#include "hid/report/request/informationrequest.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Temperature, humidity and acceleration of the reader.
class Environment : public InformationRequest<Environment, REP_ENVIRONMENT_IN>
{
public:
    static constexpr char const* INTERFACE = "AbsEnvironment";

    // Temperature and humidity are scaled in decode; the three acceleration axes keep the raw
    // signed counts.
    struct EnvValues
    {
        float temperature = 0;
        float humidity = 0;
        int accelerationX = 0;
        int accelerationY = 0;
        int accelerationZ = 0;
    };

    using InformationRequest::InformationRequest;

    void addTemperatureChangedCallback(std::function<void(float)> callback)
    {
        m_temperatureCallbacks.add(std::move(callback));
    }
    void addHumidityChangedCallback(std::function<void(float)> callback)
    {
        m_humidityCallbacks.add(std::move(callback));
    }
    void addAccelerationChangedCallback(std::function<void(int, int, int)> callback)
    {
        m_accelerationCallbacks.add(std::move(callback));
    }
    static EnvValues decode(hid_report_t const& report);

private:
    // Making the base template a friend gives it access to the private notify.
    friend InformationRequest;
    void notify(EnvValues const& values) const;

    CallbackList<float> m_temperatureCallbacks;
    CallbackList<float> m_humidityCallbacks;
    CallbackList<int, int, int> m_accelerationCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
