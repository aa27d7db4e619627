#pragma once

// What the front tests build on: HTTP/2 frames as a client and gRPC send
// them, sockets that block only within bounds, and the ConnectionFront
// before a fake gRPC on its Unix socket that accepts and answers as a test
// tells it.

#include "connectionfront.h"

#include "testtime.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fronttest {

using qel::sila::ConnectionFront;

inline const QByteArray Preface("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n");
constexpr quint8 Data = 0x0;
constexpr quint8 Headers = 0x1;
constexpr quint8 Settings = 0x4;
constexpr quint8 Ping = 0x6;
constexpr quint8 WindowUpdate = 0x8;
constexpr quint8 EndStream = 0x1;
constexpr quint8 EndHeaders = 0x4;

inline QByteArray frame(quint8 type, quint8 flags, quint32 stream, const QByteArray& payload = {})
{
    QByteArray bytes;
    const int length = payload.size();
    bytes.append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    bytes.append(char(type)).append(char(flags));
    bytes.append(char(stream >> 24))
        .append(char(stream >> 16))
        .append(char(stream >> 8))
        .append(char(stream));
    return bytes + payload;
}

// The client's SETTINGS, granting each new stream `window` bytes when not negative.
inline QByteArray settings(int window)
{
    QByteArray payload;
    if (window >= 0) {
        payload.append(char(0)).append(char(4));
        payload.append(char(window >> 24))
            .append(char(window >> 16))
            .append(char(window >> 8))
            .append(char(window));
    }
    return frame(Settings, 0, 0, payload);
}

inline QByteArray windowUpdate(quint32 stream, quint32 increment)
{
    QByteArray payload;
    payload.append(char(increment >> 24))
        .append(char(increment >> 16))
        .append(char(increment >> 8))
        .append(char(increment));
    return frame(WindowUpdate, 0, stream, payload);
}

// A whole request, and the server's final status; their header blocks are
// not read by the front.
inline QByteArray call(quint32 stream)
{
    return frame(Headers, EndHeaders | EndStream, stream, QByteArray(12, 'h'));
}

inline QByteArray finalStatus(quint32 stream)
{
    return frame(Headers, EndHeaders | EndStream, stream, QByteArray(6, 't'));
}

inline int headersIn(QByteArray bytes)
{
    int count = 0;
    while (bytes.size() >= 9) {
        const int length = (quint8(bytes[0]) << 16) | (quint8(bytes[1]) << 8) | quint8(bytes[2]);
        count += bytes[3] == char(Headers) ? 1 : 0;
        bytes.remove(0, 9 + length);
    }
    return count;
}

// One end of a stream socket, blocking only within bounds.
class Socket
{
public:
    explicit Socket(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Socket() { close(); }
    Socket(Socket&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    Socket& operator=(Socket&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int fd() const { return m_fd; }
    bool send(const QByteArray& bytes) const
    {
        return ::send(m_fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // Exactly `size` bytes, or what came before the bound or the end.
    QByteArray receive(int size, int bound = qel::test::scaled(10000)) const
    {
        QByteArray bytes;
        while (bytes.size() < size) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, bound) <= 0) {
                break;
            }
            char buffer[4096];
            const ssize_t n = ::recv(
                m_fd, buffer, std::min<std::size_t>(sizeof(buffer), std::size_t(size - bytes.size())), 0);
            if (n <= 0) {
                break;
            }
            bytes.append(buffer, int(n));
        }
        return bytes;
    }
    // What has come so far.
    QByteArray available() const
    {
        QByteArray bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT)) > 0) {
            bytes.append(buffer, int(n));
        }
        return bytes;
    }
    // Whether the other side has closed; waits for it up to `bound`.
    bool closedWithin(int bound) const
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, bound) <= 0) {
            return false;
        }
        char byte;
        return ::recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }
    void shutdownWrite() const { ::shutdown(m_fd, SHUT_WR); }
    void close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

// Four calls in flight, two of them for one address, and a band of one above
// them; two calls blocked, one of them for one address.
inline ConnectionFront::Limits fewCalls()
{
    ConnectionFront::Limits limits;
    limits.maximalCalls = 4;
    limits.maximalShareOfCalls = 0.5;
    limits.reservedCalls = 1;
    limits.reservedBand = 1;
    limits.maximalBlockedCalls = 2;
    return limits;
}

// A connection through the front: the client's socket and the one the fake
// gRPC accepted for it.
struct Relayed
{
    Socket client;
    Socket server;
    std::uint64_t number = 0;
};

