/*
 * Turns the Environment report's raw acceleration counts into an Orientation_result. While the
 * report is supported, a one-second timer asks it for new values. Every acceleration callback,
 * whether it comes from the poll or from elsewhere, updates the descriptor. trigger makes one
 * explicit request whose answer also ends the execution.
 */
#include "hid/feature/orientation.h"

#include "hid/report/request/environment.h"
#include "logcategories.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::Environment;

Orientation::Orientation(Device& device, FeatureHandler& handler)
    : Feature(device, handler)
{
    reportHandler().callWhenAvailable<Environment>([this](Environment& report) {
        // The timer lambda captures this pointer to the report rather than the callback's
        // reference parameter.
        Environment* environment = &report;
        report.addSupportedChangedCallback(guarded([this, environment](bool supported) {
            setFeatureAvailable(supported);
            if (!supported) {
                m_pollTimer.stop();
                return;
            }
            // Repeated availability changes must never poll twice per tick.
            m_pollTimer.disconnect();
            QObject::connect(&m_pollTimer, &QTimer::timeout, &this->handler(),
                             [environment]() { environment->request(); });
            m_pollTimer.start(1000);
        }));
        report.addAccelerationChangedCallback(guarded(
            [this](int x, int y, int z) { setDescriptorValue(QVariant::fromValue(fromRaw(x, y, z))); }));
    });
}

Orientation_result Orientation::fromRaw(int x, int y, int z)
{
    // Scales a signed 16-bit count to m/s² over the ±2 g range: 32767 gives 19.6133, and −16384
    // gives about −9.81.
    auto const toAcceleration = [](int raw) { return static_cast<float>(raw) / 32767.0f * 2.0f * 9.80665f; };
    Orientation_result::Side side = Orientation_result::Undetermined;
    // The raw z count has a dead band of ±4 counts, about ±0.0024 m/s², inside which the side
    // stays Undetermined; z = 5 is already Top.
    if (z > 4)
        side = Orientation_result::Top;
    else if (z < -4)
        side = Orientation_result::Bottom;
    return Orientation_result(toAcceleration(x), toAcceleration(y), toAcceleration(z), side);
}

void Orientation::trigger(OptionalResultCallback&& callback)
{
    reportHandler().report<Environment>().request(
        replyHandler([this, callback = std::move(callback)](ReturnCode code, std::any const& value) {
            if (code != report::Report::Ok) {
                // Every failure is finished as InvalidRequest whatever code the report gave,
                // together with the report's failure text.
                finishFeatureExecution(failureReason(value), report::Report::InvalidRequest, callback);
                return;
            }
            auto const* values = std::any_cast<Environment::EnvValues>(&value);
            if (!values) {
                qCCritical(LogCHidDevice)
                    << "Result of the Environment.request() could not be cast to EnvValues.";
                finishFeatureExecution({}, report::Report::InvalidRequest, callback);
                return;
            }
            QVariant const result = QVariant::fromValue(
                fromRaw(values->accelerationX, values->accelerationY, values->accelerationZ));
            setDescriptorValue(result);
            finishFeatureExecution(result, report::Report::Ok, callback);
        }));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
