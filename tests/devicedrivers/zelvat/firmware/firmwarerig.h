#pragma once

// A luminescence reader on the fake USB bus, bridged to the reader emulator
// with its bootloader, opened as a Kelvor96Device with short waits. The bus
// follows the reader's reboots: it unplugs it and plugs it again under the
// bootloader's or the firmware's product id, or plugs strangers, or nothing.

#include "readerrig.h"

#include "hid/device/kelvor96device.h"
#include "hid/feature/featurehandler.h"
#include "hid/feature/firmwareupdate.h"

#include <QTimer>

namespace qel {
namespace test {

// The emulator, its bootloader and the bus come from the connection tests' rig;
// the reader is opened as a whole device instead of a bare connection.
struct FirmwareRig : ReaderRig
{
    enum class Return
    {
        SameSerial,
        Strangers,
        Never,
    };

    FirmwareRig()
    {
        QObject::connect(bootloader, &emulator::EmulatedBootloader::rebooted, [this](bool inBootloader) {
            ++reboots;
            bus->unplugAll();
            Return const how = comeBack;
            QTimer::singleShot(20, bootloader, [this, how, inBootloader]() {
                quint16 const port = emulator->port();
                if (how == Return::SameSerial)
                    bus->plug(FakeHidBackend::reader(inBootloader ? "/dev/hidraw5" : ReaderPath, ReaderSerial,
                                                     inBootloader ? 0x106A : 0x119B),
                              port);
                if (how == Return::Strangers) {
                    bus->plug(FakeHidBackend::reader("/dev/hidraw8", L"OTHER-1", 0x106A), port);
                    bus->plug(FakeHidBackend::reader("/dev/hidraw9", L"OTHER-2", 0x106A), port);
                }
            });
        });
        bus->plug(FakeHidBackend::reader(ReaderPath, ReaderSerial), emulator->port());
        auto* adapter = new devices::zelvat::HidSerialAdapter();
        adapter->setUsbDevice(QString::fromLatin1(ReaderPath));
        device = std::make_unique<devices::zelvat::hid::device::Kelvor96Device>(adapter, usbInfo());
        device->deviceHandler()->setTimings(quickTimings());
        devices::zelvat::hid::feature::FwUpdate::Timings timings;
        timings.bootPoll = std::chrono::milliseconds(20);
        timings.bootTries = 5;
        timings.finalPause = std::chrono::milliseconds(5);
        engine().setTimings(timings);
    }
    ~FirmwareRig() { device.reset(); }

    devices::zelvat::hid::feature::FirmwareUpdate& feature() const
    {
        for (auto const& candidate : device->featureHandler()->features()) {
            if (auto* update = dynamic_cast<devices::zelvat::hid::feature::FirmwareUpdate*>(candidate.data()))
                return *update;
        }
        qFatal("The reader has no firmware update feature.");
    }
    devices::zelvat::hid::feature::FwUpdate& engine() const { return feature().engine(); }

    std::unique_ptr<devices::zelvat::hid::device::Kelvor96Device> device;
    Return comeBack = Return::SameSerial;
    int reboots = 0;
};

} // namespace test
} // namespace qel
