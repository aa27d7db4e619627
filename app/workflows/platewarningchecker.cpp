/*
 * Starts a single-shot delay, then asks the reader for its plate-detection status, and turns on
 * the application's plate warning only when that answer, delivered through the device's executed
 * signal, shows the slot still occupied. Descriptor changes and results that show an empty slot,
 * separated parts or a completed calibration stop the delay and clear the warning. m_checkPending
 * links the delayed request to its answer, so a detection run for any other reason never raises
 * the warning.
 */
#include "workflows/platewarningchecker.h"

#include "ostrelcontext.h"
#include "workflows/slotstatusvalue.h"

using qel::devices::Device;
using qel::devices::SlotStatus;

namespace {
constexpr int WarningDelayMs = 30000;
}

PlateWarningChecker::PlateWarningChecker(QSharedPointer<Device> device)
    : m_device(std::move(device))
{
    Q_ASSERT(m_device);
    // Single-shot, so calling start() while the delay is running restarts the 30-second wait
    // instead of queueing a second check.
    m_delayTimer.setSingleShot(true);
    m_delayTimer.setInterval(WarningDelayMs);
    connect(m_device.data(), &Device::descriptorChanged, this,
            &PlateWarningChecker::handleDeviceDescriptorChange);
    connect(m_device.data(), &Device::executed, this, &PlateWarningChecker::handleDeviceResult);
    connect(&m_delayTimer, &QTimer::timeout, this, &PlateWarningChecker::handleWarningDelayTimeout);
}

PlateWarningChecker::~PlateWarningChecker()
{
    clearWarning();
}

void PlateWarningChecker::start()
{
    m_delayTimer.start();
}

void PlateWarningChecker::stop()
{
    m_delayTimer.stop();
    clearWarning();
}

void PlateWarningChecker::checkNow()
{
    if (m_device->isOpen()) {
        m_device->execute(Device::DF_PlateDetection);
    }
}

void PlateWarningChecker::handleWarningDelayTimeout()
{
    // Set before the request goes out, so handleDeviceResult recognises the next detection answer
    // as the one this delay asked for.
    m_checkPending = true;
    // A closed reader leaves the check pending until its next slot result.
    checkNow();
}

void PlateWarningChecker::handleDeviceDescriptorChange(Device::DeviceFeature feature)
{
    if (feature == Device::DF_PartsAligned) {
        if (!m_device->descriptor(feature).toBool()) {
            stop();
        }
    } else if (feature == Device::DF_PlateDetection) {
        if (slotStatusValue(m_device->descriptor(feature), SlotStatus::Empty) == SlotStatus::Empty) {
            stop();
        }
    }
}

void PlateWarningChecker::handleDeviceResult(Device::DeviceFeature feature, bool ok, const QVariant& result)
{
    // A failed execution leaves the pending check and the warning as they are.
    if (!ok) {
        return;
    }
    if (feature == Device::DF_Calibration) {
        if (m_device->descriptor(Device::DF_Calibration).toBool()) {
            stop();
        }
        return;
    }
    if (feature != Device::DF_PlateDetection) {
        return;
    }
    // A reader without the parts-aligned feature is never counted as apart.
    const bool partsApart = m_device->hasFeature(Device::DF_PartsAligned) &&
                            !m_device->descriptor(Device::DF_PartsAligned).toBool();
    const bool plateGone = partsApart || slotStatusValue(result, SlotStatus::Empty) != SlotStatus::Occupied;
    if (plateGone) {
        m_checkPending = false;
        stop();
    } else if (m_checkPending) {
        m_checkPending = false;
        if (OstrelContext* context = OstrelContext::instance()) {
            context->plateWarning()->setEnabled(true);
        }
    }
}

void PlateWarningChecker::clearWarning()
{
    // A checker let go after the application (with a remote command's last
    // parts) has no warning left to clear.
    if (OstrelContext* context = OstrelContext::instance()) {
        context->plateWarning()->setEnabled(false);
    }
}
