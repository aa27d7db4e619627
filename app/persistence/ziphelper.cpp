#include "ziphelper.h"

#include "logging.h"
#include "persistence/fileoutput.h"
#include "persistence/persistenceerrors.h"
#include "persistence/regularfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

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

// The archive as libarchive reads it: the file up to the end of its end record. A ZIP comment
// after the end record is left out, since the reader looks for that record only near the
// file's end and would not find it behind a long comment.
struct ArchiveStream
{
    int fd = -1;
    qint64 end = 0;
    qint64 position = 0;
    QByteArray buffer = QByteArray(ReadBlockSize, Qt::Uninitialized);
};

la_ssize_t streamRead(archive* handle, void* data, const void** block)
{
    auto* stream = static_cast<ArchiveStream*>(data);
    const qint64 wanted = qMin<qint64>(stream->buffer.size(), stream->end - stream->position);
    *block = stream->buffer.constData();
    if (wanted <= 0) {
        return 0;
    }
    const ssize_t read = ::pread(stream->fd, stream->buffer.data(), size_t(wanted), off_t(stream->position));
    if (read < 0) {
        archive_set_error(handle, errno, "%s", std::strerror(errno));
        return ARCHIVE_FATAL;
    }
    stream->position += read;
    return read;
}

la_int64_t streamSeek(archive*, void* data, la_int64_t offset, int whence)
{
    auto* stream = static_cast<ArchiveStream*>(data);
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? stream->position : stream->end;
    const qint64 target = base + offset;
    if (target < 0) {
        return ARCHIVE_FATAL;
    }
    stream->position = qMin(target, stream->end);
    return stream->position;
}

la_int64_t streamSkip(archive*, void* data, la_int64_t request)
{
    auto* stream = static_cast<ArchiveStream*>(data);
    const qint64 skipped = qBound<qint64>(0, request, stream->end - stream->position);
    stream->position += skipped;
    return skipped;
}

// What the end record of the archive tells: where the archive ends (before its comment) and
// how many entries its directory declares (-1 when it does not say, as in ZIP64 archives).
struct EndRecord
{
    qint64 end = 0;
    int declaredEntries = -1;
};

EndRecord findEndRecord(int fd)
{
    constexpr int RecordSize = 22;
    constexpr int MaximumComment = 0xffff;
    EndRecord record;
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        return record;
    }
    record.end = status.st_size;
    const qint64 tailSize = qMin<qint64>(record.end, RecordSize + MaximumComment);
    QByteArray tail(int(tailSize), Qt::Uninitialized);
    if (tailSize < RecordSize ||
        ::pread(fd, tail.data(), size_t(tailSize), off_t(record.end - tailSize)) != ssize_t(tailSize)) {
        return record;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(tail.constData());
    for (int i = int(tailSize) - RecordSize; i >= 0; --i) {
        if (bytes[i] != 'P' || bytes[i + 1] != 'K' || bytes[i + 2] != 5 || bytes[i + 3] != 6) {
            continue;
        }
        const int comment = bytes[i + 20] | (bytes[i + 21] << 8);
        if (i + RecordSize + comment != tailSize) {
            continue; // the signature's bytes inside a comment, or a record followed by junk
        }
        const int entries = bytes[i + 10] | (bytes[i + 11] << 8);
        record.end -= comment;
        record.declaredEntries = entries == 0xffff ? -1 : entries;
        break;
    }
    return record;
}

struct OpenedArchive
{
    std::unique_ptr<ArchiveStream> stream;
    ReadArchive handle; // destroyed before the stream it reads
    explicit operator bool() const { return bool(handle); }
    archive* get() const { return handle.get(); }
};

// Only archives with a central directory are read (seekable): it is what tells, before
// anything is extracted, how many entries there are and how large they are, and it lets a
// damaged entry fail the read instead of the reader skipping ahead to the next one it finds.
// The streamable reader walks the local records instead, to find what the directory lost.
OpenedArchive openArchive(int fd, qint64 end, bool seekable = true)
{
    OpenedArchive opened;
    opened.stream = std::make_unique<ArchiveStream>();
    opened.stream->fd = fd;
    opened.stream->end = end;
    opened.handle.reset(archive_read_new());
    archive* handle = opened.handle.get();
    if (seekable) {
        archive_read_support_format_zip_seekable(handle);
    } else {
        archive_read_support_format_zip_streamable(handle);
    }
    archive_read_set_callback_data(handle, opened.stream.get());
    archive_read_set_read_callback(handle, &streamRead);
    archive_read_set_seek_callback(handle, &streamSeek);
    archive_read_set_skip_callback(handle, &streamSkip);
    if (archive_read_open1(handle) != ARCHIVE_OK) {
        opened.handle.reset();
    }
    return opened;
}

