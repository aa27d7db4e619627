#pragma once

#include "devices/qeldevices_export.h"

#include <QLoggingCategory>

#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>

// Writes one message of the given type to the category.
QELDEVICES_EXPORT void writeLog(QLoggingCategory const& category, QtMsgType type, std::string const& text);

// Keeps a misbehaving peer, or an input that fails the same way again and
// again, from flooding the log with one warning: the first
// line of a kind is written, further lines of that kind within the window are
// only counted, and the count goes out as "... repeated N times" when the next
// line of that kind comes after the window (or when the throttle goes away).
class QELDEVICES_EXPORT LogThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    explicit LogThrottle(QLoggingCategory const& category, Clock::duration window = std::chrono::seconds(10));
    ~LogThrottle();

    LogThrottle(LogThrottle const&) = delete;
    LogThrottle& operator=(LogThrottle const&) = delete;

    // `kind` groups the lines that count as repeats of each other; `text` is
    // built only when the line is written.
    void log(QtMsgType type, std::string const& kind, std::function<std::string()> const& text);
    void warning(std::string const& kind, std::function<std::string()> const& text)
    {
        log(QtWarningMsg, kind, text);
    }

    // Writes the pending counts now.
    void flush();

private:
    struct Run
    {
        Clock::time_point start;
        QtMsgType type = QtWarningMsg;
        unsigned long long suppressed = 0;
    };

    void summarise(std::string const& kind, Run const& run) const;

    QLoggingCategory const& m_category;
    Clock::duration m_window;
    std::unordered_map<std::string, Run> m_runs;
};
