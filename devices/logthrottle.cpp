/*
 * Writes the first log line of each kind and only counts later ones. Each kind has a run that
 * holds the written line's time, its type and the held-back count. That count is summarised when
 * the run expires, when 256 runs are held, on flush() and on destruction.
 */
#include "devices/logthrottle.h"

#include <QString>

LogThrottle::LogThrottle(QLoggingCategory const& category, Clock::duration window)
    : m_category(category)
    , m_window(window)
{
}

LogThrottle::~LogThrottle()
{
    flush();
}

void LogThrottle::log(QtMsgType type, std::string const& kind, std::function<std::string()> const& text)
{
    Clock::time_point const now = Clock::now();
    auto found = m_runs.find(kind);
    // The window counts from the run's written line, not from the latest repeat. With a 10 s
    // window, lines at 0, 3 and 9 s write once and count 2; a line at 12 s first writes "... kind
    // repeated 2 times".
    if (found != m_runs.end() && now - found->second.start < m_window) {
        ++found->second.suppressed;
        return;
    }
    if (found != m_runs.end()) {
        summarise(kind, found->second);
        m_runs.erase(found);
    }
    // Kinds are few per peer; a peer that makes up new kinds still cannot grow
    // the table past a bound.
    if (m_runs.size() >= 256)
        flush();
    writeLog(m_category, type, text());
    m_runs.emplace(kind, Run{now, type, 0});
}

void LogThrottle::flush()
{
    for (auto const& [kind, run] : m_runs)
        summarise(kind, run);
    m_runs.clear();
}

void LogThrottle::summarise(std::string const& kind, Run const& run) const
{
    if (run.suppressed > 0)
        writeLog(m_category, run.type,
                 "... " + kind + " repeated " + std::to_string(run.suppressed) + " times");
}

void writeLog(QLoggingCategory const& category, QtMsgType type, std::string const& text)
{
    QString const message = QString::fromStdString(text);
    switch (type) {
    case QtDebugMsg:
        qCDebug(category).noquote() << message;
        break;
    case QtInfoMsg:
        qCInfo(category).noquote() << message;
        break;
    case QtWarningMsg:
        qCWarning(category).noquote() << message;
        break;
    // QtCriticalMsg and every other type, QtFatalMsg included, go out as critical.
    default:
        qCCritical(category).noquote() << message;
        break;
    }
}
