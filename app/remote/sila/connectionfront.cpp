#include "connectionfront.h"

#include "tlscontext.h"
#include "tlssession.h"
#include "tokenbucket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <stdexcept>
#include <vector>

namespace qel {
namespace sila {

namespace {
using Clock = std::chrono::steady_clock;

constexpr std::size_t BufferBytes = 64 * 1024;
// After descriptors ran short, accepting is tried again this often.
constexpr std::chrono::milliseconds AcceptRetry(100);
// A relayed connection holds three descriptors: the client's, ours towards
// gRPC and gRPC's own end; at most half of the program's go to clients.
constexpr std::size_t DescriptorsPerConnection = 3;
// New connections towards gRPC: a burst, and the rate that refills it. A
// client that reconnects as fast as it can would otherwise make gRPC set up
// and tear down transports faster than it frees their memory; a connection
// past the rate waits, and one refused meanwhile never reaches gRPC.
constexpr double BackendConnectBurst = 16;
constexpr double BackendConnectsPerSecond = 32;
// Resets over all connections, as a multiple of one connection's bound.
constexpr double SharedResetsFactor = 2;

std::size_t descriptorBound(std::size_t wanted)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return wanted;
    }
    const std::size_t affordable = static_cast<std::size_t>(limit.rlim_cur) / 2 / DescriptorsPerConnection;
    return std::max<std::size_t>(1, std::min(wanted, affordable));
}

sigset_t brokenPipe()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

void closeFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// One side of a connection: a socket, or the client's TLS session on it.
struct Endpoint
{
    int fd = -1;
    std::unique_ptr<TlsSession> tls;

    ssize_t read(char* data, std::size_t size)
    {
        return tls ? tls->read(data, size) : ::read(fd, data, size);
    }

    ssize_t write(const char* data, std::size_t size)
    {
        return tls ? tls->write(data, size) : ::send(fd, data, size, MSG_NOSIGNAL);
    }

    void close()
    {
        tls.reset();
        closeFd(fd);
    }
};

// Bytes read from one side, not yet written to the other.
struct Direction
{
    std::vector<char> buffer = std::vector<char>(BufferBytes);
    std::size_t size = 0;
    bool carried = false;
    bool ended = false;