// A name from the archive as it may be shown: printable, of bounded length.
QString shownName(QString name)
{
    constexpr int MaximumShown = 200;
    name.truncate(MaximumShown);
    for (QChar& c : name) {
        if (!c.isPrint()) {
            c = QLatin1Char('?');
        }
    }
    return name;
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

// Copies the current entry's data into target, counting against the archive's budget, and
// shows it to check (when given) on the way. The budget also holds for archives whose
// directory understates the sizes.
QString extractData(archive* handle, qel::persistence::FileOutput& target, qint64& budget,
                    ZipEntryCheck* check)
{
    if (check) {
        check->begin();
    }
    QByteArray buffer(int(CopyBlockSize), Qt::Uninitialized);
    for (;;) {
        const la_ssize_t read = archive_read_data(handle, buffer.data(), size_t(buffer.size()));
        if (read == 0) {
            return !check || check->end() ? QString() : QStringLiteral("content refused");
        }
        if (read < 0) {
            return libraryError(handle);
        }
        budget -= read;
        if (budget < 0) {
            return QStringLiteral("content larger than %1 bytes").arg(ZipHelper::MaximumTotalSize);
        }
        if (check && !check->take(buffer.constData(), read)) {
            return QStringLiteral("content refused");
        }
        if (target.write(buffer.constData(), read) != read) {
            return target.error();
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

// Where the library writes an archive to: the output keeps a failed write and then refuses
// the file, while the library is told that everything went out, so that it finishes (and
// frees) what it holds for the entry as on success; it would leak its compressor otherwise.
la_ssize_t writeToOutput(archive*, void* data, const void* buffer, size_t length)
{
    static_cast<qel::persistence::FileOutput*>(data)->write(static_cast<const char*>(buffer), qint64(length));
    return la_ssize_t(length);
}

QString entryName(archive_entry* entry)
{
    const char* rawName = archive_entry_pathname(entry);
    return rawName ? QString::fromLocal8Bit(rawName) : QString();
}

} // namespace

ZipEntryCheck::~ZipEntryCheck() = default;

using qel::persistence::FileOutput;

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

bool ZipHelper::inflate(const QString& path, QStringList* lost) const
{
    qCDebug(LogCApp) << "Extracting" << path << "into" << m_directory;
    m_writeError.clear();
    QFile file;
    if (!qel::persistence::openRegularFile(path, file)) {
        return false;
    }
    const EndRecord endRecord = findEndRecord(file.handle());
    QStringList duplicates;
    const int entries = checkDirectory(path, file.handle(), endRecord.end, duplicates);
    if (entries <= 0) {
        return entries == 0;
    }
    const OpenedArchive handle = openArchive(file.handle(), endRecord.end);
    if (!handle) {
        qCWarning(LogCApp).noquote() << "Can't read archive:" << path;
        return false;
    }

    const QDir root(m_directory);
    qint64 budget = MaximumTotalSize;
    QSet<QString> delivered;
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
            if (!makeFolder(root, name)) {
                return false;
            }
            continue;
        }
        // A file whose folder has no entry of its own still extracts.
        if (!makeFolder(root, QFileInfo(name).path())) {
            return false;
        }
        // Read back and thrown away: checked, not synced.
        FileOutput output(target, FileOutput::Create, FileOutput::Scratch);
        if (!output.open()) {
            m_writeError = output.error();
            return false;
        }
        const QString failure = extractData(handle.get(), output, budget, m_checks.value(name));
        if (!failure.isEmpty() || !output.finish()) {
            m_writeError = output.error();
            qCWarning(LogCApp).noquote() << "Can't extract archive entry" << name << "from" << path << ":"
                                         << (failure.isEmpty() ? output.error() : failure);
            return false;
        }
        delivered.insert(name);
    }
    if (archive_read_close(handle.get()) != ARCHIVE_OK) {
        qCWarning(LogCApp).noquote() << "Can't close archive:" << path << libraryError(handle.get());
        return false;
    }
    if (lost) {
        *lost = lostEntries(path, file.handle(), endRecord.end, delivered);
        *lost += duplicates;
        if (lost->isEmpty() && endRecord.declaredEntries > entries) {
            qCWarning(LogCApp).noquote() << "Archive" << path << "declares" << endRecord.declaredEntries
                                         << "entries and holds" << entries;
            *lost << QStringLiteral("(%1 of %2 entries)")
                         .arg(endRecord.declaredEntries - entries)
                         .arg(endRecord.declaredEntries);
        }
    }
    return true;
}

QStringList ZipHelper::lostEntries(const QString& path, int fd, qint64 end,
                                   const QSet<QString>& delivered) const
{
    // The local records hold every entry's name and data; one that the directory did not
    // deliver as a file (missing from it, or typed there as a folder) is lost to the reader.
    QStringList lost;
    const OpenedArchive handle = openArchive(fd, end, false);
    if (!handle) {
        return lost;
    }
    archive_entry* entry = nullptr;
    for (int seen = 0; seen <= MaximumEntries; ++seen) {
        if (!succeeded(archive_read_next_header(handle.get(), &entry))) {
            break; // the end, or damage: what was found so far is what can be named
        }
        const QString name = entryName(entry);
        if (!name.isEmpty() && !name.endsWith(QLatin1Char('/')) && !delivered.contains(name) &&
            !lost.contains(shownName(name))) {
            qCWarning(LogCApp).noquote()
                << "Archive" << path << "holds entry" << shownName(name) << "outside its directory";
            lost << shownName(name);
        }
        if (archive_read_data_skip(handle.get()) != ARCHIVE_OK) {
            break;
        }
    }
    return lost;
}

int ZipHelper::checkDirectory(const QString& path, int fd, qint64 end, QStringList& duplicates) const
{
    const OpenedArchive handle = openArchive(fd, end);
    if (!handle) {
        if (isEmptyArchive(fd)) {
            return 0;
        }
        qCWarning(LogCApp).noquote() << "Can't read archive:" << path << "(no readable ZIP directory)";
        return -1;
    }
    int entries = 0;
    qint64 declared = 0;
    QSet<QString> names;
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
        // Two entries of one name: the later one is what gets extracted, the earlier is lost.
        QString key = name;
        if (key.endsWith(QLatin1Char('/'))) {
            key.chop(1);
        }
        if (names.contains(key)) {
            qCWarning(LogCApp).noquote() << "Archive" << path << "holds" << name << "twice";
            duplicates << shownName(name);
        }
        names.insert(key);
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
    m_writeError.clear();
    FileOutput file(path);
    if (!file.open()) {
        m_writeError = file.error();
        return false;
    }
    // finish() renames the file over the target once the archive is complete.
    WriteArchive handle(archive_write_new());
    const auto fail = [&]() {
        qCWarning(LogCApp).noquote() << "Couldn't save file:" << path
                                     << "\n\tAdditional info:" << libraryError(handle.get());
        m_writeError = file.error();
        file.cancel();
        return false;
    };
    // A file takes no padding after the archive's last block.
    if (archive_write_set_format_filter_by_ext(handle.get(), ".zip") != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(handle.get(), 1) != ARCHIVE_OK ||
        archive_write_open(handle.get(), &file, nullptr, &writeToOutput, nullptr) != ARCHIVE_OK) {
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
    if (!file.finish()) {
        m_writeError = file.error();
        return false;
    }
    return true;
}

bool ZipHelper::makeFolder(const QDir& root, const QString& name) const
{
    errno = 0;
    if (root.mkpath(name)) {
        return true;
    }
    const QString folder = root.filePath(name);
    // Named by the folder it was made in, which is there.
    m_writeError =
        qel::persistence::folderWriteErrorText(QFileInfo(folder).absolutePath(), errno != 0 ? errno : EIO);
    qCWarning(LogCApp).noquote() << "Can't create folder:" << folder << m_writeError;
    return false;
}