// The front before a fake gRPC that accepts and answers as told.
class Front
{
public:
    explicit Front(ConnectionFront::Limits limits)
    {
        m_backend = m_folder.path().toStdString() + "/grpc.sock";
        m_listener = Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, m_backend.c_str(), sizeof(address.sun_path) - 1);
        if (::bind(m_listener.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listener.fd(), 64) != 0) {
            qFatal("The fake gRPC cannot listen on %s.", m_backend.c_str());
        }
        m_front.start("127.0.0.1", "0", m_backend, limits);
    }

    ConnectionFront& front() { return m_front; }

    // A new TCP connection from `source`; sends nothing yet.
    Socket open(const char* source) const
    {
        Socket client(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_in own{};
        own.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &own.sin_addr);
        sockaddr_in front{};
        front.sin_family = AF_INET;
        front.sin_port = htons(quint16(m_front.port()));
        ::inet_pton(AF_INET, "127.0.0.1", &front.sin_addr);
        if (::bind(client.fd(), reinterpret_cast<const sockaddr*>(&own), sizeof(own)) != 0 ||
            ::connect(client.fd(), reinterpret_cast<const sockaddr*>(&front), sizeof(front)) != 0) {
            qFatal("Cannot connect from %s.", source);
        }
        return client;
    }

    // A client from `source` whose preface and SETTINGS reached gRPC and
    // that has gRPC's SETTINGS: a connection that carried bytes both ways.
    // Empty when the front refused it.
    std::unique_ptr<Relayed> connect(const char* source, int window = -1)
    {
        auto relayed = std::make_unique<Relayed>();
        relayed->client = open(source);
        const QByteArray hello = Preface + settings(window);
        relayed->client.send(hello);
        // Either gRPC is connected for it, or the front closes it at once.
        pollfd p[2] = {{m_listener.fd(), POLLIN, 0}, {relayed->client.fd(), POLLIN, 0}};
        if (::poll(p, 2, qel::test::scaled(10000)) <= 0 || p[1].revents != 0) {
            return nullptr;
        }
        sockaddr_un peer{};
        socklen_t length = sizeof(peer);
        relayed->server =
            Socket(::accept4(m_listener.fd(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC));
        relayed->number =
            ConnectionFront::connectionOf(m_backend, std::string("unix:") + peer.sun_path).value_or(0);
        if (relayed->server.receive(hello.size()) != hello) {
            return nullptr;
        }
        relayed->server.send(frame(Settings, 0, 0));
        if (relayed->client.receive(9).size() != 9) {
            return nullptr;
        }
        return relayed;
    }

    // A call that the server completes with its final status.
    static bool complete(Relayed& relayed, quint32 stream)
    {
        relayed.client.send(call(stream));
        return relayed.server.receive(call(stream).size()) == call(stream) &&
               relayed.server.send(finalStatus(stream)) &&
               relayed.client.receive(finalStatus(stream).size()) == finalStatus(stream);
    }

    // A call that reached the server, not answered.
    static bool start(Relayed& relayed, quint32 stream)
    {
        relayed.client.send(call(stream));
        return relayed.server.receive(call(stream).size()) == call(stream);
    }

private:
    QTemporaryDir m_folder;
    std::string m_backend;
    Socket m_listener;
    ConnectionFront m_front;
};

// Fills the table with `places`, each "<address> <what it did>[ holder]": one
// that is "silent" or "pinging" made no call, one "waiting" has its first call
// waiting for room, the others had one call completed, and "busy" and
// "busier" have one and two more in flight; a "holder" carries the lock. Empty
// when a place could not be taken.
inline std::vector<std::unique_ptr<Relayed>> fill(Front& front, const QStringList& places)
{
    std::vector<std::unique_ptr<Relayed>> relayed;
    for (const QString& place : places) {
        const QStringList parts = place.split(' ');
        relayed.push_back(front.connect(qPrintable(parts[0])));
        Relayed* connection = relayed.back().get();
        const QString what = parts[1];
        const bool served = what != "silent" && what != "pinging" && what != "waiting";
        if (!connection || (served && !Front::complete(*connection, 1)) ||
            ((what == "busy" || what == "busier") && !Front::start(*connection, 3)) ||
            (what == "busier" && !Front::start(*connection, 5))) {
            qWarning("No place for: %s", qPrintable(place));
            return {};
        }
        if (parts.contains("holder")) {
            front.front().protect(connection->number);
        }
    }
    // What the chatty ones say last makes them the most recently heard. A
    // waiting one's first call comes once the others fill the calls; the PING
    // sent with it shows that the front has read it.
    const QByteArray ping = frame(Ping, 0, 0, QByteArray(8, 'p'));
    for (int i = 0; i < places.size(); ++i) {
        Relayed& connection = *relayed[std::size_t(i)];
        if (places[i].contains("pinging")) {
            connection.client.send(ping);
        } else if (places[i].contains("waiting")) {
            connection.client.send(ping + call(1));
        } else {
            continue;
        }
        if (connection.server.receive(ping.size()) != ping || headersIn(connection.server.available()) != 0) {
            qWarning("Not read as it should be: %s", qPrintable(places[i]));
            return {};
        }
    }
    return relayed;
}

// The table the rows of a test fill: just room for their places. A
// connection that never had a call is within its grace for an hour, or from
// the start past it.
inline ConnectionFront::Limits tableOf(const QStringList& places, bool grace)
{
    ConnectionFront::Limits limits;
    limits.maximalConnections = std::size_t(places.size());
    limits.maximalShareOfAddress = 1;
    limits.evictableAfter = grace ? std::chrono::hours(1) : std::chrono::milliseconds(0);
    // Four calls in flight, from any addresses, leave no room for a fifth.
    limits.maximalCalls = 4;
    limits.maximalShareOfCalls = 1;
    limits.reservedBand = 0;
    return limits;
}

} // namespace fronttest
