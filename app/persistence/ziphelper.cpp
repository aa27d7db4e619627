#include "ziphelper.h"

#include "logging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct ReadArchiveDeleter
{
    void operator()(archive* handle) const { archive_read_free(handle); }
};
struct WriteArchiveDeleter
{
    void operator()(archive* handle) const { archive_write_free(handle); }
};
struct EntryDeleter
{
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};
using ReadArchive = std::unique_ptr<archive, ReadArchiveDeleter>;
using WriteArchive = std::unique_ptr<archive, WriteArchiveDeleter>;
using Entry = std::unique_ptr<archive_entry, EntryDeleter>;

constexpr int ReadBlockSize = 10240;
constexpr qint64 CopyBlockSize = 64 * 1024;

bool succeeded(la_ssize_t result)
{
    return result == ARCHIVE_OK || result == ARCHIVE_WARN;
}

QString libraryError(archive* handle)
{
    const char* text = archive_error_string(handle);
    if (!text || !*text) {
        return QStringLiteral("(no further information)");
    }
    return QStringLiteral("%1 -- %2").arg(archive_errno(handle)).arg(QString::fromLocal8Bit(text));
}

// Opens path for reading only when it is a regular file. A FIFO or a device would block the
// open (or the reads) for good; O_NONBLOCK keeps the open itself from waiting, and the type
// is checked on the opened descriptor so a file swapped in between cannot slip through.
bool openRegularFile(const QString& path, QFile& file)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(LogCApp).noquote() << "Can't open file for reading:" << path << std::strerror(errno);
        return false;
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        qCWarning(LogCApp).noquote() << "Can't open file for reading:" << path << "(not a regular file)";
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

ReadArchive openArchive(int fd)
{
    // Only archives with a central directory are read: it is what tells, before anything is
    // extracted, how many entries there are and how large they are, and it lets a damaged
    // entry fail the read instead of the reader skipping ahead to the next one it finds.
    ReadArchive handle(archive_read_new());
    archive_read_support_format_zip_seekable(handle.get());
    if (::lseek(fd, 0, SEEK_SET) != 0 ||
        archive_read_open_fd(handle.get(), fd, ReadBlockSize) != ARCHIVE_OK) {
        return nullptr;
    }
    return handle;
}

// True for an archive without a single entry, which the directory reader does not take.
bool isEmptyArchive(int fd)
{
    ReadArchive handle(archive_read_new());
    archive_read_support_format_zip_streamable(handle.get());
    archive_entry* entry = nullptr;
    return ::lseek(fd, 0, SEEK_SET) == 0 &&
           archive_read_open_fd(handle.get(), fd, ReadBlockSize) == ARCHIVE_OK &&
           archive_read_next_header(handle.get(), &entry) == ARCHIVE_EOF;
}

// Copies the current entry's data into target, counting against the archive's budget.
// The budget also holds for archives whose directory understates the sizes.
QString extractData(archive* handle, QFile& target, qint64& budget)
{
    QByteArray buffer(int(CopyBlockSize), Qt::Uninitialized);
    for (;;) {
        const la_ssize_t read = archive_read_data(handle, buffer.data(), size_t(buffer.size()));
        if (read == 0) {
            return {};
        }
        if (read < 0) {
            return libraryError(handle);
        }
        budget -= read;
        if (budget < 0) {
            return QStringLiteral("content larger than %1 bytes").arg(ZipHelper::MaximumTotalSize);
        }
        if (target.write(buffer.constData(), read) != read) {
            return QStringLiteral("can't write %1: %2").arg(target.fileName(), target.errorString());
        }
    }
}

// The reason to refuse an entry, or an empty text for one that may be extracted.
QString refusal(archive_entry* entry, const QString& name)
{
    const mode_t type = archive_entry_filetype(entry);
    if (!ZipHelper::isSafeEntryName(name)) {
        return QStringLiteral("name leads outside the folder");
    }
    if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
        (type != AE_IFREG && type != AE_IFDIR)) {
        return QStringLiteral("neither a file nor a folder");
    }
    if (name.endsWith(QLatin1Char('/')) && type != AE_IFDIR) {
        return QStringLiteral("file named as a folder");
    }
    return {};
}

QString entryName(archive_entry* entry)
{
    const char* rawName = archive_entry_pathname(entry);
    return rawName ? QString::fromLocal8Bit(rawName) : QString();
}

} // namespace

ZipHelper::ZipHelper(const QString& directory)
    : m_directory(directory)
{
}

bool ZipHelper::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char('\0'))) {
        return false;
    }
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) {
        return false; // a drive letter
    }
    QStringList parts = name.split(QLatin1Char('/'));
    if (parts.last().isEmpty()) {
        parts.removeLast(); // "folder/" names a folder
    }
    for (const QString& part : qAsConst(parts)) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            return false;
        }
    }
    return !parts.isEmpty();
}

