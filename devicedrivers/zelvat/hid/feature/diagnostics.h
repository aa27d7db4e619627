#pragma once

#include "hid/feature/feature.h"

#include <QByteArray>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

// Collects a diagnostic report for the support: a table of every data field
// with its value, then what the reader type adds. Progress goes out as
// transient values {step, maxProgress()}; the report is the result and the
// descriptor, also when a step failed (then it holds what was collected).
class Diagnostics : public Feature
{
public:
    using Done = std::function<void(ReturnCode, QByteArray)>;

    Diagnostics(Device& device, FeatureHandler& handler);

    Device::DeviceFeature type() const override { return Device::DF_Diagnostics; }
    void trigger(OptionalResultCallback&& callback) override;
    virtual bool isAvailable() const;
    virtual int maxProgress() const { return 3; }
    virtual void doDeviceSpecificDiagnostics(Done&& done);

    // The table of the data-field cache: header line and one line per field.
    static QByteArray dataFieldTable(report::request::DataFields& dataFields);

protected:
    void setProgress(int progress);
    void incrementProgress() { setProgress(m_progress + 1); }
    // Executions that must not overlap with the diagnostics refuse it instead.
    virtual bool conflictingExecution() const { return false; }

private:
    void dumpDataFields(OptionalResultCallback const& callback);
    void emitReport(ReturnCode code, OptionalResultCallback const& callback);

    QByteArray m_report;
    int m_progress = 0;
};

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
