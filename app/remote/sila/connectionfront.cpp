#include "connectionfront.h"

#include "connectionfront_p.h"
#include "tlscontext.h"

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
#include <map>
#include <stdexcept>
#include <vector>

namespace qel {
namespace sila {

namespace {
using Clock = std::chrono::steady_clock;
using Connection = FrontConnection;

constexpr std::size_t BufferBytes = FrontDirection::BufferBytes;
// After descriptors ran short, accepting is tried again this often.
constexpr std::chrono::milliseconds AcceptRetry(100);
// A connection that waits for room is looked at again this often.
constexpr std::chrono::milliseconds HeldRetry(20);
// A relayed connection holds three descriptors: the client's, ours towards
// gRPC and gRPC's own end; at most half of the program's go to clients.
constexpr std::size_t DescriptorsPerConnection = 3;
// New connections towards gRPC: a burst, and the rate that refills it. A
// client that reconnects as fast as it can would otherwise make gRPC set up
// and tear down transports faster than it frees their memory; a connection
// past the rate waits, and one refused meanwhile never reaches gRPC.
constexpr double BackendConnectBurst = 16;
constexpr double BackendConnectsPerSecond = 32;

// The program's own descriptors besides the connections'.
constexpr std::size_t OwnDescriptors = 256;

std::size_t descriptorBound(std::size_t wanted)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return wanted;
    }
    // The soft limit is raised as far as the table needs and the hard one allows.
    const rlim_t needed = 2 * DescriptorsPerConnection * wanted + OwnDescriptors;
    if (limit.rlim_cur < needed) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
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

// The address of a peer without its port, as a key.
std::string addressKey(const sockaddr_storage& peer)
{
    if (peer.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(peer);
        return std::string(reinterpret_cast<const char*>(&in.sin_addr), sizeof(in.sin_addr));
    }
    if (peer.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(peer);
        return std::string(reinterpret_cast<const char*>(&in6.sin6_addr), sizeof(in6.sin6_addr));
    }
    return {};
}
} // namespace

ConnectionFront::State::~State()
{
    for (Connection& connection : connections) {
        connection.close();
    }
    closeFd(listener);
    closeFd(wake[0]);
    closeFd(wake[1]);
}

int ConnectionFront::State::connectBackend(std::uint64_t id) const
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // The name only has to last until gRPC has the connection: it keeps the
    // peer's address it was given. A connection that cannot be named is still
    // served; only its calls cannot be told to hold the lock.
    sockaddr_un own{};
    own.sun_family = AF_UNIX;
    const std::string name = peerPath(backend, id);
    const bool named = name.size() < sizeof(own.sun_path);
    if (named) {
        std::strncpy(own.sun_path, name.c_str(), sizeof(own.sun_path) - 1);
        ::unlink(name.c_str());
        (void)::bind(fd, reinterpret_cast<const sockaddr*>(&own), sizeof(own));
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, backend.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
        errno != EINPROGRESS) {
        closeFd(fd);
    }
    if (named) {
        ::unlink(name.c_str());
    }
    return fd;
}

void ConnectionFront::State::removeClosed()
{
    for (auto it = connections.begin(); it != connections.end();) {
        if (!it->closed) {
            ++it;
            continue;
        }
        const auto address = addresses.find(it->address);
        if (address != addresses.end()) {
            --address->second.places;
        }
        it = connections.erase(it);
    }
    // An address without places is forgotten once its resets are back in full.
    const Clock::time_point now = Clock::now();
    for (auto it = addresses.begin(); it != addresses.end();) {
        it = it->second.places == 0 && it->second.resets.full(now) ? addresses.erase(it) : std::next(it);
    }
}