    // False when the side is gone.
    bool fill(Endpoint& from)
    {
        while (size < buffer.size()) {
            const ssize_t n = from.read(buffer.data() + size, buffer.size() - size);
            if (n > 0) {
                size += static_cast<std::size_t>(n);
                carried = true;
            } else if (n == 0) {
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

    bool drain(Endpoint& to)
    {
        while (size > 0) {
            const ssize_t n = to.write(buffer.data(), size);
            if (n > 0) {
                std::memmove(buffer.data(), buffer.data() + n, size - static_cast<std::size_t>(n));
                size -= static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            }
        }
        return true;
    }
};

struct Connection
{
    Endpoint client;
    Endpoint backend;
    Clock::time_point opened = Clock::now();
    Direction up;   // client to gRPC
    Direction down; // gRPC to client
    std::unique_ptr<Http2Inspector> inspector;
    bool closed = false;

    bool established() const { return up.carried && down.carried; }
    // A TLS session holds decrypted bytes that poll() will not announce.
    bool pending() const
    {
        return !closed && client.tls && client.tls->hasPending() && up.size < BufferBytes;
    }

    void close()
    {
        client.close();
        backend.close();
        closed = true;
    }
};
} // namespace

struct ConnectionFront::State
{
    int listener = -1;
    int wake[2] = {-1, -1};
    std::string backend;
    Limits limits;
    std::shared_ptr<const TlsContext> tls;
    std::list<Connection> connections;
    Clock::time_point acceptAgain;
    TokenBucket backendConnects{BackendConnectBurst, BackendConnectsPerSecond};
    std::unique_ptr<TokenBucket> resets;

    ~State()
    {
        for (Connection& connection : connections) {
            connection.close();
        }
        closeFd(listener);
        closeFd(wake[0]);
        closeFd(wake[1]);
    }

    int connectBackend() const
    {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return -1;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, backend.c_str(), sizeof(address.sun_path) - 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
            errno != EINPROGRESS) {
            closeFd(fd);
        }
        return fd;
    }

    // Room for one more: a place that is free, or taken from a connection
    // that has not carried bytes both ways for a while; first from one whose
    // client has sent nothing at all.
    bool makeRoom()
    {
        if (connections.size() < limits.maximalConnections) {
            return true;
        }
        const Clock::time_point now = Clock::now();
        Connection* oldest = nullptr;
        for (Connection& connection : connections) {
            if (connection.closed || connection.established() ||
                now - connection.opened < limits.evictableAfter) {
                continue;
            }
            const bool silent = !connection.up.carried;
            const bool oldestSilent = oldest && !oldest->up.carried;
            if (!oldest || (silent && !oldestSilent) ||
                (silent == oldestSilent && connection.opened < oldest->opened)) {
                oldest = &connection;
            }
        }
        if (!oldest) {
            return false;
        }
        oldest->close();
        connections.remove_if([](const Connection& connection) { return connection.closed; });
        return true;
    }

    // Past the bound on open streams over all connections, the connection
    // with the most is closed, before its new streams reach gRPC: the
    // packaged gRPC would take each of them as a call, and a client that
    // opens them again and again on new connections would take every call
    // thread. False when `connection` was the one closed.
    bool admitStreams(Connection& connection)
    {
        std::size_t total = 0;
        Connection* busiest = nullptr;
        for (Connection& other : connections) {
            if (other.closed) {
                continue;
            }
            const std::size_t open = other.inspector->openStreams();
            total += open;
            if (!busiest || open > busiest->inspector->openStreams()) {
                busiest = &other;
            }
        }
        if (busiest && total > limits.maximalOpenStreams) {
            busiest->close();
        }
        return !connection.closed;
    }

    void acceptAll()
    {
        for (;;) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0) {
                if (errno == EINTR || errno == ECONNABORTED) {
                    continue;
                }
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    // Out of descriptors or memory: the pending clients wait in
                    // the backlog until some are free again.
                    acceptAgain = Clock::now() + AcceptRetry;
                }
                return;
            }
            if (!makeRoom()) {
                ::close(client);
                continue;
            }
            connections.emplace_back();
            Connection& connection = connections.back();
            connection.client.fd = client;
            connection.inspector = std::make_unique<Http2Inspector>(limits.http2, resets.get());
            if (tls) {
                try {
                    connection.client.tls = std::make_unique<TlsSession>(*tls, client);
                } catch (const std::runtime_error&) {
                    connection.close();
                    connections.pop_back();
                }
            }
        }
    }

    void run()
    {
        // TLS writes to the client's socket itself; a client gone meanwhile
        // must fail that write, not end the program.
        const sigset_t pipe = brokenPipe();
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        std::vector<pollfd> fds;
        std::vector<Connection*> owners;
        for (;;) {
            const Clock::time_point now = Clock::now();
            fds.clear();
            owners.clear();
            fds.push_back({wake[0], POLLIN, 0});
            const bool accepting = now >= acceptAgain;
            if (accepting) {
                fds.push_back({listener, POLLIN, 0});
            }
            const std::size_t firstConnection = fds.size();
            for (Connection& connection : connections) {
                if (!connection.established() && now - connection.opened >= limits.handshakeTimeout) {
                    connection.close();
                    continue;
                }
                short clientEvents = 0;
                short backendEvents = 0;
                if (!connection.up.ended && connection.up.size < BufferBytes) {
                    clientEvents |= POLLIN;
                }
                if (connection.down.size > 0 ||
                    (connection.client.tls && connection.client.tls->wantsWrite())) {
                    clientEvents |= POLLOUT;
                }
                if (!connection.down.ended && connection.down.size < BufferBytes) {
                    backendEvents |= POLLIN;
                }
                if (connection.up.size > 0) {
                    backendEvents |= POLLOUT;
                }
                fds.push_back({connection.client.fd, clientEvents, 0});
                fds.push_back({connection.backend.fd, backendEvents, 0});
                owners.push_back(&connection);
            }
            connections.remove_if([](const Connection& connection) { return connection.closed; });
            // Wakes for the next time-out check even when nothing moves.
            int timeout = accepting ? 500 : static_cast<int>(AcceptRetry.count());
            const bool waiting = std::any_of(connections.begin(), connections.end(), [](const Connection& c) {
                return !c.closed && c.backend.fd < 0 && c.up.size > 0;
            });
            if (waiting) {
                timeout = std::min(timeout, static_cast<int>(backendConnects.untilNext().count()) + 1);
            }
            if (std::any_of(connections.begin(), connections.end(),
                            [](const Connection& c) { return c.pending(); })) {
                timeout = 0;
            }
            if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
                return;
            }
            if (fds[0].revents != 0) {
                return;
            }
            for (std::size_t i = 0; i < owners.size(); ++i) {
                relay(*owners[i], fds[firstConnection + 2 * i], fds[firstConnection + 2 * i + 1]);
            }
            connections.remove_if([](const Connection& connection) { return connection.closed; });
            if (accepting && fds[1].revents != 0) {
                acceptAll();
            }
        }
    }

    void relay(Connection& connection, const pollfd& client, const pollfd& backend)
    {
        if (connection.closed) {
            return;
        }
        bool alive = true;
        // A TLS session may need the socket writable to go on reading.
        const bool readable =
            (client.revents & (POLLIN | POLLHUP | POLLERR)) || connection.pending() ||
            (connection.client.tls && connection.client.tls->wantsWrite() && (client.revents & POLLOUT));
        if (readable) {
            const std::size_t before = connection.up.size;
            alive = connection.up.fill(connection.client);
            if (connection.inspector) {
                if (!connection.inspector->feed(connection.up.buffer.data() + before,
                                                connection.up.size - before)) {
                    connection.close();
                    return;
                }
                if (!admitStreams(connection)) {
                    return;
                }
            }
        }
        // gRPC sees a connection only once its client has sent something that
        // passed: a client refused at its first bytes costs gRPC nothing.
        if (alive && connection.backend.fd < 0 && connection.up.size > 0) {
            if (!backendConnects.take()) {
                // Waits for its turn; a client that has already hung up has none.
                if (connection.up.ended) {
                    connection.close();
                }
                return;
            }
            connection.backend.fd = connectBackend();
            if (connection.backend.fd < 0) {
                connection.close();
                acceptAgain = Clock::now() + AcceptRetry;
                return;
            }
        }
        if (backend.revents & (POLLIN | POLLHUP | POLLERR)) {
            alive = connection.down.fill(connection.backend) && alive;
        }
        alive = alive && (connection.backend.fd < 0 || connection.up.drain(connection.backend)) &&
                connection.down.drain(connection.client);
        if (!alive && connection.client.tls) {
            // The signal of a write to a vanished client, blocked in this thread.
            const sigset_t pipe = brokenPipe();
            const timespec none{};
            while (sigtimedwait(&pipe, nullptr, &none) > 0) {
            }
        }
        // Either side gone: what it sent has been passed on as far as it goes.
        const bool finished = (connection.up.ended && connection.up.size == 0) ||
                              (connection.down.ended && connection.down.size == 0);
        if (!alive || finished) {
            connection.close();
        }
    }
};

