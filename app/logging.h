#pragma once

#include <QFlags>
#include <QLoggingCategory>
#include <QString>

// Where log messages go. The handler installed by the first setLoggingTargets()
// call serves every category of the process (the device library and the driver
// plug-in log through it too).
enum LoggingTarget
{
    LT_Console = 1, // the handler that was installed before ours, with a time prefix
    LT_File = 2,    // the log file, see logFilePath()
};
Q_DECLARE_FLAGS(LoggingTargets, LoggingTarget)
Q_DECLARE_OPERATORS_FOR_FLAGS(LoggingTargets)

const QLoggingCategory& LogCApp();
const QLoggingCategory& LogCApi();
const QLoggingCategory& LogCSila();

// Stores the targets. The first call installs messageHandler() and keeps the
// handler it replaces. Called on the main thread only.
void setLoggingTargets(LoggingTargets targets);
LoggingTargets loggingTargets();

// "<home>/Library/Logs/Zelvat/<application name>.log". The application name
// must be set before the first message reaches the file.
QString logFilePath();

// Installed as Qt's message handler; may run on any thread.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Writes one message to the log file, opening (and if need be cutting) it first.
// Thread-safe: file work is serialised by one lock.
void fileLogger(QtMsgType type, const QMessageLogContext& context, const QString& message);

namespace logging {
// The size past which the file is cut when it is opened, and the size of the tail kept.
constexpr qint64 MaximumFileSize = 52428800;  // 50 MiB
constexpr qint64 RetainedFileSize = 47185920; // 45 MiB

// Messages longer than this many characters are cut in the file.
constexpr int MaximumMessageLength = 16384;

// The sizes in force (the constants above unless a test set smaller ones). The
// file is cut while it is written, as soon as it grows past the maximum.
void setFileSizeLimits(qint64 maximum, qint64 retained);

// One log line: time, level tag, blank, category, ": ", message, CR LF.
QByteArray formatLine(const QString& time, QtMsgType type, const char* category, const QString& message);

// Cuts the file at path to its last retained bytes when it is larger than the
// maximum. Failures are silent: logging goes on with whatever file exists.
void rotateIfNeeded(const QString& path);
} // namespace logging
