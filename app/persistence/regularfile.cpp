/*
 * Opens a path for reading through a raw descriptor. The descriptor itself is checked for a
 * regular file, its non-blocking flag is cleared, and it is then handed to the QFile, which closes
 * it from then on.
 */
#include "persistence/regularfile.h"

#include "logging.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qel::persistence {

bool openRegularFile(const QString& path, QFile& file)
{
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        qCWarning(LogCApp).noquote() << "Can't open file for reading:" << path << std::strerror(errno);
        return false;
    }
    struct stat status
    {
    };
    // fstat on the descriptor checks the object that was actually opened, not whatever the path
    // names now.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        qCWarning(LogCApp).noquote() << "Can't open file for reading:" << path << "(not a regular file)";
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace qel::persistence
