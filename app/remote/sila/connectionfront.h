#pragma once

#include "http2inspector.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace qel {
namespace sila {

class TlsContext;

// The server's public TCP port, in front of gRPC, which listens on a private
// Unix socket. It relays each connection's bytes, ending TLS itself when given
// a TlsContext (gRPC behind it then speaks plain HTTP/2), and bounds what
// gRPC 1.51 does not: the number of connections (so descriptors never run out
// and the program keeps accepting), the places one client address may hold,
// connections that never finish their handshake, and accepting again after
// descriptors were short. When the table is full, a new connection takes the
// place of the least recently active connection without a call in progress,
// from the address that holds the most; one thread relays all connections.
// It holds clients to the HTTP/2 bounds of an Http2Inspector before their bytes
// reach gRPC, reads nothing more from a client that does not take its answers,
// and connects to gRPC only for a client whose first bytes passed, at a bounded
// rate.
class ConnectionFront
{
public:
    struct Limits
    {
        std::size_t maximalConnections = 64;
        // One address holds at most this share of the places, so that others
        // always find one.
        double maximalShareOfAddress = 0.5;
        // A connection that has not carried bytes both ways by then is closed.
        std::chrono::milliseconds handshakeTimeout{10000};
        // A connection that has not carried bytes both ways yet keeps its
        // place this long: one that is just finishing its handshake is not
        // pushed out by others that keep reconnecting.
        std::chrono::milliseconds evictableAfter{250};
        // A connection whose client has taken none of a full buffer of answers
        // for this long is closed.
        std::chrono::milliseconds answersTimeout{10000};
        // What clients send is read as HTTP/2; a connection past these bounds
        // is closed.
        Http2Inspector::Limits http2;
        // Over all connections: past it, the connection with the most streams
        // waiting for the rest of their request is closed, so they cannot take
        // every call thread.
        std::size_t maximalOpenStreams = 16;
        // Calls in flight over all connections, below gRPC's call threads; a
        // connection with fewer than `reservedCalls` may always open one more.
        std::size_t maximalCalls = 48;
        std::size_t reservedCalls = 2;
        // Resets of all connections of one address, and of all together, as
        // multiples of one connection's bound. A connection past them waits.
        double addressResetsFactor = 2;
        double sharedResetsFactor = 4;
    };

    ConnectionFront();
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    // Listens on ip:port (port 0 picks one) and relays to the Unix socket at
    // `backend`; with `tls`, clients speak TLS to it. Throws
    // std::runtime_error when it cannot listen.
    void start(const std::string& ip, const std::string& port, const std::string& backend, Limits limits,
               std::shared_ptr<const TlsContext> tls = nullptr);
    void stop();
    int port() const { return m_port; }

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace sila
} // namespace qel
