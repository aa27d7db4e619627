#include "http2inspector.h"

#include <algorithm>

namespace qel {
namespace sila {

namespace {
constexpr unsigned char Data = 0x0;
constexpr unsigned char Headers = 0x1;
constexpr unsigned char RstStream = 0x3;
constexpr unsigned char Continuation = 0x9;
constexpr unsigned char EndStream = 0x1;
} // namespace

Http2Inspector::Http2Inspector(Limits limits, TokenBucket* sharedResets)
    : m_limits(limits)
    , m_resets(limits.resetBurst, limits.resetsPerSecond)
    , m_sharedResets(sharedResets)
{
}

bool Http2Inspector::feed(const char* data, std::size_t size)
{
    while (size > 0 && !m_violated) {
        if (m_prefaceLeft > 0) {
            const std::size_t skip = std::min(size, m_prefaceLeft);
            m_prefaceLeft -= skip;
            data += skip;
            size -= skip;
        } else if (m_payloadLeft > 0) {
            const std::size_t skip = std::min(size, m_payloadLeft);
            m_payloadLeft -= skip;
            data += skip;
            size -= skip;
        } else {
            const std::size_t take = std::min(size, sizeof(m_header) - m_headerSize);
            std::copy(data, data + take, m_header + m_headerSize);
            m_headerSize += take;
            data += take;
            size -= take;
            if (m_headerSize == sizeof(m_header)) {
                m_headerSize = 0;
                onFrame();
            }
        }
    }
    return !m_violated;
}

void Http2Inspector::onFrame()
{
    const std::size_t length =
        (std::size_t(m_header[0]) << 16) | (std::size_t(m_header[1]) << 8) | m_header[2];
    const unsigned char type = m_header[3];
    const unsigned char flags = m_header[4];
    const std::uint32_t stream = ((std::uint32_t(m_header[5]) << 24) | (std::uint32_t(m_header[6]) << 16) |
                                  (std::uint32_t(m_header[7]) << 8) | m_header[8]) &
                                 0x7fffffffu;
    m_payloadLeft = length;

    if (type == Headers || type == Continuation) {
        // A block ends with END_HEADERS; until then CONTINUATION frames add to it.
        m_headerBlockBytes = (type == Headers ? 0 : m_headerBlockBytes) + length;
        if (m_headerBlockBytes > m_limits.maximalHeaderBlockBytes) {
            m_violated = true;
        }
    }
    if (type == Headers) {
        if (flags & EndStream) {
            m_openStreams.erase(stream);
        } else {
            m_openStreams.insert(stream);
        }
    } else if (type == Data && (flags & EndStream)) {
        m_openStreams.erase(stream);
    } else if (type == RstStream) {
        m_openStreams.erase(stream);
        if (!m_resets.take() || (m_sharedResets && !m_sharedResets->take())) {
            m_violated = true;
        }
    }
    if (m_openStreams.size() > m_limits.maximalOpenStreams) {
        m_violated = true;
    }
}

} // namespace sila
} // namespace qel
