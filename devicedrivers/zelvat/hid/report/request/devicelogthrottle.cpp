#include "hid/report/request/devicelogthrottle.h"

#include "hid/hidstrings.h"
#include "logthrottle.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
// A message may be 64 KiB long; its line keeps the start.
constexpr std::size_t LoggedMessageLimit = 4096;
// The repeat summary names the text by its start.
constexpr std::size_t LabelLimit = 64;
} // namespace

DeviceLogThrottle::DeviceLogThrottle(QLoggingCategory const& category, Clock::duration window,
                                     std::size_t distinctPerWindow)
    : m_category(category)
    , m_window(window)
    , m_distinctPerWindow(distinctPerWindow)
{
    m_windowEnd.setSingleShot(true);
    // A coarse timer may come up to a twentieth of its interval early, and a window
    // ended early lets a chatty reader write more than its share within a second.
    m_windowEnd.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_windowEnd, &QTimer::timeout, &m_windowEnd, [this]() {
        if (Clock::now() - m_windowStart < m_window)
            countedAt(Clock::now());
        else
            flush();
    });
}

DeviceLogThrottle::~DeviceLogThrottle()
{
    flush();
}

void DeviceLogThrottle::log(std::string const& text)
{
    Clock::time_point now = Clock::now();
    if (!m_written.empty() && now - m_windowStart >= m_window) {
        flush();
        // The next window begins once the summaries are out: writing them can take a while on a
        // busy machine, and a window that counted that time would end within a second of the log.
        now = Clock::now();
    }
    if (m_written.empty())
        m_windowStart = now;
    std::size_t const hash = std::hash<std::string>()(text);
    auto const same = std::find_if(m_written.begin(), m_written.end(), [&](Written const& written) {
        return written.hash == hash && written.length == text.size();
    });
    if (same != m_written.end()) {
        ++same->repeats;
        countedAt(now);
        return;
    }
    if (m_written.size() >= m_distinctPerWindow) {
        ++m_leftOut;
        countedAt(now);
        return;
    }
    writeLog(m_category, QtInfoMsg, escapeControlCharacters(text, LoggedMessageLimit));
    m_written.push_back({hash, text.size(), escapeControlCharacters(text, LabelLimit), 0});
}

void DeviceLogThrottle::countedAt(Clock::time_point now)
{
    if (m_windowEnd.isActive())
        return;
    auto const left = std::chrono::ceil<std::chrono::milliseconds>(m_window - (now - m_windowStart));
    m_windowEnd.start(static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, std::numeric_limits<int>::max())));
}

void DeviceLogThrottle::flush()
{
    m_windowEnd.stop();
    for (Written const& written : m_written) {
        if (written.repeats > 0)
            writeLog(m_category, QtInfoMsg,
                     "... Device log message repeated " + std::to_string(written.repeats) +
                         " times: " + written.label);
    }
    if (m_leftOut > 0)
        writeLog(m_category, QtInfoMsg,
                 "... " + std::to_string(m_leftOut) + " other device log messages left out");
    m_written.clear();
    m_leftOut = 0;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
