// Finding the reader again after it rebooted into or out of its bootloader.

#include "hid/device/devicehandler_p.h"
#include "hid/report/deviceerrors.h"
#include "hidbackend.h"
#include "hidserialadapter.h"
#include "logcategories.h"

#include <QTimer>

#include <array>
#include <chrono>
#include <set>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

namespace device_error = report::device_error;
using ReconnectResult = DeviceHandlerPrivate::ReconnectResult;
using Clock = std::chrono::steady_clock;

namespace {
constexpr ushort ReaderVendorId = 0x16D0;
// The reader's normal product id and the two of its bootloader: one reader.
constexpr std::array<ushort, 3> ReaderProductIds{0x119B, 0x106A, 0x1199};

// Builds the id pairs the search enumerates: the given pair first and, only when it is one of the
// reader's three, the other two reader ids after it. That way a reader that came back in or out of
// its bootloader is still found. For the normal product id the list is the normal id and then both
// bootloader ids; any other device yields just its own pair.
std::vector<std::pair<ushort, ushort>> candidateIds(ushort vendorId, ushort productId)
{
    std::vector<std::pair<ushort, ushort>> candidates{{vendorId, productId}};
    bool const reader =
        vendorId == ReaderVendorId &&
        std::find(ReaderProductIds.begin(), ReaderProductIds.end(), productId) != ReaderProductIds.end();
    if (!reader)
        return candidates;
    for (ushort const id : ReaderProductIds) {
        if (id != productId)
            candidates.emplace_back(vendorId, id);
    }
    return candidates;
}
} // namespace

void DeviceHandlerPrivate::triggerReconnect(ReconnectDone&& done)
{
    // The reader accepted the reboot and may leave the bus any moment now; that
    // is no disconnect to report.
    reconnecting = true;
    auto shared = std::make_shared<ReconnectDone>(std::move(done));
    // The search starts only once the engine has cleared its state. It is queued, so it runs on a
    // later turn of the handler's event loop and not inside the engine's callback.
    protocolHandler->clearState([this, shared]() {
        QMetaObject::invokeMethod(
            q, [this, shared]() { reconnectWithThread(vendorId, productId, serial, std::move(*shared)); },
            Qt::QueuedConnection);
    });
}

void DeviceHandlerPrivate::reconnectWithThread(ushort vid, ushort pid, QString serialNumber,
                                               ReconnectDone&& done)
{
    reconnecting = true;
    if (device)
        device->close();
    stopReconnect = false;
    // Every outcome reaches the caller through this wrapper on the handler's thread. It ends the
    // reconnecting state and, for anything but Reconnected, marks the handler closed and idle and
    // reports Disconnected before calling the caller's callback.
    ReconnectDone wrapped = [this, done = std::move(done)](ReconnectResult result) {
        reconnecting = false;
        if (result != ReconnectResult::Reconnected) {
            setOpen(false);
            setBusy(false);
            q->setError(device_error::Disconnected, {});
        }
        if (done)
            done(result);
    };
    if (vid == 0 && pid == 0) {
        // Without ids the search would list every HID device of the machine,
        // keyboards included; a network reader is not looked for on USB.
        qCWarning(LogCHidDevice) << "The reader has no USB ids; it is not searched for on USB.";
        // Queued, so the caller's callback never runs inside this call, just as with the thread's
        // results.
        QMetaObject::invokeMethod(
            q, [wrapped]() { wrapped(ReconnectResult::NoReaderFound); }, Qt::QueuedConnection);
        return;
    }
    // A still-joinable std::thread must not be assigned a new thread, or the program terminates;
    // joining the previous search first prevents that.
    joinReconnectThread();
    // The thread gets copies of the ids, the serial number and the timings, so the only handler
    // field it reads is stopReconnect.
    reconnectThread = std::thread(&DeviceHandlerPrivate::reconnect, this, vid, pid, serialNumber, timings,
                                  std::move(wrapped));
}

bool DeviceHandlerPrivate::waitUnlessStopped(DeviceHandler::Milliseconds period)
{
    std::unique_lock<std::mutex> lock(reconnectMutex);
    // True when the whole period passed; false as soon as stopReconnect is set and the condition
    // variable is woken. The predicate also absorbs spurious wake-ups.
    return !reconnectWake.wait_for(lock, period, [this]() { return stopReconnect.load(); });
}

void DeviceHandlerPrivate::joinReconnectThread()
{
    if (reconnectThread.joinable())
        reconnectThread.join();
}

