#pragma once

#include <QDir>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Looks at the content of an archive's entry while it is unpacked, piece by piece: an entry
// it refuses fails the whole archive there, before the rest of the entry is unpacked.
class ZipEntryCheck
{
public:
    virtual ~ZipEntryCheck();
    // An entry of the checked name begins; what an earlier one of the name gave no longer counts.
    virtual void begin() = 0;
    // The next piece of the entry's content, before it is written; false refuses the archive.
    virtual bool take(const char* data, qint64 size) = 0;
    // The entry's content is complete; false refuses the archive.
    virtual bool end() = 0;
};

// Refuses an entry as soon as it passes a size: for an entry whose reader refuses it past that
// size anyway, so that a larger one is not unpacked whole first.
class ZipEntrySizeCheck : public ZipEntryCheck
{
public:
    explicit ZipEntrySizeCheck(qint64 maximum)
        : m_maximum(maximum)
    {
    }
    void begin() override { m_size = 0; }
    bool take(const char*, qint64 size) override
    {
        m_size += size;
        m_refused = m_size > m_maximum;
        return !m_refused;
    }
    bool end() override { return true; }
    // Whether the last entry of the name passed the size.
    bool refused() const { return m_refused; }

private:
    qint64 m_maximum;
    qint64 m_size = 0;
    bool m_refused = false;
};

// Packs a directory tree into a ZIP archive and unpacks one into it.
//
// Archives come from outside (files a user opens), so unpacking only reads a
// regular file and only writes regular files and folders strictly below the
// working directory: entries with absolute names, "..", backslashes or drive
// letters, links and devices make the whole archive fail, as do more than
// MaximumEntries entries or more than MaximumTotalSize bytes of content. The
// archive's directory is checked whole before the first entry is written, and
// the content is counted again while it is written, for archives whose
// directory understates it. Packing writes the archive to a temporary
// file beside the target and renames it over the target only when the whole
// archive was written, so a failed save never destroys the previous file.
class ZipHelper
{
public:
    static constexpr int MaximumEntries = 10000;
    static constexpr qint64 MaximumTotalSize = qint64(512) * 1024 * 1024;

    explicit ZipHelper(const QString& directory);

    // Extracts every entry of the archive at path into the working directory.
    // False when the archive cannot be read, is truncated or damaged, or holds an
    // entry that is refused; entries extracted before the failure stay on disk.
    // On success, lost (when given) names what the archive holds but did not deliver as
    // a file: entries whose local record lies outside the directory or that the
    // directory types as folders, the earlier of two entries of one name, and entries
    // the end record declares beyond those found. A ZIP comment after the end record is
    // no part of the archive.
    bool inflate(const QString& path, QStringList* lost = nullptr) const;

    // Writes every file and folder below the working directory (hidden ones and
    // links left out) into a ZIP archive at path, replacing it only on success.
    bool deflate(const QString& path) const;

    const QString& directory() const { return m_directory; }

    // After inflate() or deflate() failed: why one of its writes failed (a full disk, a missing
    // permission), in the user's language; empty when the archive, not the disk, was at fault.
    QString writeError() const { return m_writeError; }

    // Lets check look at the content of every file entry of that name (relative to the
    // working directory) while inflate() unpacks it. The check is not owned and must outlive
    // the calls of inflate().
    void setEntryCheck(const QString& name, ZipEntryCheck* check) { m_checks.insert(name, check); }

    // True for an entry name that stays below the working directory: relative,
    // '/'-separated, without "." or ".." components, backslashes or drive letters.
    static bool isSafeEntryName(const QString& name);

private:
    // Walks the archive's directory without extracting: entry count, names, types and the
    // declared sizes. The number of entries, or -1, with the reason logged, when anything
    // would be refused.
    // Names of entries given twice go to duplicates.
    int checkDirectory(const QString& path, int fd, qint64 end, QStringList& duplicates) const;
    // The local records' file names that are not among the delivered ones.
    QStringList lostEntries(const QString& path, int fd, qint64 end, const QSet<QString>& delivered) const;

    // Makes the folder name below root; false with writeError() set.
    bool makeFolder(const QDir& root, const QString& name) const;

    QString m_directory;
    QHash<QString, ZipEntryCheck*> m_checks;
    mutable QString m_writeError;
};
