/*
 * Tests for FileOutput, the checked writer behind saves, and for one PersistenceHandler save that
 * goes through it. Recorder::install swaps lambdas into FileOutput::systemCalls() for sync, close
 * and rename. Each lambda logs the call, runs the real system call, and can then report EIO for
 * one chosen call. Because the seam is process-wide state, cleanup puts the default calls back
 * after every test function. The checks then look at the call log, the error text and what is left
 * on disk.
 */
#include "tst_fileoutput.h"

#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"
#include "startup.h"

#include "largeworkspace.h"
#include "smalldisk.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QTest>
#include <QUrl>

#include <sys/sysmacros.h>

#include <cstring>

using namespace fileoutputtest;

void TestFileOutput::initTestCase()
{
    // Silences the program's debug and info logging so that only test output and warnings appear.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.*.debug=false\nqel.*.info=false"));
    registerApplicationTypes();
    QVERIFY(m_temp.isValid());
    // Qt reads TMPDIR for its temporary folder on Unix, so every QTemporaryDir in the tests below
    // is made inside m_temp, and the program's own temporary folders should land there too.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
}

void TestFileOutput::cleanup()
{
    // Without this reset a later test would still run through the recording lambdas and might
    // still fail the call set in failing.
    FileOutput::systemCalls() = FileOutput::defaultSystemCalls();
    m_recorder = Recorder();
}

void TestFileOutput::failingSyncOrCloseRefusesTheWrite_data()
{
    QTest::addColumn<int>("mode");
    // Whether a file is there before.
    QTest::addColumn<bool>("old");
    QTest::addColumn<QString>("failing");

    // Seven rows; create appears only with old false, because creating is tried only where no file
    // is there yet.
    QTest::newRow("replace, sync fails") << int(FileOutput::Replace) << true << "sync file";
    QTest::newRow("replace, close fails") << int(FileOutput::Replace) << true << "close file";
    QTest::newRow("replace a missing file, sync fails") << int(FileOutput::Replace) << false << "sync file";
    QTest::newRow("replace a missing file, close fails") << int(FileOutput::Replace) << false << "close file";
    QTest::newRow("create, sync fails") << int(FileOutput::Create) << false << "sync file";
    QTest::newRow("create, close fails") << int(FileOutput::Create) << false << "close file";
    QTest::newRow("create, folder sync fails") << int(FileOutput::Create) << false << "sync folder";
}

void TestFileOutput::failingSyncOrCloseRefusesTheWrite()
{
    QFETCH(int, mode);
    QFETCH(bool, old);
    QFETCH(QString, failing);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("results.csv"));
    const QByteArray oldContent("old content\n");
    if (old) {
        FileOutput first(path);
        QVERIFY(writeWhole(first, oldContent));
    }

    // The real call still runs before the recorder reports EIO, so the descriptor is really synced
    // or closed and only the result is forced to fail.
    m_recorder.failing = failing;
    m_recorder.install();
    FileOutput output(path, FileOutput::Mode(mode));
    // 100000 bytes, so the data is more than a single small write.
    QVERIFY(!writeWhole(output, QByteArray(100000, 'n')));
    QVERIFY(m_recorder.calls.contains(failing));
    // The cause in the system's words, naming the folder.
    QCOMPARE(output.error(),
             qel::persistence::writeErrorText(path, EIO, QString::fromLocal8Bit(std::strerror(EIO))));
    QVERIFY2(output.error().contains(QDir::toNativeSeparators(folder.path())), qPrintable(output.error()));

    // Restores the real calls and a fresh recorder before the disk checks; the framework runs
    // cleanup again afterwards, which only repeats the reset.
    cleanup();
    // The old file as it was, nothing else beside it.
    QCOMPARE(entries(folder.path()), old ? QStringList{QStringLiteral("results.csv")} : QStringList());
    if (old) {
        QCOMPARE(contentOf(path), oldContent);
    }
}

void TestFileOutput::folderIsSyncedOnceTheFileIsInPlace_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("order");

    // The exact order is compared: for replace, the rename sits between closing the file and
    // syncing the folder, and create logs no rename.
    QTest::newRow("replace") << int(FileOutput::Replace)
                             << QStringList{"sync file", "close file", "rename", "sync folder",
                                            "close folder"};
    QTest::newRow("create") << int(FileOutput::Create)
                            << QStringList{"sync file", "close file", "sync folder", "close folder"};
}

void TestFileOutput::folderIsSyncedOnceTheFileIsInPlace()
{
    QFETCH(int, mode);
    QFETCH(QStringList, order);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("assay.qella"));
    {
        // An earlier file is written first, outside the recorder, so that replace has something to
        // rename over.
        FileOutput first(path);
        QVERIFY(writeWhole(first, "old"));
    }
    // With target set, the recorder reads this path at the moment of the folder sync.
    m_recorder.target = path;
    m_recorder.install();
    const QByteArray content(70000, 'w');
    FileOutput output(path, FileOutput::Mode(mode));
    QVERIFY2(writeWhole(output, content), qPrintable(output.error()));
    QCOMPARE(m_recorder.calls, order);
    // The folder sync made the file's name last: it was there, whole, by then.
    QCOMPARE(m_recorder.atFolderSync, content);
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("assay.qella")});
}

