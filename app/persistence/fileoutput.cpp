#include "persistence/fileoutput.h"

#include "logging.h"
#include "persistence/persistenceerrors.h"

#include <QFile>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qel::persistence {

FileOutput::FileOutput(const QString& path, Mode mode)
    : m_path(path)
    , m_mode(mode)
{
    if (mode == Replace) {
        m_file = std::make_unique<QSaveFile>(path);
    } else {
        m_file = std::make_unique<QFile>(path);
    }
}

FileOutput::~FileOutput()
{
    if (isOpen()) {
        cancel();
    }
}

bool FileOutput::open()
{
    errno = 0;
    // The file keeps no buffer of its own: what is gathered below goes to the descriptor and is
    // checked there.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        setFailure(errno);
        qCWarning(LogCApp).noquote() << "Can't open file for writing:" << m_path << m_file->errorString();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

int FileOutput::handle() const
{
    return m_file->handle();
}

void FileOutput::setFailure(int errorNumber)
{
    if (m_error.isEmpty()) {
        const QString cause =
            errorNumber == 0 ? m_file->errorString() : QString::fromLocal8Bit(std::strerror(errorNumber));
        m_error = writeErrorText(m_path, errorNumber, cause);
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
    const int fd = handle();
    qint64 written = 0;
    while (written < size) {
        const ssize_t result = ::write(fd, data + written, size_t(size - written));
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

bool FileOutput::finish()
{
    if (!isOpen()) {
        return false;
    }
    flushPending();
    QIODevice::close();
    if (failed()) {
        cancel();
        return false;
    }
    errno = 0;
    if (m_mode == Replace) {
        // Syncs the file before it is renamed over the old one.
        if (!static_cast<QSaveFile&>(*m_file).commit()) {
            setFailure(errno);
            qCWarning(LogCApp).noquote() << "Can't put the file in place:" << m_path << m_file->errorString();
            return false;
        }
        return true;
    }
    // A file system that defers its writes (a network share) reports them at the close.
    m_file->close();
    if (m_file->error() != QFileDevice::NoError) {
        setFailure(errno);
        QFile::remove(m_path);
        return false;
    }
    return true;
}

void FileOutput::cancel()
{
    m_pending.clear();
    QIODevice::close();
    if (m_mode == Replace) {
        // A cancelled commit removes the temporary file; the old file stays untouched. A save
        // file is never closed otherwise.
        auto& file = static_cast<QSaveFile&>(*m_file);
        if (file.isOpen()) {
            file.cancelWriting();
            file.commit();
        }
        return;
    }
    if (m_file->isOpen()) {
        m_file->close();
        QFile::remove(m_path);
    }
}

} // namespace qel::persistence
