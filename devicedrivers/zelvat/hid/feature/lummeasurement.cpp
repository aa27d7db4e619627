/*
 * Runs one luminescence readout. trigger refuses while diagnostics runs, reads the stored
 * LuminescenceMeasurement_config, copies its well selection into a fixed array and converts its
 * integration time to microseconds, then passes both to the Kelv96TriggerMeasurement report. The
 * reply becomes either a failure text (silenceReason for timeouts, failureReason otherwise) or the
 * first result set as a list of floats. The readout side goes into the descriptor. Availability
 * follows the report's supported state, read once when the report appears and again on every
 * change.
 */
#include "hid/feature/lummeasurement.h"

#include "hid/report/request/kelv96triggermeasurement.h"
#include "logcategories.h"

#include "devices/deviceerrorcode.h"
#include "devices/luminescencemeasurement_config.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::Kelv96TriggerMeasurement;

LumMeasurement::LumMeasurement(Device& device, FeatureHandler& handler)
    : Feature(device, handler)
{
    reportHandler().callWhenAvailable<Kelv96TriggerMeasurement>([this](Kelv96TriggerMeasurement& report) {
        // Reading supported() at once covers the state the report had before the change callback
        // was registered.
        setFeatureAvailable(report.supported());
        report.addSupportedChangedCallback(
            guarded([this](bool supported) { setFeatureAvailable(supported); }));
    });
}

QVariant LumMeasurement::silenceReason(std::any const& value)
{
    // The pointer form of any_cast yields null instead of throwing when the value holds another
    // type, so an empty or foreign value gives an invalid QVariant.
    auto const* silence = std::any_cast<report::Report::Silence>(&value);
    if (!silence)
        return {};
    if (*silence == report::Report::Silence::NoAcknowledgment)
        //% "The reader stopped answering the request to read the plate."
        return qtTrId("com.zelvat-Kelv96-trigger-unanswered");
    //% "The reader began the readout but did not send all of its result pages."
    return qtTrId("com.zelvat-Kelv96-result-pages-missing");
}

void LumMeasurement::trigger(OptionalResultCallback&& callback)
{
    // Diagnostics measures through the same report and its page cache; the two
    // must not interleave.
    if (handler().currentlyExecuting(Device::DF_Diagnostics)) {
        qCWarning(LogCHidDevice) << "Luminescence measurement refused: device diagnostics are running.";
        finishFeatureExecution({}, report::Report::InvalidRequest, callback);
        return;
    }
    QVariant const stored = device().configuration(Device::DF_LuminescenceMeasurement);
    // A missing or foreign configuration falls back to a default-constructed one, which then faces
    // the checks below.
    LuminescenceMeasurement_config const config =
        stored.userType() == qMetaTypeId<LuminescenceMeasurement_config>()
            ? stored.value<LuminescenceMeasurement_config>()
            : LuminescenceMeasurement_config();
    QVector<bool> const selected = config.selectedWells();
    // A zero or negative time and a selection that does not name every well are
    // configurations the reader cannot run.
    if (config.integrationTime().count() <= 0 || selected.size() < Kelv96TriggerMeasurement::Wells) {
        // A selection longer than the reader's well count passes this check; the copy loop below
        // takes only the first Wells entries.
        emitErrorOccured(ERROR_DEVICE_INVALID_CONFIGURATION, QString());
        finishFeatureExecution({}, report::Report::InvalidRequest, callback);
        return;
    }
    std::array<bool, Kelv96TriggerMeasurement::Wells> wells{};
    for (int i = 0; i < Kelv96TriggerMeasurement::Wells; ++i)
        wells[static_cast<std::size_t>(i)] = selected.at(i);
    // duration_cast turns whatever unit the configuration uses into microseconds, truncating
    // toward zero for finer units; 2 ms, for example, goes out as 2000.
    auto const integration = std::chrono::duration_cast<std::chrono::microseconds>(config.integrationTime());
    reportHandler().report<Kelv96TriggerMeasurement>().measure(
        integration, 0, wells,
        replyHandler([this, callback = std::move(callback)](ReturnCode code, std::any const& value) {
            // A timeout keeps its own return code, but its text comes from silenceReason, which
            // tells an unanswered trigger apart from missing result pages.
            if (code == report::Report::Timeout) {
                finishFeatureExecution(silenceReason(value), code, callback);
                return;
            }
            // Any other failure passes the reader's code through unchanged, with the text
            // failureReason draws from the value.
            if (code != report::Report::Ok) {
                finishFeatureExecution(failureReason(value), code, callback);
                return;
            }
            auto const* results = std::any_cast<Kelv96TriggerMeasurement::Kelv96Results>(&value);
            if (!results) {
                qCCritical(LogCHidDevice)
                    << "Result of Kelv96TriggerMeasurement report could not be cast to Kelv96Results.";
                finishFeatureExecution({}, report::Report::InvalidRequest, callback);
                return;
            }
            // Only the first result set is used. A reply with no sets at all is finished as an
            // invalid request rather than as an empty measurement.
            if (results->values.empty()) {
                qCCritical(LogCHidDevice) << "Result of Kelv96TriggerMeasurement is empty.";
                finishFeatureExecution({}, report::Report::InvalidRequest, callback);
                return;
            }
            // The descriptor is set before the execution is finished, so listeners already see the
            // readout side when the result arrives.
            setDescriptorValue(QVariant(results->isBottomReadout));
            QList<float> values;
            // Reserve fits one value per well; the loop copies however many values the first set
            // actually holds.
            values.reserve(Kelv96TriggerMeasurement::Wells);
            for (float const value : results->values.front())
                values.append(value);
            finishFeatureExecution(QVariant::fromValue(values), report::Report::Ok, callback);
        }));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