bool ZipHelper::inflate(const QString& path) const
{
    qCDebug(LogCApp) << "Extracting" << path << "into" << m_directory;
    QFile file;
    if (!openRegularFile(path, file)) {
        return false;
    }
    const int entries = checkDirectory(path, file.handle());
    if (entries <= 0) {
        return entries == 0;
    }
    ReadArchive handle = openArchive(file.handle());
    if (!handle) {
        qCWarning(LogCApp).noquote() << "Can't read archive:" << path;
        return false;
    }

    const QDir root(m_directory);
    qint64 budget = MaximumTotalSize;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(handle.get(), &entry);
        if (status == ARCHIVE_EOF) {
            break;
        }
        if (!succeeded(status)) {
            qCWarning(LogCApp).noquote() << "Can't read archive:" << path << libraryError(handle.get());
            return false;
        }
        // Checked once more: the directory pass saw the same entries, but nothing forbids a
        // library to report them differently the second time.
        const QString name = entryName(entry);
        const QString refused = refusal(entry, name);
        if (!refused.isEmpty()) {
            qCWarning(LogCApp).noquote()
                << "Refusing archive entry" << name << "in" << path << ":" << refused;
            return false;
        }
        const QString target = QStringLiteral("%1/%2").arg(m_directory, name);
        qCDebug(LogCApp).noquote() << "\t" << name << "-->" << target;

        if (archive_entry_filetype(entry) == AE_IFDIR) {
            if (!root.mkpath(name)) {
                qCWarning(LogCApp).noquote() << "Can't create folder:" << target;
                return false;
            }
            continue;
        }
        // A file whose folder has no entry of its own still extracts.
        if (!root.mkpath(QFileInfo(name).path())) {
            qCWarning(LogCApp).noquote() << "Can't create folder for:" << target;
            return false;
        }
        QFile output(target);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qCWarning(LogCApp).noquote() << "Can't open file for writing:" << target << output.errorString();
            return false;
        }
        const QString failure = extractData(handle.get(), output, budget);
        if (!failure.isEmpty()) {
            qCWarning(LogCApp).noquote()
                << "Can't extract archive entry" << name << "from" << path << ":" << failure;
            return false;
        }
    }
    if (archive_read_close(handle.get()) != ARCHIVE_OK) {
        qCWarning(LogCApp).noquote() << "Can't close archive:" << path << libraryError(handle.get());
        return false;
    }
    return true;
}

int ZipHelper::checkDirectory(const QString& path, int fd) const
{
    ReadArchive handle = openArchive(fd);
    if (!handle) {
        if (isEmptyArchive(fd)) {
            return 0;
        }
        qCWarning(LogCApp).noquote() << "Can't read archive:" << path << "(no readable ZIP directory)";
        return -1;
    }
    int entries = 0;
    qint64 declared = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(handle.get(), &entry);
        if (status == ARCHIVE_EOF) {
            return entries;
        }
        if (!succeeded(status)) {
            qCWarning(LogCApp).noquote() << "Can't read archive:" << path << libraryError(handle.get());
            return -1;
        }
        if (++entries > MaximumEntries) {
            qCWarning(LogCApp).noquote()
                << "Refusing archive" << path << ": more than" << MaximumEntries << "entries";
            return -1;
        }
        const QString name = entryName(entry);
        const QString refused = refusal(entry, name);
        if (!refused.isEmpty()) {
            qCWarning(LogCApp).noquote()
                << "Refusing archive entry" << name << "in" << path << ":" << refused;
            return -1;
        }
        const qint64 size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
        declared += qMax<qint64>(0, size);
        if (size < 0 || declared > MaximumTotalSize) {
            qCWarning(LogCApp).noquote() << "Refusing archive" << path << ": entry" << name
                                         << "takes the content beyond" << MaximumTotalSize << "bytes";
            return -1;
        }
    }
}

bool ZipHelper::deflate(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(LogCApp) << "Can't open file for writing:" << file.fileName();
        return false;
    }
    // libarchive writes straight to the temporary file's descriptor; commit()
    // renames it over the target once the archive is complete.
    WriteArchive handle(archive_write_new());
    const auto fail = [&]() {
        qCWarning(LogCApp).noquote() << "Couldn't save file:" << path
                                     << "\n\tAdditional info:" << libraryError(handle.get());
        file.cancelWriting();
        return false;
    };
    if (archive_write_set_format_filter_by_ext(handle.get(), ".zip") != ARCHIVE_OK ||
        archive_write_open_fd(handle.get(), file.handle()) != ARCHIVE_OK) {
        return fail();
    }

    // Sorted, so that a folder precedes its content and archives are reproducible.
    QStringList paths;
    QDirIterator it(m_directory, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths << it.next();
    }
    paths.sort();

    const QDir root(m_directory);
    for (const QString& entryPath : qAsConst(paths)) {
        const QFileInfo info(entryPath);
        if (info.isSymLink() || (!info.isFile() && !info.isDir())) {
            continue;
        }
        const QString name = root.relativeFilePath(entryPath);
        Entry entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), name.toLocal8Bit().constData());
        archive_entry_set_perm(entry.get(), 0666);
        if (info.isFile()) {
            archive_entry_set_size(entry.get(), info.size());
            archive_entry_set_filetype(entry.get(), AE_IFREG);
        } else {
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
        }
        if (archive_write_header(handle.get(), entry.get()) != ARCHIVE_OK) {
            return fail();
        }
        if (!info.isFile()) {
            continue;
        }
        QFile input(entryPath);
        if (!input.open(QIODevice::ReadOnly)) {
            qCWarning(LogCApp) << "Can't file write to archive:" << name;
            return fail();
        }
        qint64 written = 0;
        while (!input.atEnd()) {
            const QByteArray block = input.read(CopyBlockSize);
            if (block.isEmpty() ||
                archive_write_data(handle.get(), block.constData(), size_t(block.size())) != block.size()) {
                break;
            }
            written += block.size();
        }
        if (written != info.size()) {
            qCWarning(LogCApp) << "Can't file write to archive:" << name;
            return fail();
        }
    }
    if (archive_write_close(handle.get()) != ARCHIVE_OK) {
        return fail();
    }
    handle.reset();
    if (!file.commit()) {
        qCWarning(LogCApp) << "Couldn't save file:" << path << file.errorString();
        return false;
    }
    return true;
}
