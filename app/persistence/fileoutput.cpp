#include "persistence/fileoutput.h"

#include "logging.h"
#include "persistence/persistenceerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace qel::persistence {

namespace {
QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

int openWritable(const QString& path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(encoded(path).constData(), flags | O_WRONLY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A name beside path that no file takes yet, for a file put in place by a rename.
QString temporaryName(const QString& path)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = path + QLatin1Char('.');
    for (int i = 0; i < 6; ++i) {
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))]);
    }
    return name;
}

bool isProtection(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
}
} // namespace

FileOutput::SystemCalls FileOutput::defaultSystemCalls()
{
    return {[](int fd) { return ::fdatasync(fd); }, [](int fd) { return ::close(fd); },
            [](const char* from, const char* to) { return ::rename(from, to); }};
}

FileOutput::SystemCalls& FileOutput::systemCalls()
{
    static SystemCalls calls = defaultSystemCalls();
    return calls;
}

FileOutput::FileOutput(const QString& path, Mode mode, Durability durability)
    : m_path(path)
    , m_target(path)
    , m_mode(mode)
    , m_durability(durability)
{
    // The file a link points to is replaced, and the link kept. A new file is written at
    // the path itself, and only ever removed there: a link is removed, never what it points at.
    const QFileInfo info(path);
    if (mode == Replace && info.isSymLink()) {
        m_target = info.symLinkTarget();
    }
}

FileOutput::~FileOutput()
{
    if (isOpen() || m_fd >= 0) {
        cancel();
    }
}

int FileOutput::openTarget()
{
    const QByteArray target = encoded(m_target);
    if (m_mode == Create) {
        m_inPlace = true;
        const int fd = openWritable(m_target, O_CREAT | O_TRUNC, 0666);
        // What failed is removed if it is a file or a link; a device or a pipe stays.
        struct stat written = {};
        if (fd >= 0 && ::lstat(target.constData(), &written) == 0 &&
            (S_ISREG(written.st_mode) || S_ISLNK(written.st_mode))) {
            m_written = m_target;
        }
        return fd;
    }
    struct stat existing = {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    if (exists && ::access(target.constData(), W_OK) != 0) {
        return -1;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe is written where it stands: renaming a file over it would put a
        // plain file in its place.
        m_inPlace = true;
        return openWritable(m_target, 0, 0);
    }
    // Until it has the old file's permissions, the new one is the user's alone.
    const mode_t mode = exists ? 0600 : 0666;
    // An unnamed file leaves nothing behind when the program is killed while writing it.
    const QString folder = QFileInfo(m_target).absolutePath();
    int fd = openWritable(folder, O_TMPFILE, mode);
    if (fd < 0 && errno != EACCES && errno != EPERM && errno != EROFS && errno != ENOSPC && errno != EDQUOT &&
        errno != ENOENT) {
        // A file system without unnamed files (or an older kernel) takes a named one.
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_written = temporaryName(m_target);
            fd = openWritable(m_written, O_CREAT | O_EXCL, mode);
            if (fd >= 0 || errno != EEXIST) {
                break;
            }
        }
    }
    if (fd >= 0 && exists) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    return fd;
}

bool FileOutput::open()
{
    errno = 0;
    m_fd = openTarget();
    if (m_fd < 0) {
        const int cause = errno;
        const QString folder = QFileInfo(m_target).absolutePath();
        // A file the user cannot write in a folder that is writable is named itself: the
        // folder is not at fault.
        if (isProtection(cause) && QFileInfo::exists(m_target) &&
            ::access(encoded(folder).constData(), W_OK) == 0) {
            m_error = writeProtectedText(m_path);
            qCWarning(LogCApp).noquote() << "Can't open file for writing:" << m_path << std::strerror(cause);
        } else {
            setFailure(cause);
        }
        m_written.clear();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void FileOutput::setFailure(int errorNumber)
{
    if (m_error.isEmpty()) {
        if (errorNumber == 0) {
            errorNumber = EIO;
        }
        const QString cause = QString::fromLocal8Bit(std::strerror(errorNumber));
        m_error = writeErrorText(m_target, errorNumber, cause);
        // The log keeps the system's words, whatever the interface language.
        qCWarning(LogCApp).noquote() << "Error writing to file:" << m_path << cause;
    }
}

qint64 FileOutput::readData(char*, qint64)
{
    return -1;
}

bool FileOutput::writeAll(const char* data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const ssize_t result = ::write(m_fd, data + written, size_t(size - written));
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            // A write that takes nothing without an error is a full disk as well.
            setFailure(result < 0 ? errno : ENOSPC);
            return false;
        }
        written += result;
    }
    return true;
}

