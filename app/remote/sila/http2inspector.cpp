/*
 * Follows one HTTP/2 connection frame by frame in both directions without altering any byte. feed
 * splits the client's bytes into the 24-byte preface, 9-byte frame headers and payloads. onFrame
 * decides for each whole header whether it passes, waits or closes the connection, and readPayload
 * parses SETTINGS and WINDOW_UPDATE payloads to track the flow-control windows the client grants.
 * served parses the server's frame headers, which may arrive in pieces, to use up windows, earn
 * window-update credits and end streams. Both directions update the same stream map, windows and
 * credits, and judgeAnswerRates periodically turns window starvation into the slow flag that
 * blockedCalls counts.
 */
#include "http2inspector.h"

#include <algorithm>

namespace qel {
namespace sila {

namespace {
// Frame type values as read from byte 3 of a frame header; EndStream and Ack below are bits tested
// in byte 4.
constexpr unsigned char Data = 0x0;
constexpr unsigned char Headers = 0x1;
constexpr unsigned char Priority = 0x2;
constexpr unsigned char RstStream = 0x3;
constexpr unsigned char Settings = 0x4;
constexpr unsigned char Ping = 0x6;
constexpr unsigned char WindowUpdate = 0x8;
constexpr unsigned char Continuation = 0x9;
constexpr unsigned char EndStream = 0x1;
constexpr unsigned char Ack = 0x1;
// The SETTINGS identifier readPayload acts on, and the sizes of one SETTINGS entry (2-byte id,
// 4-byte value) and of a WINDOW_UPDATE increment.
constexpr std::uint16_t InitialWindowSize = 0x4;
constexpr std::size_t SettingBytes = 6;
constexpr std::size_t WindowIncrementBytes = 4;

// Reads the 24-bit big-endian payload length from the first three header bytes; e.g. bytes 00 40
// 00 give 16384.
std::size_t lengthOf(const unsigned char* header)
{
    return (std::size_t(header[0]) << 16) | (std::size_t(header[1]) << 8) | header[2];
}

// Big-endian 32-bit read; the caller must have four bytes at the pointer.
std::uint32_t word(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | bytes[3];
}

// The stream id is bytes 5 to 8 with the reserved top bit masked off, so 0x80000003 reads as
// stream 3.
std::uint32_t streamOf(const unsigned char* header)
{
    return word(header + 5) & 0x7fffffffu;
}
} // namespace

// Resets and control frames each get their own token bucket, built from the burst and refill rate
// in the limits.
Http2Inspector::Http2Inspector(Limits limits, Shared shared)
    : m_limits(limits)
    , m_shared(std::move(shared))
    , m_resets(limits.resetBurst, limits.resetsPerSecond)
    , m_control(limits.controlBurst, limits.controlPerSecond)
{
}

// The first `size - passed` bytes are never kept: a header is counted into passed only after
// onFrame lets it through, so on Hold or a partial header the caller gives those bytes again.
Http2Inspector::Result Http2Inspector::feed(const char* data, std::size_t size)
{
    Result result;
    // Close latches: once returned, every later call closes with nothing passed.
    if (m_violated) {
        result.verdict = Verdict::Close;
        return result;
    }
    while (result.passed < size) {
        const char* at = data + result.passed;
        const std::size_t left = size - result.passed;
        // The preface is skipped first; after that the current frame's payload passes without a
        // verdict. E.g. with 100 payload bytes left and 40 given, 40 pass and 60 remain for the
        // next call.
        if (m_prefaceLeft > 0 || m_payloadLeft > 0) {
            std::size_t& skipping = m_prefaceLeft > 0 ? m_prefaceLeft : m_payloadLeft;
            const std::size_t skip = std::min(left, skipping);
            // Preface bytes are not parsed; only frame payloads go to readPayload, even in pieces.
            if (m_prefaceLeft == 0) {
                readPayload(reinterpret_cast<const unsigned char*>(at), skip);
            }
            skipping -= skip;
            result.passed += skip;
            continue;
        }
        if (left < FrameHeaderBytes) {
            // The rest of the header comes with the next bytes.
            return result;
        }
        const Verdict verdict = onFrame(reinterpret_cast<const unsigned char*>(at));
        if (verdict != Verdict::Pass) {
            result.verdict = verdict;
            // Hold leaves the inspector usable for the retry of the same header; only Close marks
            // it violated.
            m_violated = verdict == Verdict::Close;
            return result;
        }
        // The header is consumed here; onFrame has already stored its payload length in
        // m_payloadLeft.
        result.passed += FrameHeaderBytes;
    }
    return result;
}

Http2Inspector::Verdict Http2Inspector::onFrame(const unsigned char* header)
{
    const std::size_t length = lengthOf(header);
    const unsigned char type = header[3];
    const unsigned char flags = header[4];
    const std::uint32_t stream = streamOf(header);

    // First what waits for others' room, so that a frame that waits is not
    // counted against the connection again when it is read once more.
    const bool opens = type == Headers && stream > m_lastStream;
    // A new stream waits when the local bound on streams in flight is reached or, if set, the
    // shared budget refuses; the shared check is given this connection's own count.
    if (opens && m_streams.size() >= m_limits.maximalOpenStreams) {
        return Verdict::Hold;
    }
    if (opens && m_shared.stream && !m_shared.stream(m_streams.size())) {
        return Verdict::Hold;
    }
    // A reset of a call the server has already ended (the client's cancel
    // crossed the final status, or follows it) ends nothing and costs the
    // server nothing: it counts only as a control frame.
    const bool cancels = type == RstStream && m_streams.count(stream) > 0;
    if (cancels && m_shared.reset && !m_shared.reset()) {
        return Verdict::Hold;
    }

    // A client grants window for each call it starts and for data it reads:
    // those updates follow the work and are not counted.
    const bool earned = type == WindowUpdate && m_windowCredits > 0;
    // Credits come from streams opened and server DATA frames, capped at MaximalWindowCredits;
    // with none left a WINDOW_UPDATE counts as a control frame.
    m_windowCredits -= earned ? 1 : 0;
    // An empty DATA frame counts as control only without END_STREAM, since with it the frame ends
    // a request.
    const bool control = type == Priority || type == RstStream || type == Settings || type == Ping ||
                         (type == WindowUpdate && !earned) || type == Continuation ||
                         (type == Data && length == 0 && !(flags & EndStream));
    if (control && !m_control.take()) {
        return Verdict::Close;
    }
    if (type == Headers || type == Continuation) {
        // A block ends with END_HEADERS; until then CONTINUATION frames add to it.
        m_headerBlockBytes = (type == Headers ? 0 : m_headerBlockBytes) + length;
        // E.g. HEADERS of 40000 bytes then CONTINUATION of 30000 sum to 70000, past the default
        // 65536, so the connection closes.
        if (m_headerBlockBytes > m_limits.maximalHeaderBlockBytes) {
            return Verdict::Close;
        }
    }
    // A new stream records the highest id, earns one window credit, starts with the current
    // initial window, and counts as unfinished unless its HEADERS already ends the request.
    if (opens) {
        m_lastStream = stream;
        m_windowCredits = std::min(m_windowCredits + 1, MaximalWindowCredits);
        const bool ended = flags & EndStream;
        m_streams.emplace(stream, Stream{ended, m_initialWindow});
        m_unfinished += ended ? 0 : 1;
    } else if ((type == Headers || type == Data) && (flags & EndStream)) {
        const auto found = m_streams.find(stream);
        if (found != m_streams.end() && !found->second.requestEnded) {
            found->second.requestEnded = true;
            --m_unfinished;
        }
    } else if (cancels) {
        endStream(stream);
        if (!m_resets.take()) {
            return Verdict::Close;
        }
    }
    // Only non-ACK SETTINGS and WINDOW_UPDATE payloads are parsed; 0xff marks a payload that is
    // only skipped, and m_entrySize restarts so an entry never spans two frames.
    m_payloadLeft = length;
    m_payloadType = (type == Settings && !(flags & Ack)) || type == WindowUpdate ? type : 0xff;
    m_payloadStream = stream;
    m_entrySize = 0;
    return Verdict::Pass;
}

// Collects bytes into m_entry across feed calls until an entry is whole (6 bytes for SETTINGS, 4
// for WINDOW_UPDATE), then applies it; other SETTINGS ids are read and ignored.
void Http2Inspector::readPayload(const unsigned char* data, std::size_t size)
{
    const std::size_t entryBytes = m_payloadType == Settings ? SettingBytes : WindowIncrementBytes;
    for (std::size_t i = 0; i < size && m_payloadType != 0xff; ++i) {
        m_entry[m_entrySize++] = data[i];
        if (m_entrySize < entryBytes) {
            continue;
        }
        m_entrySize = 0;
        // A WINDOW_UPDATE carries one increment: stream 0 raises the connection window, any other
        // raises that stream's window if it is in flight; bytes after it are ignored.
        if (m_payloadType == WindowUpdate) {
            const std::int64_t increment = word(m_entry) & 0x7fffffffu;
            if (m_payloadStream == 0) {
                m_connectionWindow += increment;
            } else if (const auto found = m_streams.find(m_payloadStream); found != m_streams.end()) {
                found->second.window += increment;
            }
            m_payloadType = 0xff;
        } else if (((std::uint16_t(m_entry[0]) << 8) | m_entry[1]) == InitialWindowSize) {
            // A new initial window changes every open stream's by the difference.
            const std::int64_t window = word(m_entry + 2);
            for (auto& open : m_streams) {
                open.second.window += window - m_initialWindow;
            }
            m_initialWindow = window;
        }
    }
}

// With the connection window used up every stream in flight is blocked; otherwise those whose own
// window is used up or that the last period marked slow.
std::size_t Http2Inspector::blockedCalls() const
{
    if (m_connectionWindow <= 0) {
        return m_streams.size();
    }
    return std::size_t(std::count_if(m_streams.begin(), m_streams.end(), [](const auto& open) {
        return open.second.window <= 0 || open.second.slow;
    }));
}

// Order matters: slow is judged from the starved and sent of the period just ended, then starved
// restarts from whether a window is empty right now and sent from zero. E.g. floor 1000, starved
// with 200 sent: slow for the next period.
void Http2Inspector::judgeAnswerRates(std::size_t floorBytes)
{
    for (auto& open : m_streams) {
        Stream& stream = open.second;
        stream.slow = stream.starved && stream.sent < floorBytes;
        stream.starved = stream.window <= 0 || m_connectionWindow <= 0;
        stream.sent = 0;
    }
}

bool Http2Inspector::answersSlow() const
{
    return std::any_of(m_streams.begin(), m_streams.end(), [](const auto& open) { return open.second.slow; });
}

// A stream ended twice is found only once, so the second end returns false and changes no count.
bool Http2Inspector::endStream(std::uint32_t stream)
{
    const auto found = m_streams.find(stream);
    if (found == m_streams.end()) {
        return false;
    }
    m_unfinished -= found->second.requestEnded ? 0 : 1;
    m_streams.erase(found);
    return true;
}

// Only headers matter here: each is gathered in m_servedHeader across calls, then its payload is
// skipped by length.
void Http2Inspector::served(const char* data, std::size_t size)
{
    while (size > 0) {
        if (m_servedPayloadLeft > 0) {
            const std::size_t skip = std::min(size, m_servedPayloadLeft);
            m_servedPayloadLeft -= skip;
            data += skip;
            size -= skip;
            continue;
        }
        // Takes at most what completes the 9-byte header; e.g. with 4 bytes held, up to 5 more.
        const std::size_t take = std::min(size, FrameHeaderBytes - m_servedHeaderSize);
        std::copy(data, data + take, m_servedHeader + m_servedHeaderSize);
        m_servedHeaderSize += take;
        data += take;
        size -= take;
        if (m_servedHeaderSize < FrameHeaderBytes) {
            return;
        }
        m_servedHeaderSize = 0;
        m_servedPayloadLeft = lengthOf(m_servedHeader);
        const unsigned char type = m_servedHeader[3];
        const unsigned char flags = m_servedHeader[4];
        const std::uint32_t stream = streamOf(m_servedHeader);
        // Each server DATA frame earns the client one uncounted WINDOW_UPDATE and uses up window
        // by its payload length, on the connection and on the stream if in flight; at zero or
        // below the stream is starved for this period.
        if (type == Data) {
            m_windowCredits = std::min(m_windowCredits + 1, MaximalWindowCredits);
            m_connectionWindow -= std::int64_t(m_servedPayloadLeft);
            if (const auto found = m_streams.find(stream); found != m_streams.end()) {
                Stream& served = found->second;
                served.window -= std::int64_t(m_servedPayloadLeft);
                served.sent += m_servedPayloadLeft;
                served.starved = served.starved || served.window <= 0 || m_connectionWindow <= 0;
            }
        }
        // The server ends a call with its trailers (END_STREAM) or a reset.
        if ((type == Headers || type == Data) && (flags & EndStream)) {
            // Counted as completed only when the stream was still in flight.
            m_completed += endStream(stream) ? 1 : 0;
        } else if (type == RstStream) {
            // A server reset ends the stream without counting it as completed.
            endStream(stream);
        }
    }
}

} // namespace sila
} // namespace qel