void TestFileOutput::folderWithoutSyncIsNoFailure()
{
    // A file system that cannot sync a folder keeps its names its own way.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    // Only folder syncs fail, with EINVAL; file syncs still run fdatasync, and close and rename
    // keep their defaults.
    FileOutput::systemCalls().sync = [](int fd) {
        if (Recorder::kind(fd) == QLatin1String("folder")) {
            errno = EINVAL;
            return -1;
        }
        return ::fdatasync(fd);
    };
    FileOutput output(path);
    QVERIFY2(writeWhole(output, "whole"), qPrintable(output.error()));
    QCOMPARE(contentOf(path), QByteArray("whole"));
}

void TestFileOutput::onlyThePackedFileOfASaveIsSynced()
{
    // The meta record and the workspace document are staged, packed and thrown away: only
    // the packed file is synced, and its folder.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("kinetic.qella"));
    // Neither failing nor target is set, so no call is failed; the recorder only counts.
    m_recorder.install();
    PersistenceHandler handler(QUrl::fromLocalFile(path));
    QVERIFY2(handler.save(largeworkspace::kineticWorkspace(3, QStringLiteral("kinetic"))),
             qPrintable(handler.error()));
    QCOMPARE(m_recorder.calls.count(QStringLiteral("sync file")), 1);
    QCOMPARE(m_recorder.calls.count(QStringLiteral("sync folder")), 1);
    // At least three closes, because the staged files are closed even though they are not synced.
    QVERIFY(m_recorder.calls.count(QStringLiteral("close file")) >= 3);
}

void TestFileOutput::writeProtectedFileIsNamed_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("replace") << int(FileOutput::Replace);
    QTest::newRow("create") << int(FileOutput::Create);
}

void TestFileOutput::writeProtectedFileIsNamed()
{
    QFETCH(int, mode);
    // Skips rather than fails where the SmallDisk helper reports it cannot run.
    if (!qel::test::SmallDisk::available()) {
        QSKIP(qel::test::SmallDisk::Unavailable);
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("copied from the share.csv"));
    {
        FileOutput first(path);
        QVERIFY(writeWhole(first, "protected"));
    }
    const qel::test::ReadOnlyFile readOnly(path);
    QVERIFY(readOnly.isReadOnly());

    FileOutput output(path, FileOutput::Mode(mode));
    // The refusal comes at open, before any byte is written, and its message names the file with
    // native separators.
    QVERIFY(!output.open());
    QCOMPARE(output.error(),
             QStringLiteral("The file %1 is write-protected.").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(contentOf(path), QByteArray("protected"));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("copied from the share.csv")});
}

void TestFileOutput::deviceBehindALinkStays_data()
{
    QTest::addColumn<int>("mode");
    // Links from the path to the device.
    QTest::addColumn<int>("links");
    QTest::newRow("replace") << int(FileOutput::Replace) << 1;
    QTest::newRow("replace through two links") << int(FileOutput::Replace) << 2;
    QTest::newRow("create") << int(FileOutput::Create) << 1;
    QTest::newRow("create through two links") << int(FileOutput::Create) << 2;
}

// A file written through a link to a device is written into the device: a rename would put
// a plain file in the device's place, and a failure removes the link, never the device.
void TestFileOutput::deviceBehindALinkStays()
{
    QFETCH(int, mode);
    QFETCH(int, links);
    QTemporaryDir devices;
    QTemporaryDir folder;
    QVERIFY(devices.isValid() && folder.isValid());
    // The test's own device that is always full (as /dev/full), so that nothing of the
    // machine's is at stake.
    const QString full = devices.filePath(QStringLiteral("full"));
    // Making a device node needs privileges that a test run may lack, so failure skips the test.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        QSKIP("No device node can be made here.");
    }
    const QString path = folder.filePath(QStringLiteral("data.bin"));
    const QString middle = folder.filePath(QStringLiteral("middle.bin"));
    // With one link, path points straight at the device; with two, path points at middle, which
    // then points at the device.
    QVERIFY(QFile::link(links == 1 ? full : middle, path));
    if (links == 2) {
        QVERIFY(QFile::link(full, middle));
    }

    FileOutput output(path, FileOutput::Mode(mode));
    QVERIFY(output.open());
    // The write is accepted into the output; the device's refusal to take data is reported by
    // finish.
    output.write(QByteArray(200000, 'x'));
    QVERIFY(!output.finish());
    QVERIFY2(output.error().startsWith(QStringLiteral("There is not enough space on the disk")),
             qPrintable(output.error()));

    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(full).constData(), &status), 0);
    QVERIFY2(S_ISCHR(status.st_mode), "the device was replaced");
    // The devices folder must still hold only the node: no temporary file or renamed copy beside
    // it.
    QCOMPARE(entries(devices.path()), QStringList{QStringLiteral("full")});
    // Replacing keeps the link; a new file that failed is gone, the link with it.
    QCOMPARE(QFileInfo(path).isSymLink(), mode == FileOutput::Replace);
    if (links == 2) {
        QVERIFY(QFileInfo(middle).isSymLink());
    }
}

// Runs the test object under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFileOutput)
