/*
 * Moves bytes between one client and gRPC: endpoints read and write a socket or its TLS session,
 * each direction buffers what one side sent until the other takes it, and the inspector decides
 * how much of the client's bytes may go on.
 */
#include "frontconnection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qel {
namespace sila {

ssize_t FrontEndpoint::read(char* data, std::size_t size)
{
    return tls ? tls->read(data, size) : ::read(fd, data, size);
}

ssize_t FrontEndpoint::write(const char* data, std::size_t size)
{
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a signal.
    return tls ? tls->write(data, size) : ::send(fd, data, size, MSG_NOSIGNAL);
}

void FrontEndpoint::close()
{
    // The TLS session is dropped before the socket it runs on is closed.
    tls.reset();
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

bool FrontDirection::fill(FrontEndpoint& from)
{
    while (size < buffer.size()) {
        const ssize_t n = from.read(buffer.data() + size, buffer.size() - size);
        if (n > 0) {
            size += static_cast<std::size_t>(n);
            carried = true;
        } else if (n == 0) {
            // End of input is not a failure: the caller sees ended and stops reading that side.
            ended = true;
            return true;
        } else if (errno == EINTR) {
            continue;
        } else {
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
    return true;
}

bool FrontDirection::drain(FrontEndpoint& to)
{
    while (ready > 0) {
        const ssize_t n = to.write(buffer.data(), ready);
        if (n > 0) {
            // Unwritten bytes, including those past ready that were not yet inspected, move to the
            // front.
            std::memmove(buffer.data(), buffer.data() + n, size - static_cast<std::size_t>(n));
            size -= static_cast<std::size_t>(n);
            ready -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A write of zero bytes or an error other than EAGAIN means the other side is gone.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

bool FrontConnection::inspect()
{
    // Only bytes past ready are new to the inspector: with size 100 and ready 40, it gets 60, and
    // ready grows by as many as it passes.
    const Http2Inspector::Result result = inspector->feed(up.buffer.data() + up.ready, up.size - up.ready);
    up.ready += result.passed;
    held = result.verdict == Http2Inspector::Verdict::Hold;
    return result.verdict != Http2Inspector::Verdict::Close;
}

void FrontConnection::close()
{
    client.close();
    backend.close();
    closed = true;
}

} // namespace sila
} // namespace qel