void ConnectionFront::State::acceptAll()
{
    ++round;
    // One round takes at most a table's worth: a client that reconnects as
    // fast as it is refused cannot keep the thread here.
    for (std::size_t taken = 0; taken < limits.maximalConnections; ++taken) {
        sockaddr_storage peer{};
        socklen_t length = sizeof(peer);
        const int client =
            ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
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
        const std::string address = addressKey(peer);
        if (!makeRoom(address)) {
            ::close(client);
            continue;
        }
        connections.emplace_back();
        Connection& connection = connections.back();
        connection.client.fd = client;
        connection.id = ++lastId;
        connection.address = address;
        connection.round = round;
        Address& budget =
            addresses
                .emplace(address,
                         Address{TokenBucket(limits.addressResetsFactor * limits.http2.resetBurst,
                                             limits.addressResetsFactor * limits.http2.resetsPerSecond),
                                 0})
                .first->second;
        ++budget.places;
        Http2Inspector::Shared shared;
        Connection* self = &connection;
        shared.stream = [this, self](std::size_t) { return admitCall(*self); };
        shared.reset = [this, address] { return admitReset(address); };
        connection.inspector = std::make_unique<Http2Inspector>(limits.http2, std::move(shared));
        if (tls) {
            try {
                connection.client.tls = std::make_unique<TlsSession>(*tls, client);
            } catch (const std::runtime_error&) {
                connection.close();
                removeClosed();
            }
        }
    }
}

void ConnectionFront::State::run()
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
        // What waited for room goes on when there is some, the connections
        // that hold the fewest calls first.
        for (Connection* connection : heldInTurn()) {
            if (!connection->inspect() || !admitStreams(*connection)) {
                connection->close();
            }
        }
        const std::size_t firstConnection = fds.size();
        bool held = false;
        for (Connection& connection : connections) {
            if (!connection.established() && now - connection.opened >= limits.handshakeTimeout) {
                connection.close();
            }
            if (connection.closed) {
                continue;
            }
            held = held || connection.held;
            short clientEvents = 0;
            short backendEvents = 0;
            if (connection.readsClient()) {
                clientEvents |= POLLIN;
            }
            if (connection.down.size > 0 || (connection.client.tls && connection.client.tls->wantsWrite())) {
                clientEvents |= POLLOUT;
            }
            if (!connection.down.ended && !connection.down.full()) {
                backendEvents |= POLLIN;
            }
            if (connection.up.ready > 0) {
                backendEvents |= POLLOUT;
            }
            fds.push_back({connection.client.fd, clientEvents, 0});
            fds.push_back({connection.backend.fd, backendEvents, 0});
            owners.push_back(&connection);
        }
        // Wakes for the next time-out check even when nothing moves.
        int timeout = accepting ? 500 : static_cast<int>(AcceptRetry.count());
        if (held) {
            timeout = std::min(timeout, static_cast<int>(HeldRetry.count()));
        }
        const bool waiting = std::any_of(owners.begin(), owners.end(), [](const Connection* c) {
            return c->backend.fd < 0 && c->up.ready > 0;
        });
        if (waiting) {
            timeout = std::min(timeout, static_cast<int>(backendConnects->untilNext().count()) + 1);
        }
        if (const auto untilJudged = judgeAnswerRates(now)) {
            timeout = std::min(
                timeout, static_cast<int>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(*untilJudged).count()) +
                             1);
        }
        if (std::any_of(owners.begin(), owners.end(), [](const Connection* c) { return c->pending(); })) {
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
        endBlockedPastShares();
        removeClosed();
        if (accepting && fds[1].revents != 0) {
            acceptAll();
        }
    }
}

