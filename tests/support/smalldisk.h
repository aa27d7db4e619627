#pragma once

// A small file system of the test's own, to fill to the last byte: the program must tell a
// full disk as such. It is a tmpfs mounted in a mount namespace of the test process's own,
// entered before main() while the process has a single thread (a namespace entered later
// would hold only the thread that entered it), so that nothing is mounted outside the test.
// Needs root and mount namespaces (the CTest sandbox gives both); elsewhere available()
// is false and the tests that need it skip.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>

namespace qel::test {

namespace smalldisk {
inline bool enterPrivateMounts()
{
    return ::getuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
// Entered as the test program starts, before any thread does.
inline const bool PrivateMounts = enterPrivateMounts();
} // namespace smalldisk

class SmallDisk
{
public:
    static constexpr qint64 DefaultSize = 256 * 1024;
    static constexpr const char* Unavailable =
        "Needs root and a mount namespace of the process's own (unshare) for a small file system.";

    static bool available() { return smalldisk::PrivateMounts; }

    // Mounts a file system of size bytes at folder, which is made when missing.
    explicit SmallDisk(const QString& folder, qint64 size = DefaultSize)
        : m_folder(folder)
    {
        const QByteArray options = "size=" + QByteArray::number(size);
        m_mounted = available() && QDir().mkpath(folder) &&
                    ::mount("qel-small-disk", QFile::encodeName(folder).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    const QString& folder() const { return m_folder; }

    // Fills the file system to its last byte; true once a write found it full.
    bool fill()
    {
        QFile filler(QDir(m_folder).filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray block(4096, 'x');
        for (;;) {
            const ssize_t written = ::write(filler.handle(), block.constData(), size_t(block.size()));
            if (written < 0) {
                return errno == ENOSPC;
            }
            if (written == 0) {
                return true;
            }
        }
    }
    // Gives the space back.
    void free() { QFile::remove(QDir(m_folder).filePath(QStringLiteral(".filler"))); }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A file that cannot be written while the object lives, whoever writes (root too), in a
// folder that can: the file alone is mounted read only in the test's own namespace.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        m_mounted = SmallDisk::available() &&
                    ::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0;
        m_readOnly = m_mounted && ::mount(nullptr, m_path.constData(), nullptr,
                                          MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFile()
    {
        if (m_mounted) {
            ::umount2(m_path.constData(), MNT_DETACH);
        }
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isReadOnly() const { return m_readOnly; }

private:
    QByteArray m_path;
    bool m_mounted = false;
    bool m_readOnly = false;
};

// The system's temporary location (TMPDIR) is folder while the object lives.
class TemporaryLocation
{
public:
    explicit TemporaryLocation(const QString& folder)
        : m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryLocation() { qputenv("TMPDIR", m_previous); }
    TemporaryLocation(const TemporaryLocation&) = delete;
    TemporaryLocation& operator=(const TemporaryLocation&) = delete;

private:
    QByteArray m_previous;
};

// The start of the message that tells a full disk below folder, in English.
inline QString fullDiskText(const QString& folder)
{
    return QStringLiteral("There is not enough space on the disk in the folder %1")
        .arg(QDir::toNativeSeparators(folder));
}

// The files below folder (hidden ones too), relative to it.
inline QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(folder).relativeFilePath(it.next());
    }
    return files;
}

} // namespace qel::test
