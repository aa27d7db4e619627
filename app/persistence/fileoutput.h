#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QFileDevice;

namespace qel::persistence {

// The one way the program writes a file: everything it is given reaches the disk, or the
// first failure is kept and told in the user's language, naming the place and the cause
// (a full disk, a disk that can only be read, a missing permission). Buffered writers do not
// see a full disk until their buffer is flushed, and then often not at all; this device
// writes to the descriptor itself and checks every write, the flush and the close.
//
// Replacing output goes to a temporary file beside the path that finish() syncs and renames
// over it, so a failed write leaves the old file as it was; new output (a file unpacked or
// downloaded into a folder of the program's own) is written in place and removed when it
// fails, so that nothing half-written is taken for a whole file.
class FileOutput : public QIODevice
{
public:
    enum Mode
    {
        Replace,
        Create,
    };

    explicit FileOutput(const QString& path, Mode mode = Replace);
    ~FileOutput() override;

    // Opens the file for writing; false with error() set.
    bool open();
    // Everything written and the file closed (and put in place); false with error() set, and
    // nothing left at the path but what was there before.
    bool finish();
    // Gives the output up: the file is left as it was before (Replace) or removed (Create).
    void cancel();

    bool failed() const { return !m_error.isEmpty(); }
    // Why the output failed, in the user's language; empty while nothing failed.
    QString error() const { return m_error; }
    const QString& path() const { return m_path; }

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    Q_DISABLE_COPY(FileOutput)
    int handle() const;
    // Writes the whole block to the descriptor; false with the failure kept.
    bool writeAll(const char* data, qint64 size);
    // Writes what was gathered; false once anything failed.
    bool flushPending();
    // Keeps the first failure; errno is read by the caller right after the failing call. A
    // failure without a system error (0) is told with the file's own words.
    void setFailure(int errorNumber);

    QString m_path;
    Mode m_mode;
    // What small writes gathered, up to the bound, before it goes to the disk at once.
    static constexpr int PendingBound = 64 * 1024;
    QByteArray m_pending;
    std::unique_ptr<QFileDevice> m_file;
    QString m_error;
};

} // namespace qel::persistence