void ConnectionFront::State::relay(Connection& connection, const pollfd& client, const pollfd& backend)
{
    if (connection.closed) {
        return;
    }
    bool alive = true;
    // A TLS session may need the socket writable to go on reading.
    const bool readable =
        (client.revents & (POLLIN | POLLHUP | POLLERR)) || connection.pending() ||
        (connection.client.tls && connection.client.tls->wantsWrite() && (client.revents & POLLOUT));
    if (client.revents & POLLIN) {
        connection.heard = true;
        connection.active = Clock::now();
    }
    if (readable && connection.readsClient()) {
        alive = connection.up.fill(connection.client);
        if (!connection.inspect() || !admitStreams(connection)) {
            connection.close();
            return;
        }
    }
    // gRPC sees a connection only once its client has sent something that
    // passed: a client refused at its first bytes costs gRPC nothing.
    if (alive && connection.backend.fd < 0 && connection.up.ready > 0) {
        if (!backendConnects->take()) {
            // Waits for its turn; a client that has already hung up has none.
            if (connection.up.ended) {
                connection.close();
            }
            return;
        }
        connection.backend.fd = connectBackend(connection.id);
        if (connection.backend.fd < 0) {
            connection.close();
            acceptAgain = Clock::now() + AcceptRetry;
            return;
        }
    }
    const Clock::time_point now = Clock::now();
    if (backend.revents & (POLLIN | POLLHUP | POLLERR)) {
        const std::size_t before = connection.down.size;
        alive = connection.down.fill(connection.backend) && alive;
        connection.inspector->served(connection.down.buffer.data() + before, connection.down.size - before);
        connection.down.ready = connection.down.size;
        if (connection.inspector->completedCalls() != connection.completed) {
            connection.completed = connection.inspector->completedCalls();
            connection.lastCompleted = now;
        }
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
    // A client that takes no answers gets nothing more read; one whose
    // answers stay unwritten past the bound gives its place up, and with it
    // the call threads its calls hold.
    const std::size_t blocked = connection.blockedCalls();
    if (!connection.down.full() && blocked == 0) {
        connection.unwritten = false;
    } else if (!connection.unwritten) {
        connection.unwritten = true;
        connection.unwrittenSince = now;
    } else if (now - connection.unwrittenSince >= limits.answersTimeout) {
        alive = false;
    }
    // gRPC gone, or the client gone with nothing left to answer: a client
    // that only ended its side still gets the answers to the calls it sent
    // whole, but one that left a request unfinished or waiting never will,
    // nor one that left answers no window: it can grant none any more.
    const bool finished =
        (connection.down.ended && connection.down.size == 0) ||
        (connection.up.ended &&
         (connection.held || blocked > 0 || connection.inspector->unfinishedRequests() > 0 ||
          (connection.up.ready == 0 && connection.down.size == 0 && !connection.callInProgress())));
    if (!alive || finished) {
        connection.close();
    }
}

ConnectionFront::ConnectionFront()
    : m_protection(std::make_shared<Protection>())
{
}

ConnectionFront::~ConnectionFront()
{
    stop();
}

void ConnectionFront::start(const std::string& ip, const std::string& port, const std::string& backend,
                            Limits limits, std::shared_ptr<const TlsContext> tls)
{
    auto state = std::make_shared<State>();
    state->protection = m_protection;
    state->backendConnects = std::make_unique<TokenBucket>(BackendConnectBurst, BackendConnectsPerSecond);
    state->backend = backend;
    state->limits = limits;
    state->tls = std::move(tls);
    state->resets = std::make_unique<TokenBucket>(limits.sharedResetsFactor * limits.http2.resetBurst,
                                                  limits.sharedResetsFactor * limits.http2.resetsPerSecond);
    state->limits.maximalConnections = descriptorBound(limits.maximalConnections);
    state->placesPerAddress = std::max<std::size_t>(
        1, static_cast<std::size_t>(static_cast<double>(state->limits.maximalConnections) *
                                    limits.maximalShareOfAddress));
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

std::string ConnectionFront::peerPath(const std::string& backend, std::uint64_t connection)
{
    return backend.substr(0, backend.rfind('/') + 1) + "c" + std::to_string(connection);
}

std::optional<std::uint64_t> ConnectionFront::connectionOf(const std::string& backend,
                                                           const std::string& peer)
{
    const std::string stem = "unix:" + backend.substr(0, backend.rfind('/') + 1) + "c";
    if (peer.size() <= stem.size() || peer.compare(0, stem.size(), stem) != 0 ||
        peer.find_first_not_of("0123456789", stem.size()) != std::string::npos ||
        peer.size() - stem.size() > 19) {
        return std::nullopt;
    }
    return std::stoull(peer.substr(stem.size()));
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
