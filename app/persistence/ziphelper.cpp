#include "ziphelper.h"

#include "logging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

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
    return QStringLiteral("%1 -- %2")
        .arg(archive_errno(handle))
        .arg(text ? QString::fromLocal8Bit(text) : QString());
}

// Copies the current entry's data into target, counting against the archive's budget.
bool extractData(archive* handle, QFile& target, qint64& budget)
{
    QByteArray buffer(int(CopyBlockSize), Qt::Uninitialized);
    for (;;) {
        const la_ssize_t read = archive_read_data(handle, buffer.data(), size_t(buffer.size()));
        if (read == 0) {
            return true;
        }
        if (read < 0) {
            return false;
        }
        budget -= read;
        if (budget < 0 || target.write(buffer.constData(), read) != read) {
            return false;
        }
    }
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
    ReadArchive handle(archive_read_new());
    archive_read_support_filter_all(handle.get());
    archive_read_support_format_zip(handle.get());
    qCDebug(LogCApp) << "Extracting" << path << "into" << m_directory;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(LogCApp) << "Can't open file for reading:" << file.fileName();
        return false;
    }
    if (archive_read_open_fd(handle.get(), file.handle(), ReadBlockSize) != ARCHIVE_OK) {
        qCWarning(LogCApp) << "Can't read archive:" << path;
        return false;
    }

    const QDir root(m_directory);
    int entries = 0;
    qint64 budget = MaximumTotalSize;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(handle.get(), &entry);
        if (status == ARCHIVE_EOF) {
            break;
        }
        if (!succeeded(status)) {
            qCWarning(LogCApp) << "Can't read archive:" << path << libraryError(handle.get());
            return false;
        }
        if (++entries > MaximumEntries) {
            qCWarning(LogCApp) << "Archive holds too many entries:" << path;
            return false;
        }
        const char* rawName = archive_entry_pathname(entry);
        const QString name = rawName ? QString::fromLocal8Bit(rawName) : QString();
        const mode_t type = archive_entry_filetype(entry);
        const bool isFolder = type == AE_IFDIR;
        if (!isSafeEntryName(name) || archive_entry_hardlink(entry) || archive_entry_symlink(entry) ||
            (type != AE_IFREG && !isFolder) || (name.endsWith(QLatin1Char('/')) && !isFolder)) {
            qCWarning(LogCApp) << "Refusing archive entry" << name << "in" << path;
            return false;
        }
        const QString target = QStringLiteral("%1/%2").arg(m_directory, name);
        qCDebug(LogCApp).noquote() << "\t" << name << "-->" << target;

        if (isFolder) {
            if (!root.mkpath(name)) {
                qCWarning(LogCApp) << "Can't create folder:" << target;
                return false;
            }
            continue;
        }
        // A file whose folder has no entry of its own still extracts.
        if (!root.mkpath(QFileInfo(name).path())) {
            qCWarning(LogCApp) << "Can't create folder for:" << target;
            return false;
        }
        QFile output(target);
        if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qCWarning(LogCApp) << "Can't open file for writing:" << target;
            return false;
        }
        if (!extractData(handle.get(), output, budget)) {
            qCWarning(LogCApp) << "Can't extract archive entry:" << name << "from" << path
                               << (budget < 0 ? QStringLiteral("(content too large)")
                                              : libraryError(handle.get()));
            return false;
        }
    }
    if (archive_read_close(handle.get()) != ARCHIVE_OK) {
        qCWarning(LogCApp) << "Can't close archive:" << path;
        return false;
    }
    return true;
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
