#pragma once

#include "tokenbucket.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace qel {
namespace sila {

// Reads both directions of one HTTP/2 connection (after TLS, if any), frame by
// frame, without changing them, and says how far what the client sent may go
// on to the server. The packaged gRPC (1.51) bounds too little itself: it
// counts its stream limit only once a client has acknowledged it, queues every
// answer for a client that does not read, and every reset stream still costs it
// a call. So the inspector holds a client to what any gRPC client needs:
// - calls in flight: a stream counts from the client's HEADERS until the server
//   has ended it (or either side reset it); a new stream past the bound waits,
//   with everything the client sent after it, until one has ended;
// - resets and control frames (PING, SETTINGS, PRIORITY, RST_STREAM, empty
//   DATA, CONTINUATION, and WINDOW_UPDATE beyond one for each stream and each
//   DATA frame of the server) at a bounded rate: past it the connection is to
//   be closed;
// - header blocks of bounded size.
// It also follows the flow-control windows the client grants, so that calls
// whose answers cannot be written (no window left) can be told from calls
// that are merely slow, and counts the calls the server completed.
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
        // Frames that carry no request: a burst, and the rate that refills it.
        // A gRPC client sends a few for each window of data it reads and an
        // occasional ping; these leave it ample room.
        double controlBurst = 1000;
        double controlPerSecond = 200;
    };

    // Budgets shared with other connections. A frame they have no room for
    // waits (Verdict::Hold) until they have: the connection that uses them is
    // slowed, never closed for what others did.
    struct Shared
    {
        // Whether one more stream may open now; `own` counts the connection's calls in flight.
        std::function<bool(std::size_t own)> stream;
        // Whether one more reset may pass now; takes it from the shared budgets when so.
        std::function<bool()> reset;
    };

    enum class Verdict
    {
        Pass,  // `passed` bytes may go on; any after them begin a frame header not whole yet
        Hold,  // `passed` bytes may go on; the frame after them waits for room
        Close, // the client went past a bound of its own
    };

    struct Result
    {
        std::size_t passed = 0;
        Verdict verdict = Verdict::Pass;
    };

    explicit Http2Inspector(Limits limits, Shared shared = {});

    // Reads what the client sent. The first `passed` bytes may go on to the
    // server; the bytes after them were not taken and are to be given again,
    // followed by what comes later, once there may be room (a frame is taken
    // only whole from its header on).
    Result feed(const char* data, std::size_t size);
    // Reads what the server sent (streams it ended).
    void served(const char* data, std::size_t size);

    // Calls in flight: streams opened by the client and not ended by the server.
    std::size_t openStreams() const { return m_streams.size(); }
    // Streams whose client has not sent its whole request yet: each holds a
    // call thread of the server while it waits for the rest.
    std::size_t unfinishedRequests() const { return m_unfinished; }
    // Calls in flight whose answer the server cannot send, as the client has
    // left no window for it (on the stream or the connection), or could send
    // only slower than the floor at the last judgeAnswerRates: each holds a
    // call thread until the client grants some.
    std::size_t blockedCalls() const;
    // Ends one period of answer rates: a call whose answer ran out of window
    // in it and had fewer than `floorBytes` of it sent counts as blocked
    // until the next period shows otherwise.
    void judgeAnswerRates(std::size_t floorBytes);
    bool answersSlow() const;
    // Whether a call opened now would soon be blocked: the client grants less
    // than one frame of the default size, which no standard client does.
    bool answersBlocked() const
    {
        return m_connectionWindow < UsableWindow || m_initialWindow < UsableWindow;
    }
    // Calls the server ended with its final status (trailers).
    std::size_t completedCalls() const { return m_completed; }

private:
    static constexpr std::size_t FrameHeaderBytes = 9;
    static constexpr std::size_t MaximalWindowCredits = 1024;
    static constexpr std::int64_t UsableWindow = 16384;

    // How a whole frame header is taken: Pass, Hold (not taken) or Close.
    Verdict onFrame(const unsigned char* header);
    // Reads the payload of a frame whose content counts (SETTINGS, WINDOW_UPDATE).
    void readPayload(const unsigned char* data, std::size_t size);
    // False when the stream was not in flight.
    bool endStream(std::uint32_t stream);

    struct Stream
    {
        bool requestEnded = false;
        // What the server may still send on the stream.
        std::int64_t window = 0;
        // In this period of answer rates: whether the answer ran out of
        // window, and how much of it was sent; whether the last period found
        // it slower than the floor.
        bool starved = false;
        std::size_t sent = 0;
        bool slow = false;
    };

    Limits m_limits;
    Shared m_shared;
    std::size_t m_prefaceLeft = 24;
    std::size_t m_payloadLeft = 0;
    std::map<std::uint32_t, Stream> m_streams;
    std::size_t m_unfinished = 0;
    std::uint32_t m_lastStream = 0;
    std::size_t m_headerBlockBytes = 0;
    TokenBucket m_resets;
    TokenBucket m_control;
    // WINDOW_UPDATE frames the client may send without counting them as
    // control frames: one for each stream it opened and each DATA frame the
    // server sent.
    std::size_t m_windowCredits = 0;
    bool m_violated = false;
    // Windows the client grants (RFC 9113, 6.9): the connection's, and each
    // new stream's as its SETTINGS say.
    std::int64_t m_connectionWindow = 65535;
    std::int64_t m_initialWindow = 65535;
    std::size_t m_completed = 0;
    // The frame whose payload is being read, and its entry so far.
    unsigned char m_payloadType = 0xff;
    std::uint32_t m_payloadStream = 0;
    unsigned char m_entry[6] = {};
    std::size_t m_entrySize = 0;
    // What the server sent: a frame header may come in pieces.
    unsigned char m_servedHeader[FrameHeaderBytes] = {};
    std::size_t m_servedHeaderSize = 0;
    std::size_t m_servedPayloadLeft = 0;
};

} // namespace sila
} // namespace qel
