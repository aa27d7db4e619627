#include "persistence/fileoutput.h"

#include "logging.h"
#include "persistence/persistenceerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

namespace qel::persistence {

namespace {
// What follows the name of the file in the name of a temporary file of the program's own.
constexpr char PartialMark[] = ".qel-partial-";
constexpr int RandomLetters = 6;
constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr long UsualNameMax = 255;
// Links followed before a chain is taken for a loop, as the system itself does.
constexpr int MaximumLinks = 40;

timespec now()
{
    timespec time = {};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return time;
}
// A temporary file last written before this is no save of this process's own.
const timespec ProcessStart = now();

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

int openWritable(const char* path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path, flags | O_WRONLY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int openWritable(const QString& path, int flags, mode_t mode)
{
    return openWritable(encoded(path).constData(), flags, mode);
}

// The folder of path as the system reads it: a ".." after a link to a folder leads out of
// the folder it points to, not back to where the link stands.
QString folderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The file path leads to through any number of links (a missing one where the last link
// points nowhere); empty with errno ELOOP when the links never end.
QString followLinks(const QString& path)
{
    QString current = path;
    for (int step = 0; step <= MaximumLinks; ++step) {
        struct stat status = {};
        if (::lstat(encoded(current).constData(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current;
        }
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(encoded(current).constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size()) {
            return current;
        }
        target.truncate(int(length));
        const QString next = QFile::decodeName(target);
        current = next.startsWith(QLatin1Char('/')) ? next : folderOf(current) + QLatin1Char('/') + next;
    }
    errno = ELOOP;
    return QString();
}

// The start of the names of the program's temporary files for a file called name in a folder
// whose names take at most nameMax bytes: the name is shortened, never inside a character,
// so that the whole temporary name fits. A shortened one is not the file's alone: another
// long name may begin the same way.
struct PartialPrefix
{
    QByteArray prefix;
    bool whole;
};
PartialPrefix partialPrefix(const QString& name, long nameMax)
{
    const QByteArray bytes = encoded(name);
    const int room = int(qMax(0L, nameMax - 1 - long(sizeof(PartialMark) - 1) - RandomLetters));
    int kept = qMin(room, bytes.size());
    // A UTF-8 continuation byte after the cut means the cut went through a character.
    while (kept > 0 && kept < bytes.size() && (uchar(bytes.at(kept)) & 0xC0) == 0x80) {
        --kept;
    }
    return {'.' + bytes.left(kept) + PartialMark, kept == bytes.size()};
}

long nameMaxOf(const QString& folder)
{
    const long nameMax = ::pathconf(encoded(folder).constData(), _PC_NAME_MAX);
    return nameMax > 0 ? nameMax : UsualNameMax;
}

// A name beside path that no file takes yet, for a file put in place by a rename.
QString temporaryName(const QString& path)
{
    const QString folder = folderOf(path);
    QByteArray name = partialPrefix(nameOf(path), nameMaxOf(folder)).prefix;
    for (int i = 0; i < RandomLetters; ++i) {
        name += Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))];
    }
    return folder + QLatin1Char('/') + QFile::decodeName(name);
}

bool isRandomPart(const char* letters)
{
    for (int i = 0; i < RandomLetters; ++i) {
        if (letters[i] == '\0' || !std::strchr(Letters, letters[i])) {
            return false;
        }
    }
    return letters[RandomLetters] == '\0';
}

// Removes the temporary files of saves of path that a killed process left: only plain files
// of the program's own name for that very file, last written before this process started.
void removeLeftovers(const QString& path)
{
    const QString folder = folderOf(path);
    const PartialPrefix partial = partialPrefix(nameOf(path), nameMaxOf(folder));
    if (!partial.whole) {
        return;
    }
    DIR* listing = ::opendir(encoded(folder).constData());
    if (!listing) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status = {};
        if (std::strncmp(entry->d_name, partial.prefix.constData(), size_t(partial.prefix.size())) != 0 ||
            !isRandomPart(entry->d_name + partial.prefix.size()) ||
            ::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        const timespec& written = status.st_mtim;
        if (written.tv_sec < ProcessStart.tv_sec ||
            (written.tv_sec == ProcessStart.tv_sec && written.tv_nsec < ProcessStart.tv_nsec)) {
            if (::unlinkat(::dirfd(listing), entry->d_name, 0) == 0) {
                qCInfo(LogCApp).noquote() << "Removed what a save that was stopped left:"
                                          << QDir(folder).filePath(QFile::decodeName(entry->d_name));
            }
        }
    }
    ::closedir(listing);
}

bool isProtection(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
}
} // namespace

FileOutput::SystemCalls FileOutput::defaultSystemCalls()
{
    return {[](int fd) { return ::fdatasync(fd); }, [](int fd) { return ::close(fd); },
            [](const char* from, const char* to) { return ::rename(from, to); },
            [](const char* folder, mode_t mode) { return openWritable(folder, O_TMPFILE, mode); }};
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
}

FileOutput::~FileOutput()
{
    if (isOpen() || m_fd >= 0) {
        cancel();
    }
}

int FileOutput::openTarget()
{
    if (m_mode == Create) {
        // A new file is written at the path itself, and only ever removed there: a link is
        // removed, never what it points at.
        m_inPlace = true;
        const int fd = openWritable(m_target, O_CREAT | O_TRUNC, 0666);
        // What failed is removed if it is a file or a link; a device or a pipe stays.
        struct stat written = {};
        if (fd >= 0 && ::lstat(encoded(m_target).constData(), &written) == 0 &&
            (S_ISREG(written.st_mode) || S_ISLNK(written.st_mode))) {
            m_written = m_target;
        }
        return fd;
    }
    // The file at the end of the links is replaced, and every link kept.
    m_target = followLinks(m_path);
    if (m_target.isEmpty()) {
        m_target = m_path;
        return -1;
    }
    const QByteArray target = encoded(m_target);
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
    int fd = systemCalls().openUnnamed(encoded(folderOf(m_target)).constData(), mode);
    struct stat descriptor = {};
    if (fd >= 0 && ::lstat(("/proc/self/fd/" + QByteArray::number(fd)).constData(), &descriptor) != 0) {
        // It gets its name through /proc: where that is out of reach (a container, a chroot),
        // a named file takes its place.
        ::close(fd);
        fd = -1;
        errno = EOPNOTSUPP;
    }
    if (fd < 0 && errno != EACCES && errno != EPERM && errno != EROFS && errno != ENOSPC && errno != EDQUOT &&
        errno != ENOENT) {
        // A file system without unnamed files (or an older kernel) takes a named one.
        fd = openNamedTemporary(mode);
    }
    if (fd >= 0 && exists) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    return fd;
}

int FileOutput::openNamedTemporary(mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_written = temporaryName(m_target);
        const int fd = openWritable(m_written, O_CREAT | O_EXCL, mode);
        if (fd >= 0 || errno != EEXIST) {
            m_namedTemporary = fd >= 0;
            return fd;
        }
    }
    return -1;
}

bool FileOutput::nameUnnamedFile()
{
    const QByteArray descriptor = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString named = temporaryName(m_target);
        const QByteArray name = encoded(named);
        int result =
            ::linkat(AT_FDCWD, descriptor.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
        const int cause = errno;
        if (result != 0 && cause == ENOENT) {
            // /proc went away since the file was opened; a process that may read any file
            // links the descriptor itself.
            result = ::linkat(m_fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
        }
        if (result == 0) {
            m_written = named;
            return true;
        }
        if (cause != EEXIST) {
            setFailure(cause);
            return false;
        }
    }
    setFailure(EEXIST);
    return false;
}

bool FileOutput::open()
{
    errno = 0;
    m_fd = openTarget();
    if (m_fd < 0) {
        const int cause = errno;
        const QString folder = folderOf(m_target);
        // Links that never reach a file are named as such; a file the user cannot write in a
        // folder that is writable is named itself: the folder is not at fault.
        const bool linkLoop = cause == ELOOP;
        if (linkLoop || (isProtection(cause) && QFileInfo::exists(m_target) &&
                         ::access(encoded(folder).constData(), W_OK) == 0)) {
            m_error = linkLoop ? linkLoopText(m_path) : writeProtectedText(m_path);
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

int FileOutput::syncFolder()
{
    if (m_durability == Scratch) {
        return 0;
    }
    const QString folder = folderOf(m_target);
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // A folder that can be written but not read (a drop box) cannot be synced: the file is
        // in it all the same.
        qCInfo(LogCApp).noquote() << "Can't open the folder to sync it:" << folder << std::strerror(errno);
        return 0;
    }
    int result;
    do {
        result = systemCalls().sync(fd);
    } while (result < 0 && errno == EINTR);
    // A file system that cannot sync a folder (EINVAL, ENOTSUP) keeps its names its own way.
    const int cause = result < 0 && errno != EINVAL && errno != ENOTSUP ? errno : 0;
    systemCalls().close(fd);
    return cause;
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
        if (!syncFile() || !closeFile()) {
            discard();
            return false;
        }
        if (const int cause = syncFolder()) {
            setFailure(cause);
            discard();
            return false;
        }
        return true;
    }
    // Synced before it has a name, so that the name never points at what the disk may not hold.
    if (!syncFile() || (m_written.isEmpty() && !nameUnnamedFile()) || !closeFile()) {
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
    if (const int cause = syncFolder()) {
        // The new file is in place and the old one gone: the words say so, and the file is not
        // taken for saved while a power cut may still undo it.
        const QString words = QString::fromLocal8Bit(std::strerror(cause));
        m_error = folderNotSyncedText(m_path, words);
        qCWarning(LogCApp).noquote() << "The file is in place, but its folder could not be synced:" << m_path
                                     << words;
        return false;
    }
    if (m_namedTemporary && m_durability == Durable) {
        removeLeftovers(m_target);
    }
    return true;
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
