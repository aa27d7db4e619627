#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {

// One attached HID device as the USB stack lists it.
struct HidDeviceEntry
{
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::wstring serialNumber;
    std::wstring manufacturer;
    std::wstring product;
};

// An open HID device. Used by one thread at a time (the adapter's worker);
// closing is destruction.
class HidConnection
{
public:
    virtual ~HidConnection() = default;
    // At most `length` bytes of one input report; 0 when nothing came within
    // `milliseconds`, below 0 on an error.
    virtual int readTimeout(unsigned char* data, std::size_t length, int milliseconds) = 0;
    // One output report, byte 0 being the report number; below 0 on an error.
    virtual int write(unsigned char const* data, std::size_t length) = 0;
    // The text of the last error.
    virtual std::wstring error() const = 0;
};

// The USB HID calls the driver makes, so that tests can stand a fake reader
// behind them. The product uses hidapi. Implementations are called from the
// device objects' thread, the adapters' workers and the reconnect thread.
class HidBackend
{
public:
    virtual ~HidBackend() = default;
    // vendorId and productId 0 match any.
    virtual std::vector<HidDeviceEntry> enumerate(uint16_t vendorId, uint16_t productId) = 0;
    // Null when the device cannot be opened.
    virtual std::unique_ptr<HidConnection> openPath(std::string const& path) = 0;
    virtual std::unique_ptr<HidConnection> open(uint16_t vendorId, uint16_t productId,
                                                std::wstring const& serialNumber) = 0;
};

// The back end in use: hidapi unless a test installed another one.
std::shared_ptr<HidBackend> hidBackend();
// Replaces the back end; null restores hidapi. Connections already open keep
// the back end that opened them.
void setHidBackend(std::shared_ptr<HidBackend> backend);

} // namespace zelvat
} // namespace devices
} // namespace qel
