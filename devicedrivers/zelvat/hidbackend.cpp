/*
 * Provides the hidapi-based HID backend and a process-wide slot for the current one. hidBackend
 * creates the hidapi backend on first use unless another has been installed, and setHidBackend
 * swaps it, both under one mutex. The backend enumerates devices into plain entries and opens them
 * as connections that own their hidapi handle.
 */
#include "hidbackend.h"

#include <hidapi.h>

#include <mutex>

namespace qel {
namespace devices {
namespace zelvat {

namespace {

std::wstring wide(wchar_t const* text)
{
    // hidapi may give null for missing strings; these become empty.
    return text ? std::wstring(text) : std::wstring();
}

class HidapiConnection : public HidConnection
{
public:
    explicit HidapiConnection(hid_device* handle)
        : m_handle(handle)
    {
    }
    // The handle is closed when the connection is destroyed; the backend creates connections only
    // for handles that opened.
    ~HidapiConnection() override { hid_close(m_handle); }

    int readTimeout(unsigned char* data, std::size_t length, int milliseconds) override
    {
        return hid_read_timeout(m_handle, data, length, milliseconds);
    }
    int write(unsigned char const* data, std::size_t length) override
    {
        return hid_write(m_handle, data, length);
    }
    std::wstring error() const override { return wide(hid_error(m_handle)); }

private:
    hid_device* m_handle;
};

class HidapiBackend : public HidBackend
{
public:
    HidapiBackend() { hid_init(); }

    std::vector<HidDeviceEntry> enumerate(uint16_t vendorId, uint16_t productId) override
    {
        std::vector<HidDeviceEntry> entries;
        hid_device_info* const list = hid_enumerate(vendorId, productId);
        for (hid_device_info const* info = list; info; info = info->next) {
            HidDeviceEntry entry;
            entry.path = info->path ? info->path : "";
            entry.vendorId = info->vendor_id;
            entry.productId = info->product_id;
            entry.serialNumber = wide(info->serial_number);
            entry.manufacturer = wide(info->manufacturer_string);
            entry.product = wide(info->product_string);
            entries.push_back(std::move(entry));
        }
        // Every field is copied out first, since the list is freed here.
        hid_free_enumeration(list);
        return entries;
    }

    std::unique_ptr<HidConnection> openPath(std::string const& path) override
    {
        hid_device* const handle = hid_open_path(path.c_str());
        // A failed open gives nullptr rather than a connection.
        return handle ? std::make_unique<HidapiConnection>(handle) : nullptr;
    }

    std::unique_ptr<HidConnection> open(uint16_t vendorId, uint16_t productId,
                                        std::wstring const& serialNumber) override
    {
        hid_device* const handle = hid_open(vendorId, productId, serialNumber.c_str());
        return handle ? std::make_unique<HidapiConnection>(handle) : nullptr;
    }
};

std::mutex backendMutex;
std::shared_ptr<HidBackend> installedBackend;

} // namespace

std::shared_ptr<HidBackend> hidBackend()
{
    std::lock_guard<std::mutex> guard(backendMutex);
    // After setHidBackend(nullptr) the next call creates a fresh hidapi backend.
    if (!installedBackend)
        installedBackend = std::make_shared<HidapiBackend>();
    return installedBackend;
}

void setHidBackend(std::shared_ptr<HidBackend> backend)
{
    std::lock_guard<std::mutex> guard(backendMutex);
    // Callers that already hold the previous backend keep it alive through their shared pointer.
    installedBackend = std::move(backend);
}

} // namespace zelvat
} // namespace devices
} // namespace qel
