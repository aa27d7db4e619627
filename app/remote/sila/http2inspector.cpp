#include "http2inspector.h"

#include <algorithm>

namespace qel {
namespace sila {

namespace {
constexpr unsigned char Data = 0x0;
constexpr unsigned char Headers = 0x1;
constexpr unsigned char Priority = 0x2;
constexpr unsigned char RstStream = 0x3;
constexpr unsigned char Settings = 0x4;
constexpr unsigned char Ping = 0x6;
constexpr unsigned char WindowUpdate = 0x8;
constexpr unsigned char Continuation = 0x9;
constexpr unsigned char EndStream = 0x1;

std::size_t lengthOf(const unsigned char* header)
{
    return (std::size_t(header[0]) << 16) | (std::size_t(header[1]) << 8) | header[2];
}

std::uint32_t streamOf(const unsigned char* header)
{
    return ((std::uint32_t(header[5]) << 24) | (std::uint32_t(header[6]) << 16) |
            (std::uint32_t(header[7]) << 8) | header[8]) &
           0x7fffffffu;
}
} // namespace

Http2Inspector::Http2Inspector(Limits limits, Shared shared)
    : m_limits(limits)
    , m_shared(std::move(shared))
    , m_resets(limits.resetBurst, limits.resetsPerSecond)
    , m_control(limits.controlBurst, limits.controlPerSecond)
{
}

Http2Inspector::Result Http2Inspector::feed(const char* data, std::size_t size)
{
    Result result;
    if (m_violated) {
        result.verdict = Verdict::Close;
        return result;
    }
    while (result.passed < size) {
        const char* at = data + result.passed;
        const std::size_t left = size - result.passed;
        if (m_prefaceLeft > 0 || m_payloadLeft > 0) {
            std::size_t& skipping = m_prefaceLeft > 0 ? m_prefaceLeft : m_payloadLeft;
            const std::size_t skip = std::min(left, skipping);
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
            m_violated = verdict == Verdict::Close;
            return result;
        }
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
    if (opens && m_streams.size() >= m_limits.maximalOpenStreams) {
        return Verdict::Hold;
    }
    if (opens && m_shared.stream && !m_shared.stream(m_streams.size())) {
        return Verdict::Hold;
    }
    if (type == RstStream && m_shared.reset && !m_shared.reset()) {
        return Verdict::Hold;
    }

    // A client grants window for each call it starts and for data it reads:
    // those updates follow the work and are not counted.
    const bool earned = type == WindowUpdate && m_windowCredits > 0;
    m_windowCredits -= earned ? 1 : 0;
    const bool control = type == Priority || type == RstStream || type == Settings || type == Ping ||
                         (type == WindowUpdate && !earned) || type == Continuation ||
                         (type == Data && length == 0 && !(flags & EndStream));
    if (control && !m_control.take()) {
        return Verdict::Close;
    }
    if (type == Headers || type == Continuation) {
        // A block ends with END_HEADERS; until then CONTINUATION frames add to it.
        m_headerBlockBytes = (type == Headers ? 0 : m_headerBlockBytes) + length;
        if (m_headerBlockBytes > m_limits.maximalHeaderBlockBytes) {
            return Verdict::Close;
        }
    }
    if (opens) {
        m_lastStream = stream;
        m_windowCredits = std::min(m_windowCredits + 1, MaximalWindowCredits);
        const bool ended = flags & EndStream;
        m_streams.emplace(stream, ended);
        m_unfinished += ended ? 0 : 1;
    } else if ((type == Headers || type == Data) && (flags & EndStream)) {
        const auto found = m_streams.find(stream);
        if (found != m_streams.end() && !found->second) {
            found->second = true;
            --m_unfinished;
        }
    } else if (type == RstStream) {
        endStream(stream);
        if (!m_resets.take()) {
            return Verdict::Close;
        }
    }
    m_payloadLeft = length;
    return Verdict::Pass;
}

void Http2Inspector::endStream(std::uint32_t stream)
{
    const auto found = m_streams.find(stream);
    if (found != m_streams.end()) {
        m_unfinished -= found->second ? 0 : 1;
        m_streams.erase(found);
    }
}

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
        if (type == Data) {
            m_windowCredits = std::min(m_windowCredits + 1, MaximalWindowCredits);
        }
        // The server ends a call with its trailers (END_STREAM) or a reset.
        if (((type == Headers || type == Data) && (flags & EndStream)) || type == RstStream) {
            endStream(streamOf(m_servedHeader));
        }
    }
}

} // namespace sila
} // namespace qel
