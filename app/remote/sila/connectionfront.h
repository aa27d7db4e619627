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
// gRPC 1.51 does not: the number of connections (so descriptors
// never run out and the program keeps accepting), connections that never
// finish their handshake, and accepting again after descriptors were short.
// When full, a new connection takes the place of the oldest one whose client
// has sent nothing, else of the oldest that has not carried bytes both ways
// yet; one thread relays all connections. It holds clients to the HTTP/2
// bounds of an Http2Inspector before their bytes reach gRPC, and connects to
// gRPC only for a client whose first bytes passed, at a bounded rate.
class ConnectionFront
{
public:
    struct Limits
    {
        std::size_t maximalConnections = 64;
        // A connection that has not carried bytes both ways by then is closed.
        std::chrono::milliseconds handshakeTimeout{10000};
        // A connection that has not carried bytes both ways may give its place
        // to a new one once it is this old.
        std::chrono::milliseconds evictableAfter{250};
        // What clients send is read as HTTP/2; a connection past these bounds
        // is closed.
        Http2Inspector::Limits http2;
        // Over all connections: past it, the connection with the most streams
        // left open is closed, so they cannot take every call thread.
        std::size_t maximalOpenStreams = 16;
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