ConnectionFront::ConnectionFront() = default;

ConnectionFront::~ConnectionFront()
{
    stop();
}

void ConnectionFront::start(const std::string& ip, const std::string& port, const std::string& backend,
                            Limits limits, std::shared_ptr<const TlsContext> tls)
{
    auto state = std::make_shared<State>();
    state->backend = backend;
    state->limits = limits;
    state->tls = std::move(tls);
    state->resets = std::make_unique<TokenBucket>(SharedResetsFactor * limits.http2.resetBurst,
                                                  SharedResetsFactor * limits.http2.resetsPerSecond);
    state->limits.maximalConnections = descriptorBound(limits.maximalConnections);
    if (::pipe2(state->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("Could not create a pipe.");
    }
    // An address of either family, as the server was configured.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string unbracketed =
        ip.size() > 2 && ip.front() == '[' && ip.back() == ']' ? ip.substr(1, ip.size() - 2) : ip;
    if (::getaddrinfo(unbracketed.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
        throw std::runtime_error("Could not listen on " + ip + ":" + port + ".");
    }
    state->listener = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    const bool listening = state->listener >= 0 &&
                           ::setsockopt(state->listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes)) == 0 &&
                           ::bind(state->listener, found->ai_addr, found->ai_addrlen) == 0 &&
                           ::listen(state->listener, 128) == 0;
    ::freeaddrinfo(found);
    if (!listening) {
        throw std::runtime_error("Could not listen on " + ip + ":" + port + ".");
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof(bound);
    ::getsockname(state->listener, reinterpret_cast<sockaddr*>(&bound), &length);
    m_port = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(bound).sin6_port)
                                         : ntohs(reinterpret_cast<const sockaddr_in&>(bound).sin_port);
    m_state = state;
    m_thread = std::thread([state] { state->run(); });
}

void ConnectionFront::stop()
{
    if (!m_state) {
        return;
    }
    const char byte = 0;
    (void)!::write(m_state->wake[1], &byte, 1);
    m_thread.join();
    m_state.reset();
    m_port = 0;
}

} // namespace sila
} // namespace qel
