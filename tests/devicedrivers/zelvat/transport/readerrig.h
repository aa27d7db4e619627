#pragma once

// A reader for the connection tests: the emulator with its measurement,
// LED bar and bootloader, a fake USB bus that bridges to it, and the driver's
// engine with the reports a luminescence reader registers.

#include "fakehidbackend.h"

#include "emulatedbootloader.h"
#include "luminescencehandlers.h"
#include "readeremulator.h"

#include "hid/device/devicehandler.h"
#include "hid/report/protocolhandler.h"
#include "hid/report/request/bootloaderflash.h"
#include "hid/report/request/bootloaderlock.h"
#include "hid/report/request/bootloaderreboot.h"
#include "hid/report/request/datafields.h"
#include "hid/report/request/heartbeat.h"
#include "hid/report/request/kelv96triggermeasurement.h"
#include "hid/report/request/ledbareffects.h"
#include "hid/report/request/status.h"
#include "hidserialadapter.h"
#include "testtime.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace qel {
namespace test {

using namespace qel::devices::zelvat::hid;
using namespace qel::devices::zelvat::hid::report;
using qel::devices::zelvat::hid::device::DeviceHandler;

constexpr char const* ReaderPath = "/dev/hidraw4";
constexpr wchar_t const* ReaderSerial = L"K96-000123";

inline std::unique_ptr<ProtocolHandler> makeEngine()
{
    auto engine = std::make_unique<ProtocolHandler>(
        std::make_unique<ReportHandler<request::RequestReport>>(),
        std::make_unique<ReportHandler<response::ResponseReport>>(), FLAG_REQUEST_DEVICE_PC, 1, false);
    auto& registry = engine->requestHandler();
    registry.registerReport<request::Status>(*engine);
    registry.registerReport<request::Heartbeat>(*engine);
    registry.registerReport<request::DataFields>(*engine);
    registry.registerReport<request::Kelv96TriggerMeasurement>(*engine);
    registry.registerReport<request::LedBarColours>(*engine);
    registry.registerReport<request::LedBarEffects>(*engine);
    registry.registerReport<request::BootloaderReboot>(*engine);
    registry.registerReport<request::BootloaderLock>(*engine);
    registry.registerReport<request::BootloaderFlash>(*engine);
    return engine;
}

inline devices::DeviceInfo usbInfo(std::string const& path = ReaderPath, uint16_t productId = 0x119B)
{
    QJsonObject location;
    location.insert("path", QString::fromStdString(path));
    location.insert("vid", 0x16D0);
    location.insert("pid", productId);
    return devices::DeviceInfo(devices::DeviceInfo::UsbHid, "drv",
                               QString::fromUtf8(QJsonDocument(location).toJson(QJsonDocument::Compact)),
                               "Zelvat Kelvor96", QString::fromWCharArray(ReaderSerial));
}

// Short periods so that a test sees several heartbeats and a whole reconnect.
inline DeviceHandler::Timings quickTimings()
{
    DeviceHandler::Timings timings;
    timings.heartbeat = std::chrono::milliseconds(30);
    timings.statusPoll = std::chrono::milliseconds(30);
    timings.reconnectFirstWait = std::chrono::milliseconds(20);
    timings.reconnectPoll = std::chrono::milliseconds(10);
    timings.reconnectSameSerialPhase = std::chrono::milliseconds(400);
    timings.reconnectSearch = std::chrono::milliseconds(1500);
    timings.reconnectSettle = std::chrono::milliseconds(10);
    timings.reopenPause = std::chrono::milliseconds(10);
    return timings;
}

struct ReaderRig
{
    ReaderRig()
        : emulator(std::make_unique<emulator::ReaderEmulator>())
        , bus(std::make_shared<FakeHidBackend>())
    {
        luminescence = emulator::installLuminescenceHandlers(*emulator);
        auto control = luminescence;
        auto* e = emulator.get();
        bootloader = new emulator::EmulatedBootloader(
            *emulator, [e, control]() { emulator::installLuminescenceHandlers(*e, control); });
        // The reader that accepted a reboot is off the list before the host can
        // look for it again, however late the emulator lets it go: the host never
        // finds it under its old entry. Its connection lasts until the emulator
        // closes it, so the ACK of the reboot still arrives.
        QObject::connect(bootloader, &emulator::EmulatedBootloader::rebootAccepted,
                         [bus = bus]() { bus->unlist(ReaderSerial); });
        emulator->listen();
        devices::zelvat::setHidBackend(bus);
    }
    ~ReaderRig()
    {
        handler.reset();
        devices::zelvat::setHidBackend(nullptr);
    }

    // A USB reader: plugged on the fake bus and opened through the HID adapter.
    DeviceHandler& usb()
    {
        bus->plug(FakeHidBackend::reader(ReaderPath, ReaderSerial), emulator->port());
        auto* adapter = new devices::zelvat::HidSerialAdapter();
        adapter->setUsbDevice(QString::fromLatin1(ReaderPath));
        handler = std::make_unique<DeviceHandler>(adapter, usbInfo(), makeEngine());
        handler->setTimings(quickTimings());
        return *handler;
    }

    // A network reader: a TCP socket, connected before the handler opens it.
    DeviceHandler& tcp()
    {
        auto* socket = new QTcpSocket();
        socket->connectToHost(QHostAddress::LocalHost, emulator->port());
        socket->waitForConnected(waitBound());
        devices::DeviceInfo const info(devices::DeviceInfo::Network, "drv", "127.0.0.1", "Kelvor96 (network)",
                                       QString::fromWCharArray(ReaderSerial));
        handler = std::make_unique<DeviceHandler>(socket, info, makeEngine());
        handler->setTimings(quickTimings());
        return *handler;
    }

    ProtocolHandler& engine() { return *handler->protocolHandler(); }
    template<typename R>
    R& report()
    {
        return engine().requestHandler().report<R>();
    }

    std::unique_ptr<emulator::ReaderEmulator> emulator;
    std::shared_ptr<emulator::LuminescenceControl> luminescence;
    emulator::EmulatedBootloader* bootloader = nullptr;
    std::shared_ptr<FakeHidBackend> bus;
    std::unique_ptr<DeviceHandler> handler;
};

// The result of one device command.
struct Outcome
{
    int calls = 0;
    Report::ReturnCode code = Report::Ok;
    std::any value;

    Report::OptionalCallback callback()
    {
        return [this](Report::ReturnCode c, std::any const& v, unsigned) {
            ++calls;
            code = c;
            value = v;
        };
    }
};

} // namespace test
} // namespace qel
