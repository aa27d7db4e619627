/*
 * Runs one reader connection over a QIODevice. It reads whole reports into the protocol engine,
 * writes the engine's send queue to the device, and runs engine rounds from a 1 ms single-shot
 * timer, so a round is scheduled rather than nested. Further timers watch reply time-outs, the
 * first answer, start-up, heartbeat and status polling. When the engine learns which reports the
 * reader supports, the heartbeat, status polling and the reading of data fields start. A close
 * passes through deviceAboutToClose and closeHandling: replies already received are handed over,
 * the engine is aborted, and a disconnect is reported unless the handler already gave up with its
 * own error.
 */
#include "hid/device/devicehandler.h"

#include "hid/device/devicehandler_p.h"
#include "hid/report/deviceerrors.h"
#include "hid/report/request/datafields.h"
#include "hid/report/request/heartbeat.h"
#include "hid/report/request/status.h"
#include "logcategories.h"

#include <QAbstractSocket>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace device {

using report::ProtocolHandler;
namespace request = report::request;
namespace device_error = report::device_error;

namespace {
bool contains(std::vector<uint16_t> const& ids, uint16_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

DeviceHandlerPrivate::DeviceHandlerPrivate(DeviceHandler* q)
    : q(q)
{
}

DeviceHandler::DeviceHandler(QIODevice* device, DeviceInfo const& info,
                             std::unique_ptr<report::ProtocolHandler>&& protocolHandler, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<DeviceHandlerPrivate>(this))
{
    // The engine must be in place first, because the setup and callback registration below use it.
    d->protocolHandler = std::move(protocolHandler);
    d->timeoutTimer.setSingleShot(true);
    d->processTimer.setSingleShot(true);
    // Every processing request inside this millisecond is merged into one pass.
    d->processTimer.setInterval(1);
    connect(&d->timeoutTimer, &QTimer::timeout, this, [this]() { d->scheduleProcessing(); });
    connect(&d->processTimer, &QTimer::timeout, this, [this]() { d->processingPass(); });
    d->initializationTimer.setSingleShot(true);
    connect(&d->initializationTimer, &QTimer::timeout, this, [this]() { d->initializationOverdue(); });
    d->firstAnswerTimer.setSingleShot(true);
    connect(&d->firstAnswerTimer, &QTimer::timeout, this, [this]() { d->firstAnswerOverdue(); });
    d->connectTimer.setSingleShot(true);
    // The heartbeat, status polling and data field start-up are set up only when the engine does
    // not allow uninitialized communication.
    if (!d->protocolHandler->allowUninitializedCommunication())
        d->setupReaderMachinery();
    d->registerEngineCallbacks();
    d->protocolHandler->requestHandler().callWhenAvailable<request::BootloaderReboot>(
        [this](request::BootloaderReboot& reboot) {
            reboot.registerTriggerReconnectCallback(
                [this](DeviceHandlerPrivate::ReconnectDone&& done) { d->triggerReconnect(std::move(done)); });
        });

    // Vendor and product ids are read from the JSON in the location string; a missing key or a
    // string that is not JSON gives 0.
    QJsonObject const location = QJsonDocument::fromJson(info.location().toUtf8()).object();
    d->vendorId = static_cast<ushort>(location.value(QStringLiteral("vid")).toInt(0));
    d->productId = static_cast<ushort>(location.value(QStringLiteral("pid")).toInt(0));
    d->serial = info.serial();
    d->location = info.location();
    // Device signals are connected last, once every timer and callback is ready.
    setDevice(device);
}

DeviceHandler::~DeviceHandler()
{
    if (d->device) {
        d->device->close();
        d->removeDeviceConnections();
    }
    // The reconnect thread is stopped with the flag first and the wake-up second, then joined
    // before anything it might use is torn down.
    d->stopReconnect = true;
    d->reconnectWake.notify_all();
    if (d->reconnectThread.joinable())
        d->reconnectThread.join();
    d->timeoutTimer.stop();
    d->processTimer.stop();
    d->initializationTimer.stop();
    d->firstAnswerTimer.stop();
    d->connectTimer.stop();
    // Connections made while connecting are dropped as well.
    for (auto const& connection : std::as_const(d->connectingConnections))
        disconnect(connection);
    d->statusTimer.stop();
    d->heartbeatTimer.stop();
    // The engine's reports hold callbacks into this handler: they go first.
    d->protocolHandler.reset();
    // The handler owns the device; setDevice also deletes a device it replaces.
    delete d->device;
    d->device = nullptr;
}

void DeviceHandlerPrivate::setupReaderMachinery()
{
    heartbeatTimer.setSingleShot(true);
    // The heartbeat timer is single-shot and is re-armed only after an OK reply, so ticks never
    // overlap.
    heartbeatTimer.setInterval(static_cast<int>(timings.heartbeat.count()));
    QObject::connect(&heartbeatTimer, &QTimer::timeout, q, [this]() { heartbeatTick(); });
    ProtocolHandler& engine = *protocolHandler;
    engine.addSupportedReportsChangedCallback([this](std::vector<uint16_t> const& ids) {
        // The heartbeat runs when the reader lists the heartbeat report. Without it, it still runs
        // when both the data fields report and the bootloader flash report are listed;
        // heartbeatTick then reads the reference number field instead.
        if (contains(ids, REP_HEARTBEAT_IN) ||
            (contains(ids, REP_DEVICE_DATA_FIELDS_IN) && contains(ids, REP_BOOTLOADER_FIRMWARE_FLASH_OUT)))
            setHeartbeatEnabled(true, false);
    });

    statusTimer.setSingleShot(true);
    statusTimer.setInterval(static_cast<int>(timings.statusPoll.count()));
    engine.requestHandler().callWhenAvailable<request::Status>([this](request::Status& status) {
        // Each status time-out sends one request, and each up-time reply re-arms the timer while
        // continuous status is on, so at most one poll is pending at a time.
        QObject::connect(&statusTimer, &QTimer::timeout, q, [this]() {
            auto& registry = protocolHandler->requestHandler();
            if (registry.reportAvailable<request::Status>())
                registry.report<request::Status>().request(std::nullopt, std::chrono::milliseconds(0));
        });
        status.addUpTimeReceivedCallback([this](unsigned int) {
            if (continuousStatus)
                statusTimer.start();
        });
        // Continuous status becomes on by itself once the Status report exists.
        continuousStatus = true;
    });
    engine.addSupportedReportsChangedCallback([this](std::vector<uint16_t> const& ids) {
        if (contains(ids, REP_STATUS_IN) && continuousStatus)
            statusTimer.start();
    });
    engine.addSupportedReportsChangedCallback([this](std::vector<uint16_t> const& ids) {
        auto& registry = protocolHandler->requestHandler();
        if (!contains(ids, REP_DEVICE_DATA_FIELDS_IN) || !registry.reportAvailable<request::DataFields>())
            return;
        // The start-up reads the field ids first and their values second. A time-out at either
        // step fails the start-up.
        registry.report<request::DataFields>().readDataFieldIds([this](report::Report::ReturnCode code,
                                                                       std::any const&, unsigned) {
            auto& fields = protocolHandler->requestHandler();
            // A connection that ends meanwhile reports its own loss.
            if (code == report::Report::Timeout)
                startupFailed(QStringLiteral("the list of data fields"));
            // A NACK may carry any code, "aborted" among them; the host's own
            // abort of a closing connection is not the reader's refusal.
            if (code != report::Report::Ok && code != report::Report::Timeout &&
                code != report::Report::AbortedLocally && open) {
                // The list names the fields and their types; the reader is
                // usable without it (its name and serial number are then those
                // it was found with), so a refusal ends only this step.
                qCWarning(LogCHidDevice).noquote()
                    << QStringLiteral("The device refused the list of data fields (return code %1); its "
                                      "start-up goes on without them.")
                           .arg(int(code));
                dataFieldsRead = true;
                startupStepDone();
                return;
            }
            // Aborted ids, a closed connection or a missing report stop here without marking the
            // step done.
            if (code != report::Report::Ok || !fields.reportAvailable<request::DataFields>())
                return;
            fields.report<request::DataFields>().readDataFieldValues(
                [this](report::Report::ReturnCode valuesCode, std::any const&, unsigned) {
                    // A field the reader refuses is an answer; silence is not.
                    if (valuesCode == report::Report::Timeout) {
                        startupFailed(QStringLiteral("the data field values"));
                        return;
                    }
                    // An abort is not an answer; every other code, a NACK included, completes the
                    // step.
                    if (valuesCode == report::Report::Aborted || valuesCode == report::Report::AbortedLocally)
                        return;
                    dataFieldsRead = true;
                    startupStepDone();
                });
        });
    });
}

void DeviceHandlerPrivate::registerEngineCallbacks()
{
    ProtocolHandler& engine = *protocolHandler;
    engine.registerErrorCallback(
        [this](int code, std::string const& text) { q->setError(code, QString::fromStdString(text)); });
    engine.registerBusyCallback([this](bool value) { setBusy(value); });
    // A new entry in the send queue is written at once, without waiting for a round.
    engine.registerSendQueueNewEntryCallback([this]() { writeOutgoing(); });
    // Rounds are scheduled, never nested: the engine asks for one from inside its
    // own callbacks.
    engine.registerProcessingRequestedCallback([this]() { scheduleProcessing(); });
}

void DeviceHandler::setDevice(QIODevice* device)
{
    // The old device's signals are removed even when the same device is set again; a null device
    // is stored but gets no connections.
    d->removeDeviceConnections();
    if (device != d->device) {
        QIODevice* const old = d->device;
        d->device = device;
        delete old;
    }
    d->connectDevice();
}

void DeviceHandlerPrivate::connectDevice()
{
    if (!device)
        return;
    deviceConnections.append(
        QObject::connect(device, &QIODevice::readyRead, q, [this]() { scheduleProcessing(); }));
    deviceConnections.append(
        QObject::connect(device, &QIODevice::aboutToClose, q, [this]() { deviceAboutToClose(); }));
    // A socket whose peer went away stays open for reading what is left; the
    // connection is over all the same.
    if (auto* socket = qobject_cast<QAbstractSocket*>(device)) {
        deviceConnections.append(
            QObject::connect(socket, &QAbstractSocket::disconnected, q, [this, socket]() {
                // Only the current socket, and only while it is still open, is handled. Leftover
                // data is read before close() runs, which in turn emits aboutToClose.
                if (socket != device || !socket->isOpen())
                    return;
                readIncoming();
                socket->close();
            }));
    }
}

void DeviceHandlerPrivate::removeDeviceConnections()
{
    if (deviceConnections.isEmpty())
        return;
    for (auto const& connection : std::as_const(deviceConnections))
        QObject::disconnect(connection);
    // Logged only when there was something to disconnect.
    qCInfo(LogCHidDevice) << "Disconnected" << deviceConnections.size() << "device connections.";
    deviceConnections.clear();
}

void DeviceHandler::close()
{
    d->connectTimer.stop();
    d->firstAnswerTimer.stop();
    d->initializationTimer.stop();
    if (d->device) {
        // Closing the device emits aboutToClose while its connections still exist, so
        // deviceAboutToClose runs before they are removed.
        d->device->close();
        d->removeDeviceConnections();
        d->setOpen(false);
        d->setBusy(false);
    } else {
        // Without a device only the engine state and its time-out are cleared.
        d->protocolHandler->clearState();
        d->timeoutTimer.stop();
    }
}

void DeviceHandlerPrivate::deviceAboutToClose()
{
    // Replies that are already here still count (a reader ACKs its reboot and
    // leaves at once): they are handed over and processed before the abort.
    readIncoming();
    // Queued, so the close that is in progress completes before the engine is aborted.
    QMetaObject::invokeMethod(
        q, [this]() { closeHandling(); }, Qt::QueuedConnection);
}

void DeviceHandlerPrivate::closeHandling()
{
    // Replies read just before the close are matched before the abort cancels what is still
    // pending.
    protocolHandler->processReports();
    protocolHandler->abortCommunication(false, [this]() {
        // The heartbeat is forced off even when it is already off.
        setHeartbeatEnabled(false, true);
        protocolHandler->clearState();
        timeoutTimer.stop();
        // A reconnect that is under way suppresses the disconnect report.
        if (reconnecting)
            return;
        QMetaObject::invokeMethod(
            q,
            [this]() {
                // A connection the handler gave up has been reported with its reason.
                if (gaveUp)
                    return;
                q->setError(device_error::Disconnected, {});
                setOpen(false);
                setBusy(false);
            },
            Qt::QueuedConnection);
    });
}

bool DeviceHandler::isOpen() const
{
    return d->open;
}

bool DeviceHandler::isStartedUp() const
{
    return d->startedUp;
}

bool DeviceHandler::isBusy() const
{
    return d->busy;
}

void DeviceHandler::abortCommunication()
{
    // Once the abort completes, the queue is restarted and the heartbeat and status polling resume
    // if the reader supports them.
    d->protocolHandler->abortCommunication(true, [this]() {
        d->protocolHandler->restartQueue();
        if (d->protocolHandler->reportSupported(REP_HEARTBEAT_IN))
            d->setHeartbeatEnabled(true, false);
        if (d->protocolHandler->reportSupported(REP_STATUS_IN))
            d->statusTimer.start();
    });
}

report::ProtocolHandler* DeviceHandler::protocolHandler() const
{
    return d->protocolHandler.get();
}

QIODevice* DeviceHandler::device() const
{
    return d->device;
}

int DeviceHandler::error() const
{
    return d->error;
}

QString DeviceHandler::errorText() const
{
    return d->errorText;
}

void DeviceHandler::setError(int code, QString const& text)
{
    // Repeating the same code and text does nothing and emits no signal.
    if (code == d->error && text == d->errorText)
        return;
    if (code == device_error::CantOpen || code == device_error::Timeout || code == device_error::ApiTooNew) {
        // The connection ends for this reason, not as a reader that went away.
        d->gaveUp = true;
        // close() runs before the new code is stored; the disconnect it leads to comes later,
        // through a queued call, and is skipped because gaveUp is set.
        close();
    }
    d->error = code;
    d->errorText = text;
    emit errorChanged(code, text);
}

void DeviceHandler::forgetError()
{
    // Emits no errorChanged signal.
    d->error = device_error::None;
    d->errorText.clear();
}

void DeviceHandler::setContinuousStatusEnabled(bool enabled)
{
    d->continuousStatus = enabled;
    if (enabled && !d->statusTimer.isActive())
        d->statusTimer.start();
    else if (!enabled && d->statusTimer.isActive())
        d->statusTimer.stop();
}

bool DeviceHandler::continuousStatusEnabled() const
{
    return d->continuousStatus;
}

bool DeviceHandler::heartbeatEnabled() const
{
    return d->heartbeatEnabled;
}

DeviceHandler::Timings DeviceHandler::timings() const
{
    return d->timings;
}

void DeviceHandler::setTimings(Timings const& timings)
{
    d->timings = timings;
    // New intervals take effect the next time each timer starts; the first-answer time is read
    // when that timer is armed.
    d->heartbeatTimer.setInterval(static_cast<int>(timings.heartbeat.count()));
    d->statusTimer.setInterval(static_cast<int>(timings.statusPoll.count()));
}

void DeviceHandlerPrivate::setOpen(bool value)
{
    // Both setters emit their signal only on a real change.
    if (open == value)
        return;
    open = value;
    emit q->openChanged(value);
}

void DeviceHandlerPrivate::setBusy(bool value)
{
    if (busy == value)
        return;
    busy = value;
    emit q->busyChanged(value);
}

void DeviceHandlerPrivate::scheduleProcessing()
{
    // Requests made while a pass is already scheduled are merged into it.
    if (!processTimer.isActive())
        processTimer.start();
}

void DeviceHandlerPrivate::processingPass()
{
    // Stopped first, so a request made during this pass schedules a fresh one.
    processTimer.stop();
    // A bounded share per pass: under a flood of reports the event loop still
    // runs between passes (timers, other readers, signals).
    bool const more = readIncoming(report::ProtocolHandler::MaximumReportsPerRound);
    // The order matters: read, then write, then match in one round, then arm the next time-out.
    writeOutgoing();
    // A full round rather than the time-out check alone: replies just handed over
    // are matched before any time-out is looked at.
    protocolHandler->processReports();
    armTimeout();
    // Reports left unread because of the limit get a pass of their own.
    if (more)
        scheduleProcessing();
}

bool DeviceHandlerPrivate::readIncoming(int limit)
{
    // A report is read only while a whole one is available, i.e. at least 64 bytes. Each report
    // stops the time-out timer and the first-answer timer, since an answer has arrived.
    for (int taken = 0; device && device->isOpen() && device->bytesAvailable() > 63; ++taken) {
        // Returns true only when the limit stopped it with data still waiting.
        if (taken == limit)
            return true;
        timeoutTimer.stop();
        firstAnswerTimer.stop();
        hid_report_t report;
        std::memset(report.bytes, 0, sizeof report.bytes);
        qint64 const count = device->read(reinterpret_cast<char*>(report.bytes), ReportSize);
        // A short read is reported as an error and ends the reading.
        if (count < ReportSize) {
            qCCritical(LogCHidDevice)
                << "Tried to read" << ReportSize << "bytes, but only" << count << "bytes were actually read.";
            q->setError(device_error::CantWrite, {});
            break;
        }
        protocolHandler->addToRecieveQueue(report);
    }
    return false;
}

void DeviceHandlerPrivate::writeOutgoing()
{
    ProtocolHandler& engine = *protocolHandler;
    // Drains the whole queue in one call.
    while (!engine.sendQueueEmpty()) {
        if (!device || !device->isOpen()) {
            // Nothing can reach a closed device; stale reports must not go to the
            // next one.
            hid_report_t const dropped = engine.takeFromSendQueue();
            qCDebug(LogCHidDevice).noquote() << "Dropping report for a closed device:" << reportIdOf(dropped);
            continue;
        }
        setBusy(true);
        hid_report_t const report = engine.takeFromSendQueue();
        qint64 const written = device->write(reinterpret_cast<char const*>(report.bytes), ReportSize);
        // A short write ends the connection's state at once: the error is set, open and busy are
        // cleared, the engine is reset and its time-out is stopped.
        if (written < ReportSize) {
            qCCritical(LogCHidDevice) << "Tried to write" << ReportSize << "bytes, but only" << written
                                      << "bytes were actually written.";
            q->setError(device_error::CantWrite, {});
            setOpen(false);
            setBusy(false);
            engine.clearState();
            timeoutTimer.stop();
            return;
        }
        // The first write after firstRequestPending is set consumes that flag and, if the
        // first-answer timer is already running, restarts it with the first-answer time.
        if (std::exchange(firstRequestPending, false) && firstAnswerTimer.isActive())
            firstAnswerTimer.start(static_cast<int>(timings.firstAnswer.count()));
        // The time-out timer waits at least 1 ms, so a deadline that is already due, 0 ms, becomes
        // 1.
        if (auto const next = engine.nextReportTimeout())
            timeoutTimer.start(static_cast<int>(std::max<long long>(1, next->count())));
    }
}

void DeviceHandlerPrivate::armTimeout()
{
    ProtocolHandler& engine = *protocolHandler;
    auto const next = engine.nextReportTimeout();
    // Delayed sends and pending internal actions need a round as much as replies do.
    if (next)
        timeoutTimer.start(static_cast<int>(std::max<long long>(1, next->count())));
}

void DeviceHandlerPrivate::setHeartbeatEnabled(bool enable, bool force)
{
    // With force the change is applied and logged even when the state already matches.
    if (enable == heartbeatEnabled && !force)
        return;
    heartbeatEnabled = enable;
    char const* const suffix = force ? "... by force" : "";
    if (enable) {
        qCInfo(LogCHidDevice).noquote() << "Starting heartbeat." << suffix;
        heartbeatTimer.start();
        return;
    }
    qCInfo(LogCHidDevice).noquote() << "Stopping heartbeat." << suffix;
    heartbeatTimer.stop();
    auto& registry = protocolHandler->requestHandler();
    // On stop, the reader is told to end its heartbeat, but only over a connection that is still
    // open and only when the report is supported.
    if (open && device && device->isOpen() && registry.reportAvailable<request::Heartbeat>() &&
        registry.report<request::Heartbeat>().supported())
        registry.report<request::Heartbeat>().trigger(false);
}

void DeviceHandlerPrivate::heartbeatTick()
{
    // A tick on a closed connection turns the heartbeat off.
    if (!open)
        setHeartbeatEnabled(false, false);
    auto& registry = protocolHandler->requestHandler();
    // The heartbeat report is preferred; otherwise reading the reference number field serves as
    // the heartbeat, and with neither report the heartbeat stops. Any reply other than OK also
    // stops it.
    if (registry.reportAvailable<request::Heartbeat>() && registry.report<request::Heartbeat>().supported()) {
        registry.report<request::Heartbeat>().trigger(
            true, [this](report::Report::ReturnCode code, std::any const&, unsigned) {
                if (code == report::Report::Ok) {
                    heartbeatTimer.start();
                    return;
                }
                qCWarning(LogCHidDevice) << "Heartbeat NACK..?";
                setHeartbeatEnabled(false, false);
            });
    } else if (registry.reportAvailable<request::DataFields>() &&
               registry.report<request::DataFields>().supported()) {
        registry.report<request::DataFields>().readDataFieldValue(
            DD_REF_NUMBER, [this](report::Report::ReturnCode code, std::any const&, unsigned) {
                if (code == report::Report::Ok) {
                    heartbeatTimer.start();
                    return;
                }
                qCWarning(LogCHidDevice) << "Heartbeat via refno NACK..?";
                setHeartbeatEnabled(false, false);
            });
    } else {
        setHeartbeatEnabled(false, false);
    }
}

// Each id is looked up with qtTrId, and the //% line above it gives its source text.
QStringList DeviceHandler::deviceErrorTranslationIds()
{
    //% "Unknown error"
    return {qtTrId("com.zelvat-UNKNOWN_ERROR"),
            //% "Calibration failed"
            qtTrId("com.zelvat-Orx96-ERROR_CALIB"),
            //% "There was excessive ambient light. Please reduce the amount of light entering the device."
            qtTrId("com.zelvat-Orx96-ERROR_AMBIENT"),
            //% "Insufficient USB power supply"
            qtTrId("com.zelvat-Orx96-ERROR_USB"),
            //% "Hardware defect. Please contact support."
            qtTrId("com.zelvat-Orx96-ERROR_HARDWARE"),
            //% "Device temperature is out of specification range"
            qtTrId("com.zelvat-Orx96-ERROR_TEMPERATURE"),
            //% "No communication with the upper section possible. Please ensure that the device parts are
            // properly aligned and seated."
            qtTrId("com.zelvat-Orx96-ERROR_NO_MEASUREMENTUNIT"),
            //% "Communication error. Please try again."
            qtTrId("com.zelvat-Orx96-mismatched-absorbance-measurement-report"),
            //% "Ambient light error"
            qtTrId("com.zelvat-OrxOne-AMBIENT_LIGHT_ERROR"),
            //% "Insufficient light error"
            qtTrId("com.zelvat-OrxOne-MIN_LIGHT_ERROR"),
            //% "Hardware error"
            qtTrId("com.zelvat-OrxOne-HARDWARE_ERROR"),
            //% "Timeout error"
            qtTrId("com.zelvat-OrxOne-TIMEOUT_ERROR"),
            //% "Noise limit error"
            qtTrId("com.zelvat-OrxOne-NOISE_LIMIT_ERROR"),
            //% "Unrecoverable error"
            qtTrId("com.zelvat-OrxOne-UNRECOVERABLE_ERROR"),
            //% "Mismatch between configuration and measurement."
            qtTrId("com.zelvat-Kelv96-mismatched-luminescence-measurement-report")};
}

} // namespace device
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
