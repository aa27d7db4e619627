#pragma once

// A luminescence reader device on an emulator over TCP.

#include "driverrig.h"
#include "testtime.h"

#include "hid/device/kelvor96device.h"

#include "devices/device.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>

namespace qel {
namespace test {

// A luminescence reader device connected to an emulator over TCP, opened and
// initialised (the measurement feature is on offer).
struct NetworkReader
{
    NetworkReader()
        : emulator(luminescenceReader(&luminescence))
    {
        emulator->listen();
    }

    // Builds and opens the device; false when it did not come up.
    bool open(int waitMs = waitBound())
    {
        auto* socket = new QTcpSocket();
        socket->connectToHost(QHostAddress::LocalHost, emulator->port());
        if (!socket->waitForConnected(waitMs)) {
            delete socket;
            return false;
        }
        devices::DeviceInfo const info(devices::DeviceInfo::Network, "com.zelvat.kelvor96",
                                       QStringLiteral("127.0.0.1:%1").arg(emulator->port()),
                                       "Zelvat Kelvor 96", "K96-000123");
        device = std::make_unique<devices::zelvat::hid::device::Kelvor96Device>(socket, info);
        if (!device->open())
            return false;
        QSignalSpy features(device.get(), &devices::Device::featuresChanged);
        while (!device->hasFeature(devices::Device::DF_Diagnostics) ||
               !device->hasFeature(devices::Device::DF_LuminescenceMeasurement)) {
            if (!features.wait(waitMs))
                return false;
        }
        return true;
    }

    std::shared_ptr<emulator::LuminescenceControl> luminescence;
    std::unique_ptr<emulator::ReaderEmulator> emulator;
    std::unique_ptr<devices::zelvat::hid::device::Kelvor96Device> device;
};

} // namespace test
} // namespace qel
