#pragma once

#include <chrono>

namespace qel {
namespace sila {

// A rate with room for a burst: takes one token per event, refilled over time.
class TokenBucket
{
public:
    using Clock = std::chrono::steady_clock;

    TokenBucket(double burst, double perSecond);

    // False when no token is left: the event goes past the rate.
    bool take(Clock::time_point now = Clock::now());
    // Tokens there are now, whole or not.
    double available(Clock::time_point now = Clock::now()) const;
    bool full(Clock::time_point now = Clock::now()) const { return available(now) >= m_burst; }
    // How long until the next token comes.
    std::chrono::milliseconds untilNext(Clock::time_point now = Clock::now()) const;

private:
    void refill(Clock::time_point now);

    double m_burst;
    double m_perSecond;
    double m_tokens;
    Clock::time_point m_lastRefill;
};

} // namespace sila
} // namespace qel
