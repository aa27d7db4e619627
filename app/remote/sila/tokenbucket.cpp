/*
 * A rate limiter refilled lazily: tokens are recomputed from the elapsed time at each call rather
 * than by a timer, starting full at burst.
 */
#include "tokenbucket.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace sila {

TokenBucket::TokenBucket(double burst, double perSecond)
    : m_burst(burst)
    , m_perSecond(perSecond)
    , m_tokens(burst)
    , m_lastRefill(Clock::now())
{
}

void TokenBucket::refill(Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - m_lastRefill).count();
    // A now earlier than the last refill changes nothing.
    if (seconds > 0) {
        m_tokens = std::min(m_burst, m_tokens + seconds * m_perSecond);
        m_lastRefill = now;
    }
}

bool TokenBucket::take(Clock::time_point now)
{
    refill(now);
    if (m_tokens < 1) {
        return false;
    }
    m_tokens -= 1;
    return true;
}

double TokenBucket::available(Clock::time_point now) const
{
    const double seconds = std::chrono::duration<double>(now - m_lastRefill).count();
    return std::min(m_burst, m_tokens + std::max(0.0, seconds) * m_perSecond);
}

std::chrono::milliseconds TokenBucket::untilNext(Clock::time_point now) const
{
    const double tokens = available(now);
    if (tokens >= 1) {
        return std::chrono::milliseconds(0);
    }
    // Example: with a burst of 5, 2 per second and 0.3 tokens left, the wait is ceil(0.7 / 2 *
    // 1000) = 350 ms.
    return std::chrono::milliseconds(static_cast<long>(std::ceil((1 - tokens) / m_perSecond * 1000)));
}

} // namespace sila
} // namespace qel
