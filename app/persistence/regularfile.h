#pragma once

#include <QString>

class QFile;

namespace qel::persistence {

// Opens path for reading only when it is a regular file. A FIFO or a device would block the
// open (or the reads) for good, and /dev/zero never ends; the type is checked on the opened
// descriptor, so a file swapped in between cannot slip through. Failures are logged.
bool openRegularFile(const QString& path, QFile& file);

} // namespace qel::persistence
