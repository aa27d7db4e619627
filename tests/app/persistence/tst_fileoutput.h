#pragma once

// The checked output decides what "written" means: the file's sync and close are checked
// (a network share tells a full quota or a lost server only there), the folder is synced
// once the file is in place, a failure keeps the old file byte for byte and leaves nothing
// behind, and staging that is packed and thrown away is not synced (tst_fileoutput.cpp).
// The file written is the one the user named wherever its links lead, under any name the
// disk takes, with or without /proc, and what a killed save leaves is told for the
// program's own (tst_fileoutput_names.cpp).

#include "persistence/fileoutput.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

using qel::persistence::FileOutput;

namespace fileoutputtest {
// The seam's calls as they came, each with what it was given: "sync file", "close file",
// "rename", "sync folder", "close folder".
struct Recorder
{
    QStringList calls;
    // The call that fails with EIO, or empty.
    QString failing;
    // What the target held when the folder was synced.
    QByteArray atFolderSync;
    QString target;

    static QString kind(int fd)
    {
        struct stat status = {};
        return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) ? QStringLiteral("folder")
                                                                    : QStringLiteral("file");
    }
    int record(const QString& call, const std::function<int()>& real)
    {
        calls << call;
        if (call == QLatin1String("sync folder")) {
            QFile file(target);
            atFolderSync = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        }
        const int result = real();
        if (call == failing) {
            errno = EIO;
            return -1;
        }
        return result;
    }
    void install()
    {
        auto& calls = FileOutput::systemCalls();
        calls.sync = [this](int fd) {
            return record(QStringLiteral("sync ") + kind(fd), [fd] { return ::fdatasync(fd); });
        };
        calls.close = [this](int fd) {
            const QString call = QStringLiteral("close ") + kind(fd);
            return record(call, [fd] { return ::close(fd); });
        };
        calls.rename = [this](const char* from, const char* to) {
            return record(QStringLiteral("rename"), [from, to] { return ::rename(from, to); });
        };
    }
};

inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeWhole(FileOutput& output, const QByteArray& data)
{
    return output.open() && output.write(data) == data.size() && output.finish();
}
} // namespace fileoutputtest

class TestFileOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void failingSyncOrCloseRefusesTheWrite_data();
    void failingSyncOrCloseRefusesTheWrite();
    void folderIsSyncedOnceTheFileIsInPlace_data();
    void folderIsSyncedOnceTheFileIsInPlace();
    void folderWithoutSyncIsNoFailure();
    void onlyThePackedFileOfASaveIsSynced();
    void writeProtectedFileIsNamed_data();
    void writeProtectedFileIsNamed();
    void deviceBehindALinkStays_data();
    void deviceBehindALinkStays();
    // tst_fileoutput_names.cpp: the names the output writes under.
    void linkChainLeadsToTheReplacedFile_data();
    void linkChainLeadsToTheReplacedFile();
    void linkLoopIsRefused_data();
    void linkLoopIsRefused();
    void longNameIsSaved_data();
    void longNameIsSaved();
    void saveWithoutProc_data();
    void saveWithoutProc();
    void folderSyncFailingAfterTheRenameIsTold_data();
    void folderSyncFailingAfterTheRenameIsTold();
    void leftoversAreTheProgramsOwn();

private:
    QTemporaryDir m_temp;
    fileoutputtest::Recorder m_recorder;
};