// Runs on the reconnect thread: it reads only stopReconnect and its own copies,
// and hands everything else to the handler's thread.
void DeviceHandlerPrivate::reconnect(ushort vid, ushort pid, QString serialNumber,
                                     DeviceHandler::Timings times, ReconnectDone done)
{
    // A stop during the first wait ends the thread without any callback.
    if (!waitUnlessStopped(times.reconnectFirstWait))
        return;
    qCInfo(LogCHidDevice) << "Waiting for device...";
    qCDebug(LogCHidDevice) << "with vid: " << vid << " pid: " << pid << " serial:" << serialNumber;
    std::wstring const wantedSerial = serialNumber.toStdWString();
    auto const candidates = candidateIds(vid, pid);
    auto const start = Clock::now();
    auto const deadline = start + times.reconnectSearch;
    // With the default timings the search polls every 200 ms. During the first 4000 ms only the
    // reader with the same serial number is taken, after that any listed candidate, and after
    // 30000 ms it gives up.
    auto const relaxedFrom = start + times.reconnectSameSerialPhase;
    bool relaxed = false;
    std::shared_ptr<HidBackend> const backend = hidBackend();
    while (true) {
        if (!waitUnlessStopped(times.reconnectPoll))
            return;
        if (Clock::now() > relaxedFrom)
            relaxed = true;
        std::string sameSerialPath;
        std::string anyPath;
        std::set<std::string> strangers;
        // For each candidate pair, a serial match overwrites sameSerialPath, every listed path
        // goes into strangers, and anyPath ends up as the first entry of the last non-empty list.
        for (auto const& [candidateVendor, candidateProduct] : candidates) {
            std::vector<HidDeviceEntry> const listed = backend->enumerate(candidateVendor, candidateProduct);
            for (HidDeviceEntry const& entry : listed) {
                if (entry.serialNumber == wantedSerial) {
                    sameSerialPath = entry.path;
                    break;
                }
            }
            for (HidDeviceEntry const& entry : listed)
                strangers.insert(entry.path);
            if (!listed.empty())
                anyPath = listed.front().path;
        }
        // Several readers, none with our serial number: which of them rebooted
        // cannot be told, and the firmware update must not go on with a stranger.
        if (relaxed && sameSerialPath.empty() && strangers.size() > 1) {
            // Each result is sent only if no stop was asked for, so a handler that stopped the
            // search gets no callback.
            if (stopReconnect)
                return;
            qCCritical(LogCHidDevice)
                << "Several readers came back; none has the serial number" << serialNumber;
            QMetaObject::invokeMethod(
                q,
                [this, done]() {
                    // This runs on the handler's thread and waits there for the search thread to
                    // end, so it is joined before done runs and may start another search.
                    joinReconnectThread();
                    done(ReconnectResult::SeveralReaders);
                },
                Qt::QueuedConnection);
            return;
        }
        // Even once any serial number is accepted, the reader that kept its own wins.
        std::string const path = !sameSerialPath.empty() ? sameSerialPath : relaxed ? anyPath : std::string();
        if (path.empty()) {
            if (stopReconnect)
                return;
            // continue goes back to the top of the loop, which first waits one poll period.
            if (Clock::now() < deadline)
                continue;
            if (stopReconnect)
                return;
            qCCritical(LogCHidDevice) << "Device did not respond within timelimit.";
            QMetaObject::invokeMethod(
                q,
                [this, done]() {
                    joinReconnectThread();
                    done(ReconnectResult::NoReaderFound);
                },
                Qt::QueuedConnection);
            return;
        }
        if (stopReconnect)
            return;
        qCInfo(LogCHidDevice) << "Device found.";
        if (!waitUnlessStopped(times.reconnectSettle))
            return;
        // The path is handed over as a QString copy, and the reopen runs on the handler's thread.
        QString const found = QString::fromUtf8(path.c_str());
        QMetaObject::invokeMethod(
            q, [this, found, done]() { reopenFound(found, done); }, Qt::QueuedConnection);
        return;
    }
}

void DeviceHandlerPrivate::reopenFound(QString path, ReconnectDone done)
{
    // The thread has already queued its last call; joining here lets a later search assign
    // reconnectThread again.
    joinReconnectThread();
    protocolHandler->clearState();
    timeoutTimer.stop();
    auto* adapter = new HidSerialAdapter();
    adapter->setUsbDevice(path);
    // The new adapter replaces the old byte device, which setDevice deletes.
    q->setDevice(adapter);
    openAttempts = 0;
    reopenDevice(std::move(done));
}

void DeviceHandlerPrivate::reopenDevice(ReconnectDone done)
{
    // The same pause separates the open attempts and delays the engine's initialisation after a
    // successful open.
    int const pause = static_cast<int>(timings.reopenPause.count());
    if (device && device->open(QIODevice::ReadWrite)) {
        qCInfo(LogCHidDevice) << "Succesfully connected to device.";
        q->setError(device_error::None, {});
        setOpen(true);
        setBusy(false);
        QTimer::singleShot(pause, q, [this, done]() {
            if (protocolHandler->allowUninitializedCommunication()) {
                done(ReconnectResult::Reconnected);
                return;
            }
            // A non-zero result becomes ReopenFailed, which the wrapper turns into a closed
            // handler and a Disconnected error.
            protocolHandler->initialize([done](int result) {
                done(result != 0 ? ReconnectResult::ReopenFailed : ReconnectResult::Reconnected);
            });
        });
        return;
    }
    // Example: with reopenRetries 5 and a 500 ms pause, open is tried at most six times: the first
    // attempt plus five retries.
    if (openAttempts < timings.reopenRetries) {
        ++openAttempts;
        qCDebug(LogCHidDevice) << "Connecting to enumerated hid device failed. Retrying: " << openAttempts
                               << "/" << timings.reopenRetries;
        QTimer::singleShot(pause, q, [this, done]() { reopenDevice(done); });
        return;
    }
    qCCritical(LogCHidDevice) << "Error communicating with device.";
    // Since done is the wrapper, it reports Disconnected after this CantOpen.
    q->setError(device_error::CantOpen, {});
    setOpen(false);
    setBusy(false);
    done(ReconnectResult::ReopenFailed);
}

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
