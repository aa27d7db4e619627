/*
 * Reboots the reader and hands the reconnect to three hooks the owner registers: prepare, abort
 * and trigger. Each hook is a single function that a later registration replaces. The reboot
 * starts only in the completion of abortCommunication. The trigger receives a ReconnectDone that
 * turns the reconnect's outcome into the caller's answer.
 */
#include "hid/report/request/bootloaderreboot.h"

#include "hid/report/protocolhandler.h"
#include "logcategories.h"

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

void BootloaderReboot::registerPrepareReconnectCallback(std::function<void()>&& callback)
{
    m_prepareReconnect = std::move(callback);
}

void BootloaderReboot::registerAbortReconnectCallback(std::function<void()>&& callback)
{
    m_abortReconnect = std::move(callback);
}

void BootloaderReboot::registerTriggerReconnectCallback(std::function<void(ReconnectDone&&)>&& callback)
{
    m_triggerReconnect = std::move(callback);
}

void BootloaderReboot::setNoAckWorkaround(bool enabled)
{
    m_noAckWorkaround = enabled;
}

BootloaderReboot::ReconnectDone BootloaderReboot::resultFunction(OptionalCallback callback,
                                                                 unsigned sendId) const
{
    // Reconnected becomes Ok. Any other outcome becomes ReconnectFailed with the ReconnectResult
    // as value. Both carry the reboot's send id.
    return [callback = std::move(callback), sendId](ReconnectResult result) {
        if (result == Reconnected)
            callIfValid(callback, Ok, {}, sendId);
        else
            callIfValid(callback, ReconnectFailed, result, sendId);
    };
}

void BootloaderReboot::reboot(OptionalCallback callback)
{
    // Everything below runs in the completion of abortCommunication, so the reboot is sent only
    // after the abort has finished.
    protocolHandler().abortCommunication(false, [this, callback = std::move(callback)]() {
        if (m_prepareReconnect)
            m_prepareReconnect();
        hid_report_t const report = makeReport(REP_BOOTLOADER_REBOOT_OUT);
        // With the workaround no answer is awaited: the reboot is sent, processReports is called
        // at once, and the reconnect is triggered. The abort hook never runs on this path.
        if (m_noAckWorkaround) {
            unsigned const sendId = protocolHandler().sendReport(report, {});
            protocolHandler().processReports();
            if (m_triggerReconnect)
                m_triggerReconnect(resultFunction(callback, sendId));
            return;
        }
        protocolHandler().sendReport(
            report, {}, [this, callback](ReturnCode code, std::any const&, unsigned sendId) {
                // Only a reader that accepted the reboot goes away; a refusal (ACK
                // codes 1 to 4) or no answer at all leaves it where it was.
                if (code != Ok) {
                    qCCritical(LogCHidDevice) << "The reader did not accept the reboot; return code" << code;
                    if (m_abortReconnect)
                        m_abortReconnect();
                    callIfValid(callback, code, RebootFailed, sendId);
                    return;
                }
                // Without a trigger registered, the caller's callback is never called after an
                // accepted reboot; the same holds on the workaround path.
                if (m_triggerReconnect)
                    m_triggerReconnect(resultFunction(callback, sendId));
            });
    });
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
