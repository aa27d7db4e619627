#include "persistence/temporaryfolders.h"

#include "logging.h"

#include <QCoreApplication>
#include <QDir>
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

bool processIsGone(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return true;
    }
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString TemporaryFolders::root()
{
    const QString path = QDir(QDir::tempPath()).filePath(folderName());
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

std::unique_ptr<QTemporaryDir> TemporaryFolders::create()
{
    const QString base = root();
    if (base.isEmpty()) {
        return std::make_unique<QTemporaryDir>();
    }
    return std::make_unique<QTemporaryDir>(
        QDir(base).filePath(QStringLiteral("%1-XXXXXX").arg(QCoreApplication::applicationPid())));
}

int TemporaryFolders::removeStale()
{
    const QString base = root();
    if (base.isEmpty()) {
        return 0;
    }
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,10})-"));
    int removed = 0;
    const auto entries = QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const auto match = pattern.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || !processIsGone(match.captured(1).toLongLong())) {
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
