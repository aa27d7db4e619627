#pragma once

#include <QLoggingCategory>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Writes the reader's own log messages, which are how its faults are
// diagnosed, without letting a chatty reader set the pace of the log: within
// one window each distinct text is written once and its repeats are counted,
// up to `distinctPerWindow` distinct texts are written, and the texts past
// that are counted too. The counts go out as summary lines when the window
// ends (a timer of the owning thread; sooner if the next message comes after
// it, or when the throttle goes away), so that nothing is left out without a
// trace and the trace is not held back until the reader speaks again.
class DeviceLogThrottle
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t DefaultDistinctPerWindow = 8;

    explicit DeviceLogThrottle(QLoggingCategory const& category,
                               Clock::duration window = std::chrono::seconds(1),
                               std::size_t distinctPerWindow = DefaultDistinctPerWindow);
    ~DeviceLogThrottle();

    DeviceLogThrottle(DeviceLogThrottle const&) = delete;
    DeviceLogThrottle& operator=(DeviceLogThrottle const&) = delete;

    // Writes `text` as an info line, escaped and cut, unless it repeats a text
    // of this window or the window has had its share of distinct texts.
    void log(std::string const& text);
    // Writes the pending counts now and starts a new window.
    void flush();

private:
    void countedAt(Clock::time_point now);

    struct Written
    {
        std::size_t hash = 0;
        std::size_t length = 0;
        // How the text appears in the repeat summary: escaped, short.
        std::string label;
        unsigned long long repeats = 0;
    };

    QLoggingCategory const& m_category;
    Clock::duration m_window;
    std::size_t m_distinctPerWindow;
    Clock::time_point m_windowStart;
    std::vector<Written> m_written;
    unsigned long long m_leftOut = 0;
    // Ends a window that has counts to write.
    QTimer m_windowEnd;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
