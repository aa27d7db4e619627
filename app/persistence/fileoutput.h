#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

#include <sys/types.h>

namespace qel::persistence {

// The one way the program writes a file: everything it is given reaches the disk, or the
// first failure is kept and told in the user's language, naming the place and the cause
// (a full disk, a disk that can only be read, a missing permission). Buffered writers do not
// see a full disk until their buffer is flushed, and then often not at all; this device
// writes to the descriptor itself and checks every write, the sync and the close: a network
// share often tells a full quota or a lost server only there.
//
// Replacing output goes to a temporary file beside the path that finish() syncs, closes and
// renames over it, so a failed write leaves the old file as it was; new output (a file
// unpacked or downloaded into a folder of the program's own) is written in place and removed
// when it fails, so that nothing half-written is taken for a whole file. Once the file is in
// place its folder is synced too, or a power cut right after could find the old file or none.
//
// A path that is a link (or a chain of links) replaces the file at the chain's end and keeps
// every link. The temporary file is unnamed where the file system and /proc allow it, and
// otherwise named ".<name>.qel-partial-XXXXXX" within the folder's longest name, so that what
// a killed save leaves is told for the program's own. Such leftovers of the same file, last
// written before this process started, are removed by a later save of that file that needed
// a named temporary file too.
class FileOutput : public QIODevice
{
public:
    enum Mode
    {
        Replace,
        Create,
    };
    enum Durability
    {
        // The file is the user's (or kept): it is on the disk when finish() says so.
        Durable,
        // The file is packed or read back and thrown away (staging in the temporary
        // location): every write and the close are checked, nothing is synced.
        Scratch,
    };

    explicit FileOutput(const QString& path, Mode mode = Replace, Durability durability = Durable);
    ~FileOutput() override;

    // Opens the file for writing; false with error() set. A file that is there and cannot be
    // written is refused as write-protected, even where a rename could replace it.
    bool open();
    // Everything written and the file closed (and put in place); false with error() set, and
    // nothing left at the path but what was there before, except when the file was put in place
    // and its folder could not be synced: error() then says that the file holds the new content
    // but may not survive a power cut.
    bool finish();
    // Gives the output up: the file is left as it was before (Replace) or removed (Create).
    void cancel();

    bool failed() const { return !m_error.isEmpty(); }
    // Why the output failed, in the user's language; empty while nothing failed.
    QString error() const { return m_error; }
    const QString& path() const { return m_path; }

    // The system calls that decide whether a file is on the disk. Tests put in calls that
    // fail (or record their order); the program never changes them.
    struct SystemCalls
    {
        std::function<int(int)> sync;  // of a file's or a folder's descriptor
        std::function<int(int)> close; // of a file's or a folder's descriptor
        std::function<int(const char*, const char*)> rename;
        // Opens an unnamed file (O_TMPFILE) in the folder with the mode; a share without
        // unnamed files answers EOPNOTSUPP.
        std::function<int(const char*, mode_t)> openUnnamed;
    };
    static SystemCalls& systemCalls();
    static SystemCalls defaultSystemCalls();

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    Q_DISABLE_COPY(FileOutput)
    // Opens the file written (the temporary one when replacing); -1 with errno set.
    int openTarget();
    // Writes the whole block to the descriptor; false with the failure kept.
    bool writeAll(const char* data, qint64 size);
    // Writes what was gathered; false once anything failed.
    bool flushPending();
    // Syncs the file (unless it is scratch); false with the failure kept.
    bool syncFile();
    // Closes the file; false with the failure kept (the descriptor is gone either way).
    bool closeFile();
    // Syncs the folder the file was put in; the cause of a failure, or 0.
    int syncFolder();
    // Opens a named temporary file beside the target; -1 with errno set.
    int openNamedTemporary(mode_t mode);
    // Gives the unnamed file the temporary name it is renamed from; false with the failure kept.
    bool nameUnnamedFile();
    // Keeps the first failure; errno is read by the caller right after the failing call.
    void setFailure(int errorNumber);
    // Closes what is open and removes what this output made.
    void discard();

    QString m_path;
    // Where the file ends up: the path, or the file at the end of the links at the path.
    QString m_target;
    // The file written and removed when the output fails: the path when creating, a
    // temporary file beside the target when replacing; none for a device or a pipe.
    QString m_written;
    // Written where it stands (a new file, or a device or pipe being replaced), not renamed.
    bool m_inPlace = false;
    // The temporary file had its name from the start: a killed save leaves it behind.
    bool m_namedTemporary = false;
    Mode m_mode;
    Durability m_durability;
    int m_fd = -1;
    // What small writes gathered, up to the bound, before it goes to the disk at once.
    static constexpr int PendingBound = 64 * 1024;
    QByteArray m_pending;
    QString m_error;
};

} // namespace qel::persistence
