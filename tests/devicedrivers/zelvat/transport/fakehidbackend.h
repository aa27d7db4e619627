#pragma once

// A USB bus without hardware: it lists readers and opens them as connections to
// a reader emulator's TCP port, so the real HID adapter and reconnect run
// against the emulator. Readers can be unplugged, plugged again under another
// product id or serial number, and refuse opening a number of times.

#include "hidbackend.h"

#include <QByteArray>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qel {
namespace test {

class FakeHidBackend : public devices::zelvat::HidBackend
{
public:
    static constexpr uint16_t ReaderVendorId = 0x16D0;
    static constexpr uint16_t ReaderProductId = 0x119B;

    // A reader as listed, bridged to the emulator at port.
    static devices::zelvat::HidDeviceEntry reader(std::string path, std::wstring serial,
                                                  uint16_t productId = ReaderProductId);

    void plug(devices::zelvat::HidDeviceEntry entry, quint16 port);
    // Gone from the list; open connections fail their next read and write.
    void unplug(std::string const& path);
    void unplugAll();
    // The readers with this serial number are gone from the list, but their open
    // connections go on until the emulator closes them: a reader leaving the bus
    // after its last answer, which the host still receives.
    void unlist(std::wstring const& serial);
    // The next n opens fail.
    void failOpens(int n);
    int opens() const;
    // The 65-byte entries the adapters wrote, in order.
    QVector<QByteArray> writes() const;
    void clearWrites();

    std::vector<devices::zelvat::HidDeviceEntry> enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<devices::zelvat::HidConnection> openPath(std::string const& path) override;
    std::unique_ptr<devices::zelvat::HidConnection> open(uint16_t vendorId, uint16_t productId,
                                                         std::wstring const& serialNumber) override;

    void recordWrite(QByteArray entry);

private:
    struct Plugged
    {
        devices::zelvat::HidDeviceEntry entry;
        quint16 port = 0;
        std::shared_ptr<std::atomic<bool>> present;
    };
    std::unique_ptr<devices::zelvat::HidConnection> connect(Plugged const& device);

    mutable std::mutex m_mutex;
    std::vector<Plugged> m_devices;
    int m_failOpens = 0;
    int m_opens = 0;
    QVector<QByteArray> m_writes;
};

} // namespace test
} // namespace qel
