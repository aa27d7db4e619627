/*
 * Maps the Status report's slot byte to SlotStatus. Availability follows the report's supported
 * changes. Every occupied value the report receives updates the descriptor. trigger sends one
 * Status request, whose reply both updates the descriptor and finishes the execution.
 */
#include "hid/feature/platedetecton.h"

#include "hid/report/request/status.h"
#include "logcategories.h"

#include "devices/devices.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace feature {

using report::request::Status;

PlateDetecton::PlateDetecton(Device& device, FeatureHandler& handler)
    : Feature(device, handler)
{
    reportHandler().callWhenAvailable<Status>([this](Status& report) {
        report.addSupportedChangedCallback(
            guarded([this](bool supported) { setFeatureAvailable(supported); }));
        // The callback receives the wire enum, which converts implicitly to the int that
        // toSlotStatus takes.
        report.addOccupiedReceivedCallback(guarded(
            [this](slot_status slot) { setDescriptorValue(QVariant::fromValue(toSlotStatus(slot))); }));
    });
}

// Only the two named values map to their own states. SLOT_STATUS_OCCUPIED and any other byte, for
// example 7, both become Occupied.
SlotStatus PlateDetecton::toSlotStatus(int wireValue)
{
    switch (wireValue) {
    case SLOT_STATUS_EMPTY:
        return SlotStatus::Empty;
    case SLOT_STATUS_UNKNOWN:
        return SlotStatus::Unknown;
    default:
        return SlotStatus::Occupied;
    }
}

void PlateDetecton::trigger(OptionalResultCallback&& callback)
{
    reportHandler().report<Status>().request(
        replyHandler([this, callback = std::move(callback)](ReturnCode code, std::any const& value) {
            if (code != report::Report::Ok) {
                // The reader's return code is passed through unchanged, with the failure text
                // drawn from the value.
                finishFeatureExecution(failureReason(value), code, callback);
                return;
            }
            auto const* status = std::any_cast<Status::StatusResult>(&value);
            if (!status) {
                qCCritical(LogCHidDevice) << "Could not parse result of Status report.";
                finishFeatureExecution({}, report::Report::InvalidRequest, callback);
                return;
            }
            // The same conversion as the push callback, so a polled and a requested status give
            // equal descriptor values.
            QVariant const slot = QVariant::fromValue(toSlotStatus(status->occupied));
            setDescriptorValue(slot);
            finishFeatureExecution(slot, report::Report::Ok, callback);
        }),
        std::chrono::milliseconds(0));
}

} // namespace feature
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
