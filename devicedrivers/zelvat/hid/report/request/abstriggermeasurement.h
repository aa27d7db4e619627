#pragma once

#include "hid/report/request/requestreport.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Base of an absorbance reader's measurement report: measure and calibrate at a
// signal and a reference wavelength. The reader model decodes the replies.
class AbsTriggerMeasurement : public RequestReport
{
public:
    static constexpr char const* INTERFACE = "AbsTriggerMeasurement";

    AbsTriggerMeasurement(ProtocolHandler& handler, std::vector<uint16_t> const& reportIds)
        : RequestReport(handler, reportIds)
    {
    }

    virtual void measure(short signalWavelength, short referenceWavelength, unsigned char flags,
                         OptionalCallback callback = std::nullopt);
    // The first calibration, or one at the same wavelength, starts over (mode 1);
    // one at another wavelength follows up (mode 2).
    virtual void calibrate(short signalWavelength, short referenceWavelength, unsigned char flags,
                           OptionalCallback callback = std::nullopt);
    virtual uint16_t measurementReplyId() const = 0;
    virtual uint16_t calibrationReplyId() const = 0;

    void addMeasurementLineReceivedCallback(void* owner, std::function<void(std::string const&)>&& callback);
    void removeMeasurementLineReceivedCallback(void* owner);
    void clearState() override;

    std::vector<int> const& calibratedWavelengths() const { return m_calibratedWavelengths; }
    static hid_report_t triggerReport(short signalWavelength, short referenceWavelength, unsigned char mode,
                                      unsigned char flags);

protected:
    std::unordered_map<void*, std::function<void(std::string const&)>> m_measurementLineCallbacks;

private:
    std::optional<int> m_lastCalibrationWavelength;
    std::vector<int> m_calibratedWavelengths;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
