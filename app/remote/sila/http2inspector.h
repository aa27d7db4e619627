#pragma once

#include "tokenbucket.h"

#include <cstddef>
#include <cstdint>
#include <set>

namespace qel {
namespace sila {

// Reads what a client sends on an HTTP/2 connection (after TLS, if any), frame by
// frame, without changing it, and says when the client goes past what any
// gRPC client needs: more streams left open than the server allows, resets
// faster than a client cancels calls, or a header block without end. The
// packaged gRPC (1.51) bounds none of these itself: it counts its stream limit
// only once a client has acknowledged it, and every reset stream still costs
// it a call.
class Http2Inspector
{
public:
    struct Limits
    {
        std::size_t maximalOpenStreams = 32;
        // Resets: a burst, and the rate that refills it.
        double resetBurst = 16;
        double resetsPerSecond = 8;
        std::size_t maximalHeaderBlockBytes = 64 * 1024;
    };

    // `sharedResets`, when given, bounds the resets of every connection
    // together as well: a client that resets a few streams on each of many
    // new connections stays within any one connection's bound.
    explicit Http2Inspector(Limits limits, TokenBucket* sharedResets = nullptr);

    // False once the client has gone past a bound: the connection is to be closed.
    bool feed(const char* data, std::size_t size);
    // Streams the client opened and has not ended yet: each holds a call
    // thread of the server while it waits for the rest of its request.
    std::size_t openStreams() const { return m_openStreams.size(); }

private:
    void onFrame();

    Limits m_limits;
    std::size_t m_prefaceLeft = 24;
    unsigned char m_header[9] = {};
    std::size_t m_headerSize = 0;
    std::size_t m_payloadLeft = 0;
    std::set<std::uint32_t> m_openStreams;
    std::size_t m_headerBlockBytes = 0;
    TokenBucket m_resets;
    TokenBucket* m_sharedResets;
    bool m_violated = false;
};

} // namespace sila
} // namespace qel
