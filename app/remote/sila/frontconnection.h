#pragma once

#include "http2inspector.h"
#include "tlssession.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace sila {

// One side of a relayed connection: a socket, or the client's TLS session on it.
struct FrontEndpoint
{
    int fd = -1;
    std::unique_ptr<TlsSession> tls;

    ssize_t read(char* data, std::size_t size);
    ssize_t write(const char* data, std::size_t size);
    void close();
};

// Bytes read from one side, not yet written to the other. Only the first
// `ready` of them may be written yet.
struct FrontDirection
{
    static constexpr std::size_t BufferBytes = 64 * 1024;

    std::vector<char> buffer = std::vector<char>(BufferBytes);
    std::size_t size = 0;
    std::size_t ready = 0;
    bool carried = false;
    bool ended = false;

    bool full() const { return size >= buffer.size(); }
    // Reads what there is; false when the side is gone.
    bool fill(FrontEndpoint& from);
    // Writes the ready bytes as far as the other side takes them; false when it is gone.
    bool drain(FrontEndpoint& to);
};

// A client's connection through the ConnectionFront: the client's side, ours
// towards gRPC, both directions read as HTTP/2 by one inspector.
struct FrontConnection
{
    using Clock = std::chrono::steady_clock;

    FrontEndpoint client;
    FrontEndpoint backend;
    // Numbers the connection: gRPC sees it as the peer address of ours.
    std::uint64_t id = 0;
    // The client's address without its port: places and resets are shared by it.
    std::string address;
    Clock::time_point opened = Clock::now();
    // Whether and when the client last sent something (a TLS handshake too).
    bool heard = false;
    Clock::time_point active = opened;
    // The accepting round it came in: not given up in the same one, before
    // anything it sent could be read.
    std::uint64_t round = 0;
    FrontDirection up;   // client to gRPC
    FrontDirection down; // gRPC to client
    std::unique_ptr<Http2Inspector> inspector;
    // What the client sent waits for room (calls in flight or a shared budget).
    bool held = false;
    // Calls the server completed, and when it last did.
    std::size_t completed = 0;
    Clock::time_point lastCompleted;
    // Since when answers could not be written: the client takes none, or
    // grants no window for some.
    Clock::time_point unwrittenSince;
    bool unwritten = false;
    // Its calls carry the server's lock.
    bool lockHolder = false;
    bool closed = false;

    // Carried bytes both ways: the client speaks HTTP/2 and gRPC answered.
    bool established() const { return up.carried && down.carried; }
    bool callInProgress() const { return inspector && inspector->openStreams() > 0; }
    std::size_t calls() const { return inspector ? inspector->openStreams() : 0; }
    // Calls whose answers cannot go out now: all when the client reads
    // nothing, else those it granted no window.
    std::size_t blockedCalls() const
    {
        return !inspector ? 0 : down.full() ? inspector->openStreams() : inspector->blockedCalls();
    }
    // The client's bytes are read only while there is room for them and it
    // takes the answers: one that does not read has nothing more taken from it.
    bool readsClient() const { return !closed && !up.ended && !up.full() && !down.full(); }
    // A TLS session holds decrypted bytes that poll() will not announce.
    bool pending() const { return readsClient() && client.tls && client.tls->hasPending(); }
    // Hands what the client sent on to the inspector; false when it went past a bound.
    bool inspect();

    void close();
};

} // namespace sila
} // namespace qel
