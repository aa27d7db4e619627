/*
 * Turns an environment report into scaled readings and hands each reading to its own listeners.
 */
#include "hid/report/request/environment.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

Environment::EnvValues Environment::decode(hid_report_t const& report)
{
    EnvValues values;
    // Temperature is in signed hundredths and humidity in signed thousandths: raw 2350 gives 23.5
    // and raw 450 gives 0.45. The acceleration axes stay raw.
    values.temperature = static_cast<float>(readI16(report, 2)) / 100.0f;
    values.humidity = static_cast<float>(readI16(report, 4)) / 1000.0f;
    values.accelerationX = readI16(report, 6);
    values.accelerationY = readI16(report, 8);
    values.accelerationZ = readI16(report, 10);
    return values;
}

void Environment::notify(EnvValues const& values) const
{
    // The temperature, humidity and acceleration listeners run in that order, and each list calls
    // a copy of itself.
    m_temperatureCallbacks.callAll(values.temperature);
    m_humidityCallbacks.callAll(values.humidity);
    m_accelerationCallbacks.callAll(values.accelerationX, values.accelerationY, values.accelerationZ);
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
