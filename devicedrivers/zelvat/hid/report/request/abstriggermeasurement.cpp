/*
 * Builds absorbance trigger requests and sends them through the protocol handler, expecting the
 * reply id the subclass gives for each kind of request. Calibration keeps state across calls: the
 * last calibrated signal wavelength decides whether the next request starts over or follows up.
 * The wavelengths of each acknowledged calibration accumulate until a calibration that starts
 * over, or clearState. A measurement forgets the last wavelength, so the calibration after it
 * starts over.
 */
#include "hid/report/request/abstriggermeasurement.h"

#include "hid/report/protocolhandler.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

hid_report_t AbsTriggerMeasurement::triggerReport(short signalWavelength, short referenceWavelength,
                                                  unsigned char mode, unsigned char flags)
{
    hid_report_t report = makeReport(REP_ABS_TRIGGER_MEASUREMENT_OUT);
    // The signed wavelengths go into bytes 2 to 5 as their 16-bit bit patterns; mode and flags
    // take bytes 6 and 7.
    writeU16(report, 2, static_cast<uint16_t>(signalWavelength));
    writeU16(report, 4, static_cast<uint16_t>(referenceWavelength));
    report.bytes[6] = mode;
    report.bytes[7] = flags;
    return report;
}

void AbsTriggerMeasurement::measure(short signalWavelength, short referenceWavelength, unsigned char flags,
                                    OptionalCallback callback)
{
    m_lastCalibrationWavelength.reset();
    // The engine is told to expect measurementReplyId(), with a timeout argument of zero
    // milliseconds, and the caller's callback is passed on unchanged.
    protocolHandler().sendReport(
        triggerReport(signalWavelength, referenceWavelength, FLAG_ABS_IS_REFERENCE_MEASURE, flags),
        {measurementReplyId()}, std::move(callback), std::chrono::milliseconds(0));
}

void AbsTriggerMeasurement::calibrate(short signalWavelength, short referenceWavelength, unsigned char flags,
                                      OptionalCallback callback)
{
    unsigned char mode = FLAG_ABS_IS_REFERENCE_CALIBRATE;
    // Example: calibrate(405, 0) then calibrate(450, 0) sends CALIBRATE, then
    // SUBSEQUENT_CALIBRATE. Calibrating at 405 twice sends CALIBRATE both times and empties the
    // list before each.
    if (m_lastCalibrationWavelength && *m_lastCalibrationWavelength != signalWavelength) {
        mode = FLAG_ABS_IS_REFERENCE_SUBSEQUENT_CALIBRATE;
    } else {
        m_calibratedWavelengths.clear();
    }
    // This is set before the reply arrives, so a second calibrate sent before the first is
    // answered already sees this wavelength.
    m_lastCalibrationWavelength = signalWavelength;
    protocolHandler().sendReport(
        triggerReport(signalWavelength, referenceWavelength, mode, flags), {calibrationReplyId()},
        [this, signalWavelength, referenceWavelength,
         callback = std::move(callback)](ReturnCode code, std::any const& value, unsigned sendId) {
            if (code == Ok) {
                // Only positive wavelengths are recorded: 405/0 adds [405], and 405/620 adds [405,
                // 620].
                if (signalWavelength > 0)
                    m_calibratedWavelengths.push_back(signalWavelength);
                if (referenceWavelength > 0)
                    m_calibratedWavelengths.push_back(referenceWavelength);
            } else {
                // A failed calibration forgets the wavelength, so the next one starts over; the
                // list gathered so far stays until then.
                m_lastCalibrationWavelength.reset();
            }
            callIfValid(callback, code, value, sendId);
        },
        std::chrono::milliseconds(0));
}

void AbsTriggerMeasurement::addMeasurementLineReceivedCallback(
    void* owner, std::function<void(std::string const&)>&& callback)
{
    // A null owner is ignored, and a second add for the same owner keeps the first callback
    // because emplace does not replace.
    if (owner)
        m_measurementLineCallbacks.emplace(owner, std::move(callback));
}

void AbsTriggerMeasurement::removeMeasurementLineReceivedCallback(void* owner)
{
    if (owner)
        m_measurementLineCallbacks.erase(owner);
}

void AbsTriggerMeasurement::clearState()
{
    m_lastCalibrationWavelength.reset();
    m_calibratedWavelengths.clear();
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
