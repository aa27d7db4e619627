#include "hid/report/request/environment.h"

#include "hid/report/protocolhandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
template<typename... Args, typename... Values>
void callAll(std::vector<std::function<void(Args...)>> const& callbacks, Values const&... values)
{
    auto const copy = callbacks;
    for (auto const& callback : copy)
        callback(values...);
}

RequestReport::ProcessingResult start(RequestReport const& report, hid_report_t const& reply, uint16_t id)
{
    RequestReport::ProcessingResult result;
    if (reportIdOf(reply) != id)
        return result;
    result.replyId =
        report.awaitingReplyQueue().replyIdForRequestInfoId(reply, AwaitingReplyQueue::AckReceived);
    result.state = Report::Finished;
    return result;
}
} // namespace

void Environment::request(OptionalCallback callback)
{
    protocolHandler().sendReport(makeReport(REP_ENVIRONMENT_IN), {REP_ENVIRONMENT_IN}, std::move(callback));
}

void Environment::addTemperatureChangedCallback(std::function<void(float)> callback)
{
    m_temperatureCallbacks.push_back(std::move(callback));
}

void Environment::addHumidityChangedCallback(std::function<void(float)> callback)
{
    m_humidityCallbacks.push_back(std::move(callback));
}

void Environment::addAccelerationChangedCallback(std::function<void(int, int, int)> callback)
{
    m_accelerationCallbacks.push_back(std::move(callback));
}

Environment::EnvValues Environment::decode(hid_report_t const& report)
{
    EnvValues values;
    values.temperature = static_cast<float>(readI16(report, 2)) / 100.0f;
    values.humidity = static_cast<float>(readI16(report, 4)) / 1000.0f;
    values.accelerationX = readI16(report, 6);
    values.accelerationY = readI16(report, 8);
    values.accelerationZ = readI16(report, 10);
    return values;
}

RequestReport::ProcessingResult Environment::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result = start(*this, report, REP_ENVIRONMENT_IN);
    if (result.state == NotHandled)
        return result;
    EnvValues const values = decode(report);
    result.value = values;
    callAll(m_temperatureCallbacks, values.temperature);
    callAll(m_humidityCallbacks, values.humidity);
    callAll(m_accelerationCallbacks, values.accelerationX, values.accelerationY, values.accelerationZ);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