bool FileOutput::flushPending()
{
    const QByteArray pending = std::exchange(m_pending, QByteArray());
    return failed() ? false : writeAll(pending.constData(), pending.size());
}

qint64 FileOutput::writeData(const char* data, qint64 size)
{
    if (failed()) {
        return -1;
    }
    // Writers such as the PDF engine hand over a few bytes at a time: they are gathered here,
    // so that the disk sees whole blocks, and every block's write is checked all the same.
    if (m_pending.size() + size < PendingBound) {
        m_pending.append(data, int(size));
        return size;
    }
    if (!flushPending()) {
        return -1;
    }
    if (size >= PendingBound) {
        return writeAll(data, size) ? size : -1;
    }
    m_pending.append(data, int(size));
    return size;
}

bool FileOutput::syncFile()
{
    if (m_durability == Scratch) {
        return true;
    }
    int result;
    do {
        result = systemCalls().sync(m_fd);
    } while (result < 0 && errno == EINTR);
    // EINVAL: a special file that has nothing to sync.
    if (result < 0 && errno != EINVAL) {
        setFailure(errno);
        return false;
    }
    return true;
}

bool FileOutput::closeFile()
{
    // The descriptor is gone whatever the close answers; an interrupted close has lost
    // nothing the sync before did not see.
    if (systemCalls().close(std::exchange(m_fd, -1)) < 0 && errno != EINTR) {
        setFailure(errno);
        return false;
    }
    return true;
}

bool FileOutput::syncFolder()
{
    if (m_durability == Scratch) {
        return true;
    }
    const QString folder = QFileInfo(m_target).absolutePath();
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that can be written but not read (a drop box) cannot be synced: the file is
        // in it all the same.
        qCInfo(LogCApp).noquote() << "Can't open the folder to sync it:" << folder << std::strerror(errno);
        return true;
    }
    int result;
    do {
        result = systemCalls().sync(fd);
    } while (result < 0 && errno == EINTR);
    // A file system that cannot sync a folder (EINVAL, ENOTSUP) keeps its names its own way.
    const int cause = result < 0 && errno != EINVAL && errno != ENOTSUP ? errno : 0;
    systemCalls().close(fd);
    if (cause != 0) {
        setFailure(cause);
        return false;
    }
    return true;
}

bool FileOutput::finish()
{
    if (!isOpen()) {
        return false;
    }
    flushPending();
    QIODevice::close();
    if (failed()) {
        discard();
        return false;
    }
    errno = 0;
    if (m_inPlace) {
        if (!syncFile() || !closeFile() || !syncFolder()) {
            discard();
            return false;
        }
        return true;
    }
    // Synced before it has a name, so that the name never points at what the disk may not hold.
    if (!syncFile()) {
        discard();
        return false;
    }
    if (m_written.isEmpty()) {
        // The unnamed file gets a name beside the target before it can be renamed over it.
        const QByteArray descriptor = "/proc/self/fd/" + QByteArray::number(m_fd);
        const QString named = temporaryName(m_target);
        if (::linkat(AT_FDCWD, descriptor.constData(), AT_FDCWD, encoded(named).constData(),
                     AT_SYMLINK_FOLLOW) != 0) {
            setFailure(errno);
            discard();
            return false;
        }
        m_written = named;
    }
    if (!closeFile()) {
        discard();
        return false;
    }
    if (systemCalls().rename(encoded(m_written).constData(), encoded(m_target).constData()) != 0) {
        setFailure(errno);
        qCWarning(LogCApp).noquote() << "Can't put the file in place:" << m_path;
        discard();
        return false;
    }
    m_written.clear();
    // The new file is in place: a folder sync that fails is told, though the old file is gone.
    return syncFolder();
}

void FileOutput::discard()
{
    m_pending.clear();
    if (m_fd >= 0) {
        systemCalls().close(std::exchange(m_fd, -1));
    }
    if (!m_written.isEmpty()) {
        ::unlink(encoded(std::exchange(m_written, QString())).constData());
    }
}

void FileOutput::cancel()
{
    QIODevice::close();
    discard();
}

} // namespace qel::persistence
