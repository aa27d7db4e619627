/*
 * Kelv96 reader's device-specific diagnostics step: it runs one measurement over all wells and
 * then reads the shutter test file, returning both as text for the base Diagnostics report.
 * Availability needs the base conditions and a supported Kelv96TriggerMeasurement report, and is
 * set again whenever that report's support changes. Each reply increments progress once before its
 * checks, then either calls done with a return code and the text gathered so far or moves on to
 * the next request.
 */
#include "hid/feature/kelv96diagnostics.h"

#include "hid/report/request/files.h"
#include "hid/report/request/kelv96triggermeasurement.h"

#include <fmt/format.h>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::Files;
using report::request::Kelv96TriggerMeasurement;

Kelv96Diagnostics::Kelv96Diagnostics(Device& device, FeatureHandler& handler)
    : Diagnostics(device, handler)
{
    reportHandler().callWhenAvailable<Kelv96TriggerMeasurement>([this](Kelv96TriggerMeasurement& report) {
        // Set at once from the current state, and again on each support change below.
        setFeatureAvailable(isAvailable());
        report.addSupportedChangedCallback(guarded([this](bool) { setFeatureAvailable(isAvailable()); }));
    });
}

bool Kelv96Diagnostics::isAvailable() const
{
    auto report = reportHandler().reportPointer<Kelv96TriggerMeasurement>();
    return Diagnostics::isAvailable() && report && report->supported();
}

// A running luminescence measurement makes the diagnostics refuse to start.
bool Kelv96Diagnostics::conflictingExecution() const
{
    // The measurement step shares the measurement report's page cache.
    return handler().currentlyExecuting(Device::DF_LuminescenceMeasurement);
}

void Kelv96Diagnostics::doDeviceSpecificDiagnostics(Done&& done)
{
    std::array<bool, Kelv96TriggerMeasurement::Wells> allWells;
    allWells.fill(true);
    auto measurement = reportHandler().reportPointer<Kelv96TriggerMeasurement>();
    if (!measurement) {
        // Without the report, done fails with no text and progress is not incremented.
        done(report::Report::InvalidRequest, QByteArray());
        return;
    }
    // 1000000 microseconds is the one-second integration the report text names; the all-true mask
    // selects every well.
    measurement->measure(
        std::chrono::microseconds(1000000), 0, allWells,
        replyHandler([this, done = std::move(done)](ReturnCode code, std::any const& value) {
            // Incremented before any check, so the step counts whether it succeeded or not.
            incrementProgress();
            if (code != report::Report::Ok) {
                done(code, QByteArray());
                return;
            }
            auto const* results = std::any_cast<Kelv96TriggerMeasurement::Kelv96Results>(&value);
            if (!results) {
                done(report::Report::InvalidRequest, QByteArray());
                return;
            }
            std::string text = "Empty measurement (1s integration / all wells)\n";
            for (auto const& set : results->values)
                text += fmt::format("{:.6f}", fmt::join(set.begin(), set.end(), ",")) + "\n";
            auto files = reportHandler().reportPointer<Files>();
            if (!files) {
                // Without the Files report the measurement text is still handed on, but with
                // InvalidRequest.
                done(report::Report::InvalidRequest, QByteArray::fromStdString(text));
                return;
            }
            files->readFile(ShutterTestFile,
                            replyHandler([this, done, text](ReturnCode fileCode, std::any const& contents) {
                                incrementProgress();
                                QByteArray data = QByteArray::fromStdString(text);
                                // A failed or mistyped file read still returns the measurement
                                // text with the failing code.
                                if (fileCode != report::Report::Ok) {
                                    done(fileCode, data);
                                    return;
                                }
                                auto const* bytes = std::any_cast<std::vector<unsigned char>>(&contents);
                                if (!bytes) {
                                    done(report::Report::InvalidRequest, data);
                                    return;
                                }
                                data.append("\n\nShutter Test Data\n");
                                // The file's bytes are appended raw after a header line, and the
                                // whole text ends with Ok.
                                data.append(reinterpret_cast<char const*>(bytes->data()),
                                            static_cast<int>(bytes->size()));
                                done(report::Report::Ok, data);
                            }));
        }));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
