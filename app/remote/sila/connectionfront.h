#pragma once

#include "http2inspector.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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
// descriptors were short. Places are shared by client address: when the table
// is full, a newcomer from an address holding fewer places than the address
// holding the most takes a place of that address, whatever its connections
// did before (one that never had a call completed first, then the longest
// idle, then a busy one, and one that has only just come last); a newcomer
// from the address holding the most can only take the place of one of its own
// that never had a call completed. A connection that has just come has a
// short grace to make its first call. The lock holder's connection never gives
// its place up, and a newcomer from the lock holder's address always finds one.
// One thread relays all connections.
// It holds clients to the HTTP/2 bounds of an Http2Inspector before their bytes
// reach gRPC, shares gRPC's call threads out fairly among addresses (calls
// whose answers cannot be written, or are written slower than a floor rate,
// have a small share of their own), reads nothing more from a client that
// does not take its answers, and connects to gRPC only for a client whose
// first bytes passed, at a bounded rate.
class ConnectionFront
{
public:
    struct Limits
    {
        // Room for a laboratory's clients, each with a standing channel.
        std::size_t maximalConnections = 256;
        // One address holds at most this share of the places, so that others
        // always find one; local clients all share 127.0.0.1.
        double maximalShareOfAddress = 0.75;
        // A connection that has not carried bytes both ways by then is closed.
        std::chrono::milliseconds handshakeTimeout{10000};
        // A connection that has just come keeps its place this long against
        // newcomers of its own address, and goes last for those of others:
        // time to finish its handshake and make its first call.
        std::chrono::milliseconds evictableAfter{1000};
        // A connection whose answers could not be written for this long (its
        // client takes none of a full buffer, or grants a call no window, or
        // takes its answer slower than the floor below) is closed.
        std::chrono::milliseconds answersTimeout{10000};
        // An answer the client left waiting for window within one period and
        // that went out slower than this (bytes per second) over it counts as
        // one that cannot be written: a client granting a byte at a time
        // holds a call thread as long as one granting none.
        double answersFloorRate = 32 * 1024;
        std::chrono::milliseconds answersFloorPeriod{1000};
        // What clients send is read as HTTP/2; a connection past these bounds
        // is closed.
        Http2Inspector::Limits http2;
        // Over all connections: past it, the connection with the most streams
        // waiting for the rest of their request is closed, so they cannot take
        // every call thread.
        std::size_t maximalOpenStreams = 16;
        // Calls in flight over all connections; one address holds at most
        // `maximalShareOfCalls` of them.
        std::size_t maximalCalls = 40;
        double maximalShareOfCalls = 0.5;
        // Past `maximalCalls`, an address with fewer than `reservedCalls` calls
        // may still open one while the calls are fewer than `maximalCalls` +
        // `reservedBand`: a new client is served at once while others fill the
        // rest. That sum stays below gRPC's call threads.
        std::size_t reservedCalls = 2;
        std::size_t reservedBand = 8;
        // Calls whose answers cannot be written hold a call thread each: over
        // all connections at most this many, and one address half of them.
        std::size_t maximalBlockedCalls = 16;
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

    // The connection numbered `connection` carries the lock holder's calls:
    // it never gives its place up. From any thread, also while stopping.
    void protect(std::uint64_t connection);
    // The lock is free again: no connection, and no address it came from, is
    // protected any more.
    void unprotectAll();
    // The number of the connection to the Unix socket at `backend` whose
    // bytes come from `peer`, as gRPC names the peer of a call, if one is.
    static std::optional<std::uint64_t> connectionOf(const std::string& backend, const std::string& peer);

private:
    // Where our end of connection `connection` to `backend` is named.
    static std::string peerPath(const std::string& backend, std::uint64_t connection);

    struct State;
    struct Protection;
    std::shared_ptr<State> m_state;
    const std::shared_ptr<Protection> m_protection;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace sila
} // namespace qel
