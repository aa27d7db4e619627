#include "logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

std::atomic<int> g_targets{0};
std::atomic<bool> g_installed{false};
QtMessageHandler g_previousHandler = nullptr;

// Serialises all file work: opening (with cut and header) and each line's write.
std::mutex& fileMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::atomic<qint64> g_maximumFileSize{logging::MaximumFileSize};
std::atomic<qint64> g_retainedFileSize{logging::RetainedFileSize};

QFile& logFile()
{
    // Made on first use and never destroyed: messages come until the process
    // is gone, from static destructors too (of Qt's, when the X11 platform ends
    // the process with exit() because the display went away).
    static QFile* const file = new QFile;
    return *file;
}

const char* levelTag(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return " [ debug    ] ";
    case QtWarningMsg:
        return " [ warning  ] ";
    case QtCriticalMsg:
        return " [ critical ] ";
    case QtFatalMsg:
        return " [ fatal    ] ";
    case QtInfoMsg:
        return " [ info     ] ";
    }
    return nullptr;
}

void forwardToPrevious(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previousHandler) {
        g_previousHandler(type, context, message);
    }
}

QByteArray startHeader()
{
    QByteArray header("\r\n\r\n========= Start of log =========\r\n");
    header += QDateTime::currentDateTime().toString(Qt::TextDate).toUtf8() + "\r\n";
    header += "System: " + QSysInfo::prettyProductName().toUtf8() + " on " +
              QSysInfo::currentCpuArchitecture().toUtf8() + "\r\n";
    header += QByteArray("Qt: ") + qVersion() + "\r\n";
    // After a cut the line that named the program's version is gone with the
    // rest: the header names it again.
    if (!QCoreApplication::applicationVersion().isEmpty()) {
        header += (QCoreApplication::applicationName() + QLatin1Char(' ') +
                   QCoreApplication::applicationVersion() + QStringLiteral("\r\n"))
                      .toUtf8();
    }
    return header;
}

} // namespace

const QLoggingCategory& LogCApp()
{
    static const QLoggingCategory category("qel.ostrel");
    return category;
}

const QLoggingCategory& LogCApi()
{
    static const QLoggingCategory category("qel.ostrel.api");
    return category;
}

const QLoggingCategory& LogCSila()
{
    static const QLoggingCategory category("qel.ostrel.api.sila");
    return category;
}

void setLoggingTargets(LoggingTargets targets)
{
    g_targets.store(int(targets));
    if (!g_installed.exchange(true)) {
        g_previousHandler = qInstallMessageHandler(messageHandler);
    }
}

LoggingTargets loggingTargets()
{
    return LoggingTargets(g_targets.load());
}

QString logFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
           QStringLiteral("/Library/Logs/Zelvat/") + QCoreApplication::applicationName() +
           QStringLiteral(".log");
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const LoggingTargets targets = loggingTargets();
    if (targets.testFlag(LT_Console)) {
        forwardToPrevious(type, context,
                          QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) + QLatin1Char(' ') +
                              message);
    }
    if (targets.testFlag(LT_File)) {
        fileLogger(type, context, message);
    }
}

void fileLogger(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::lock_guard<std::mutex> lock(fileMutex());
    QFile& file = logFile();
    // The cut happens while the program runs too: a peer that floods the log
    // must not fill the disk before the next start.
    if (file.isOpen() && file.size() > g_maximumFileSize.load()) {
        file.close();
        logging::rotateIfNeeded(file.fileName());
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            // The cut took the header with it: what follows says again what wrote it.
            file.write(startHeader());
            file.write(
                logging::formatLine(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), QtInfoMsg,
                                    LogCApp().categoryName(),
                                    QStringLiteral("The log file reached its size limit and was cut.")));
        }
    }
    if (!file.isOpen()) {
        const QString path = logFilePath();
        file.setFileName(path);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QFileInfo info(path);
        const QString shown = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
        forwardToPrevious(QtDebugMsg, QMessageLogContext(),
                          QStringLiteral("Writing to log file %1").arg(shown));
        logging::rotateIfNeeded(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            return; // lost for the file; the next message tries again
        }
        file.write(startHeader());
    }
    file.write(logging::formatLine(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), type,
                                   context.category, message));
    file.flush();
}

namespace logging {

void setFileSizeLimits(qint64 maximum, qint64 retained)
{
    g_maximumFileSize.store(maximum);
    g_retainedFileSize.store(std::min(retained, maximum));
}

QByteArray formatLine(const QString& time, QtMsgType type, const char* category, const QString& message)
{
    QByteArray line = time.toUtf8();
    if (const char* tag = levelTag(type)) {
        line += tag;
    }
    line += ' ';
    line += category ? category : "";
    line += ": ";
    if (message.size() > MaximumMessageLength) {
        line += message.left(MaximumMessageLength).toUtf8();
        line +=
            QStringLiteral("... (%1 more characters)").arg(message.size() - MaximumMessageLength).toUtf8();
    } else {
        line += message.toUtf8();
    }
    line += "\r\n";
    return line;
}

void rotateIfNeeded(const QString& path)
{
    QFile current(path);
    const qint64 maximum = g_maximumFileSize.load();
    const qint64 retained = g_retainedFileSize.load();
    if (!current.exists() || current.size() <= maximum) {
        return;
    }
    // One byte before the kept part: when it ends a line, the kept part starts a line.
    if (!current.open(QIODevice::ReadOnly) || !current.seek(current.size() - retained - 1)) {
        return;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QFile cut(absolute + QStringLiteral(".new"));
    if (!cut.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return;
    }
    // Copy in blocks so that a 50 MiB log does not sit in memory twice. The
    // kept part starts with a whole line: the rest of the line cut through is
    // dropped (all of the tail when it holds no line end), so the file is at
    // most the retained size.
    constexpr qint64 BlockSize = 1 << 20;
    bool lineStart = false;
    while (!current.atEnd()) {
        QByteArray block = current.read(BlockSize);
        if (block.isEmpty()) {
            break;
        }
        if (!lineStart) {
            const int end = block.indexOf('\n');
            if (end < 0) {
                continue;
            }
            block.remove(0, end + 1);
            lineStart = true;
        }
        if (!block.isEmpty() && cut.write(block) != block.size()) {
            cut.close();
            cut.remove();
            return;
        }
    }
    current.close();
    cut.close();
    if (QFile::remove(absolute)) {
        QFile::rename(cut.fileName(), absolute);
    }
}

} // namespace logging
