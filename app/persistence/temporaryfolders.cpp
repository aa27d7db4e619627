#include "persistence/temporaryfolders.h"

#include "logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>

namespace {

QString folderName()
{
    QString name = QCoreApplication::applicationName();
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('.'))) {
        name.prepend(QStringLiteral("qel"));
    }
    return QStringLiteral("%1-%2").arg(name).arg(::getuid());
}

QString rootPath()
{
    return QDir(QDir::tempPath()).filePath(folderName());
}

// The shared temporary location is writable by everyone: the folder must be a real folder
// (no link), ours, and closed to others before anything is unpacked into it.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat status
    {
    };
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The start time of a running process (clock ticks after boot), or -1 when it cannot be read.
// With the process id it names one process for good: ids are reused, start times are not.
qint64 processStartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.read(4096);
    // The command name in parentheses may hold anything; the fields follow its last ')'.
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0) {
        return -1;
    }
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    constexpr int StartTimeField = 19; // field 22 of the line, counted from the state (field 3)
    bool ok = false;
    const qint64 start = fields.value(StartTimeField).toLongLong(&ok);
    return ok ? start : -1;
}

bool processIsGone(qint64 pid, qint64 startTime)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return true;
    }
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
        return true;
    }
    // A folder that names the start time of its process is stale when the id now belongs to
    // another process.
    if (startTime >= 0) {
        const qint64 current = processStartTime(pid);
        return current >= 0 && current != startTime;
    }
    return false;
}

} // namespace

QString TemporaryFolders::root()
{
    const QString path = rootPath();
    const QByteArray encoded = QFile::encodeName(path);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        qCWarning(LogCApp).noquote() << "Can't create the temporary folder" << path << std::strerror(errno);
        return {};
    }
    if (!isPrivateFolder(encoded)) {
        qCWarning(LogCApp).noquote() << "Not using" << path
                                     << "as temporary folder: not a private folder of ours";
        return {};
    }
    return path;
}

QString TemporaryFolders::shownFolder(const QString& folder)
{
    const QString base = QDir::cleanPath(rootPath());
    const QString cleaned = QDir::cleanPath(folder);
    if (cleaned == base || cleaned.startsWith(base + QLatin1Char('/'))) {
        return QDir::cleanPath(QDir::tempPath());
    }
    return folder;
}

std::unique_ptr<QTemporaryDir> TemporaryFolders::create()
{
    const QString base = root();
    if (base.isEmpty()) {
        return std::make_unique<QTemporaryDir>();
    }
    const qint64 pid = QCoreApplication::applicationPid();
    static const qint64 startTime = processStartTime(pid);
    const QString name = startTime >= 0 ? QStringLiteral("%1-s%2-XXXXXX").arg(pid).arg(startTime)
                                        : QStringLiteral("%1-XXXXXX").arg(pid);
    auto folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(name));
    // Another run that ended may have removed the program's folder, empty, just now.
    if (!folder->isValid() && !root().isEmpty()) {
        folder = std::make_unique<QTemporaryDir>(QDir(base).filePath(name));
    }
    return folder;
}

void TemporaryFolders::removeRootIfEmpty()
{
    // rmdir removes only an empty folder: one another run still uses stays.
    const QByteArray path = QFile::encodeName(rootPath());
    if (isPrivateFolder(path)) {
        ::rmdir(path.constData());
    }
}

int TemporaryFolders::removeStale()
{
    // A run that has made no folder of its own does not make the program's folder to look in.
    if (!QFileInfo::exists(rootPath())) {
        return 0;
    }
    const QString base = root();
    if (base.isEmpty()) {
        return 0;
    }
    // "<pid>-s<start time>-XXXXXX", or "<pid>-XXXXXX" from a system without the start time.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,10})-(?:s([0-9]{1,18})-)?"));
    int removed = 0;
    const auto entries = QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const auto match = pattern.match(entry.fileName());
        const qint64 startTime = match.captured(2).isEmpty() ? -1 : match.captured(2).toLongLong();
        if (!match.hasMatch() || entry.isSymLink() ||
            !processIsGone(match.captured(1).toLongLong(), startTime)) {
            continue;
        }
        if (QDir(entry.absoluteFilePath()).removeRecursively()) {
            ++removed;
        } else {
            qCWarning(LogCApp).noquote()
                << "Can't remove the stale temporary folder" << entry.absoluteFilePath();
        }
    }
    if (removed > 0) {
        qCInfo(LogCApp) << "Removed" << removed << "temporary folders of earlier runs";
    }
    return removed;
}
