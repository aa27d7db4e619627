/*
 * Exposes the reader's temperature from the Environment report. Once that report is registered,
 * the feature's availability follows the report's supported state and every temperature the report
 * delivers becomes the descriptor. trigger asks for fresh values and finishes the execution with
 * the temperature, or with the failing return code.
 */
#include "hid/feature/ambienttemperature.h"

#include "hid/report/request/environment.h"
#include "logcategories.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::Environment;

AmbientTemperature::AmbientTemperature(Device& device, FeatureHandler& handler)
    : Feature(device, handler)
{
    reportHandler().callWhenAvailable<Environment>([this](Environment& report) {
        Environment* environment = &report;
        report.addSupportedChangedCallback(guarded([this, environment](bool supported) {
            setFeatureAvailable(supported);
            // Requesting as soon as the report becomes supported fills the descriptor without
            // waiting for anyone to trigger the feature.
            if (supported)
                environment->request();
        }));
        report.addTemperatureChangedCallback(
            guarded([this](float temperature) { setDescriptorValue(QVariant::fromValue(temperature)); }));
    });
}

void AmbientTemperature::trigger(OptionalResultCallback&& callback)
{
    reportHandler().report<Environment>().request(
        replyHandler([this, callback = std::move(callback)](ReturnCode code, std::any const& value) {
            if (code != report::Report::Ok) {
                finishFeatureExecution({}, code, callback);
                return;
            }
            // The pointer form of any_cast yields null on a type mismatch instead of throwing, and
            // that case is reported as InvalidRequest.
            auto const* values = std::any_cast<Environment::EnvValues>(&value);
            if (!values) {
                qCCritical(LogCHidDevice)
                    << "Result of the Environment.request() could not be cast to EnvValues.";
                finishFeatureExecution({}, report::Report::InvalidRequest, callback);
                return;
            }
            QVariant const temperature = QVariant::fromValue(values->temperature);
            // The descriptor is updated before finishing, so the descriptor and the execution
            // result carry the same reading.
            setDescriptorValue(temperature);
            finishFeatureExecution(temperature, report::Report::Ok, callback);
        }));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
