/*
 * Implements the fake USB bus: a mutex-guarded list of plugged readers, each paired with an
 * emulator TCP port and a presence flag that the entry and its open connections share. enumerate
 * filters that list, while open and openPath pick one entry and connect a blocking loopback socket
 * to its port. Clearing the shared flag in unplug or unplugAll makes connections that are already
 * open fail, whereas unlist only drops the entry. Reads gather socket bytes and hand them out as
 * 64-byte reports. Writes are logged through recordWrite, then checked, then forwarded without
 * their leading zero byte.
 */
#include "fakehidbackend.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qel {
namespace test {

using devices::zelvat::HidConnection;
using devices::zelvat::HidDeviceEntry;

namespace {

// One open reader: a blocking TCP connection to the emulator, read with a
// time-out and cut into the 64-byte input reports a HID device delivers.
class FakeConnection : public HidConnection
{
public:
    // The presence flag is shared with the bus's Plugged entry, so a flag cleared there is seen
    // here even after the entry has been erased.
    FakeConnection(int socket, std::shared_ptr<std::atomic<bool>> present, FakeHidBackend* bus)
        : m_socket(socket)
        , m_present(std::move(present))
        , m_bus(bus)
    {
    }
    ~FakeConnection() override { ::close(m_socket); }

    // Returns -1 with error text when the reader is unplugged or the emulator closed the socket, 0
    // when no whole report is buffered after the wait, and otherwise one report. Each call does at
    // most one recv, so a report split over several TCP segments takes several calls.
    int readTimeout(unsigned char* data, std::size_t length, int milliseconds) override
    {
        if (!*m_present)
            return fail(L"The device has been disconnected");
        // Waits on the socket only when no full report is buffered; a report already waiting is
        // returned at once.
        if (m_buffer.size() < 64) {
            pollfd poller{m_socket, POLLIN, 0};
            if (::poll(&poller, 1, milliseconds) > 0) {
                char chunk[256];
                // recv gives 0 when the emulator has closed the connection, and that counts as a
                // disconnect just like an error does.
                ssize_t const n = ::recv(m_socket, chunk, sizeof chunk, 0);
                if (n <= 0)
                    return fail(L"The device has been disconnected");
                m_buffer.append(chunk, static_cast<int>(n));
            }
        }
        if (m_buffer.size() < 64)
            return 0;
        // A shorter caller buffer gets only the first length bytes, but the whole 64 bytes leave
        // the buffer, so later reads stay on report boundaries: length 32 returns 32 and removes
        // 64.
        int const n = static_cast<int>(std::min<std::size_t>(length, 64));
        std::memcpy(data, m_buffer.constData(), static_cast<std::size_t>(n));
        m_buffer.remove(0, 64);
        return n;
    }

    int write(unsigned char const* data, std::size_t length) override
    {
        if (!*m_present)
            return fail(L"The device has been disconnected");
        // The entry is logged before the format check, so rejected writes also appear in writes().
        m_bus->recordWrite(QByteArray(reinterpret_cast<char const*>(data), static_cast<int>(length)));
        // A HID device without numbered reports takes exactly 65 bytes, the first 0.
        if (length != 65 || data[0] != 0)
            return fail(L"Invalid output report");
        // Only the 64 bytes after the zero byte go to the emulator. A short send counts as a
        // disconnect, and MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
        if (::send(m_socket, data + 1, 64, MSG_NOSIGNAL) != 64)
            return fail(L"The device has been disconnected");
        return 65;
    }

    std::wstring error() const override { return m_error; }

private:
    // Keeps the text for error() and returns -1, so callers can return fail(...) directly.
    int fail(std::wstring text)
    {
        m_error = std::move(text);
        return -1;
    }

    int m_socket;
    std::shared_ptr<std::atomic<bool>> m_present;
    FakeHidBackend* m_bus;
    QByteArray m_buffer;
    std::wstring m_error;
};

} // namespace

HidDeviceEntry FakeHidBackend::reader(std::string path, std::wstring serial, uint16_t productId)
{
    HidDeviceEntry entry;
    entry.path = std::move(path);
    entry.vendorId = ReaderVendorId;
    entry.productId = productId;
    entry.serialNumber = std::move(serial);
    entry.manufacturer = L"Zelvat";
    entry.product = L"Kelvor96";
    return entry;
}

void FakeHidBackend::plug(HidDeviceEntry entry, quint16 port)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_devices.push_back({std::move(entry), port, std::make_shared<std::atomic<bool>>(true)});
}

// Clears the flag before erasing, so connections opened on this entry fail from their next call
// on; every entry with the path is removed.
void FakeHidBackend::unplug(std::string const& path)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto it = m_devices.begin(); it != m_devices.end();) {
        if (it->entry.path == path) {
            *it->present = false;
            it = m_devices.erase(it);
        } else {
            ++it;
        }
    }
}

void FakeHidBackend::unplugAll()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto& device : m_devices)
        *device.present = false;
    m_devices.clear();
}

// Unlike unplug, this leaves the presence flag set, so connections that are already open keep
// working.
void FakeHidBackend::unlist(std::wstring const& serial)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_devices.erase(
        std::remove_if(m_devices.begin(), m_devices.end(),
                       [&serial](Plugged const& device) { return device.entry.serialNumber == serial; }),
        m_devices.end());
}

void FakeHidBackend::failOpens(int n)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_failOpens = n;
}

int FakeHidBackend::opens() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_opens;
}

QVector<QByteArray> FakeHidBackend::writes() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_writes;
}

void FakeHidBackend::clearWrites()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_writes.clear();
}

void FakeHidBackend::recordWrite(QByteArray entry)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_writes.append(std::move(entry));
}

// A zero id matches any device, so enumerate(0, 0) lists everything plugged.
std::vector<HidDeviceEntry> FakeHidBackend::enumerate(uint16_t vendorId, uint16_t productId)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<HidDeviceEntry> listed;
    for (auto const& device : m_devices) {
        if ((vendorId == 0 || device.entry.vendorId == vendorId) &&
            (productId == 0 || device.entry.productId == productId))
            listed.push_back(device.entry);
    }
    return listed;
}

// The caller must hold m_mutex, and the blocking connect runs while it is held. Attempts refused
// by failOpens still count in m_opens: after failOpens(2), two calls return null and the third
// connects, leaving opens at 3.
std::unique_ptr<HidConnection> FakeHidBackend::connect(Plugged const& device)
{
    ++m_opens;
    if (m_failOpens > 0) {
        --m_failOpens;
        return nullptr;
    }
    int const socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(device.port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return nullptr;
    }
    return std::make_unique<FakeConnection>(socket, device.present, this);
}

// The first entry with this path wins; returns null when none is listed or the connect fails.
std::unique_ptr<HidConnection> FakeHidBackend::openPath(std::string const& path)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto const& device : m_devices) {
        if (device.entry.path == path)
            return connect(device);
    }
    return nullptr;
}

// An empty serial matches any serial, but both ids must match exactly, unlike enumerate, where
// zero matches anything.
std::unique_ptr<HidConnection> FakeHidBackend::open(uint16_t vendorId, uint16_t productId,
                                                    std::wstring const& serialNumber)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (auto const& device : m_devices) {
        if (device.entry.vendorId == vendorId && device.entry.productId == productId &&
            (serialNumber.empty() || device.entry.serialNumber == serialNumber))
            return connect(device);
    }
    return nullptr;
}

} // namespace test
} // namespace qel
