#pragma once

#include <cstddef>
#include <sys/types.h>

struct ssl_st;

namespace qel {
namespace sila {

class TlsContext;

// The server's end of one TLS connection on a non-blocking socket. The
// handshake runs within the first reads and writes. read() and write() work
// as the system calls do: -1 with errno EAGAIN when the socket must become
// ready first (wantsWrite() says whether for writing), 0 from read() at the
// client's end, -1 with another errno when the connection failed.
class TlsSession
{
public:
    TlsSession(const TlsContext& context, int fd);
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    ssize_t read(char* data, std::size_t size);
    ssize_t write(const char* data, std::size_t size);
    // Decrypted bytes are waiting that the socket will not signal again.
    bool hasPending() const;
    // The last call waits for the socket to be writable (a handshake or a
    // read may have to send first).
    bool wantsWrite() const { return m_wantsWrite; }

private:
    ssize_t fail(int result);

    ssl_st* m_ssl = nullptr;
    bool m_wantsWrite = false;
};

} // namespace sila
} // namespace qel
