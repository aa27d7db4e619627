/*
 * Checks how FileOutput deals with names and links. It must write through a chain of symlinks into
 * the final file and leave the links as they were. It must refuse link loops without touching the
 * folder, and save names at the 255-byte limit. It must also save with /proc out of reach, report
 * a folder sync that fails after the rename, and clear only its own stale temporaries. The helpers
 * below read folders and link targets as raw bytes, back-date files, and replace the unnamed-file
 * system call with one that fails, so that a test can force the path that uses a named temporary
 * file.
 */
#include "tst_fileoutput.h"

#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"

#include "largeworkspace.h"
#include "smalldisk.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>

using namespace fileoutputtest;

namespace {
// A file system without unnamed temporary files, as a network share often is.
void withoutUnnamedFiles()
{
    // Each later call to the hook fails with EOPNOTSUPP, so FileOutput has to fall back to a named
    // temporary file next to the target.
    FileOutput::systemCalls().openUnnamed = [](const char*, mode_t) {
        errno = EOPNOTSUPP;
        return -1;
    };
}

// The names in folder as the disk holds them.
QList<QByteArray> rawEntries(const QString& folder)
{
    // readdir is used so that names stay undecoded bytes, and a temporary name cut by byte length
    // can be checked for valid UTF-8 before anything decodes it.
    QList<QByteArray> names;
    if (DIR* listing = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..") {
                names << name;
            }
        }
        ::closedir(listing);
    }
    // Empty when the folder cannot be opened.
    return names;
}

// readlink does not add a terminating null, so the returned length bounds the bytes taken.
// Anything that is not a link, or an error, gives an empty string.
QString linkOf(const QString& path)
{
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof(target));
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, int(length)));
}

// Both the access and modification times are set to now minus seconds, so 3600 dates the file an
// hour back. AT_SYMLINK_NOFOLLOW dates a link itself rather than its target. Returns false if
// utimensat fails.
bool setAge(const QString& path, int seconds)
{
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// /proc out of reach while the object lives, as in a container or a chroot that has none: an
// empty file system is mounted over it in the test's own mount namespace.
class ProcHidden
{
public:
    // The mount is only tried when SmallDisk::available() holds. A failed mount leaves m_hidden
    // false, and the caller checks isHidden() before relying on it.
    ProcHidden()
        : m_hidden(qel::test::SmallDisk::available() &&
                   ::mount("qel-no-proc", "/proc", "tmpfs", 0, "size=4k") == 0)
    {
    }
    ~ProcHidden()
    {
        // Unmounts only what this object mounted. MNT_DETACH lets the unmount go through even if
        // something still holds the mount.
        if (m_hidden) {
            ::umount2("/proc", MNT_DETACH);
        }
    }
    // Not copyable, so the unmount runs exactly once.
    ProcHidden(const ProcHidden&) = delete;
    ProcHidden& operator=(const ProcHidden&) = delete;

    bool isHidden() const { return m_hidden; }

private:
    bool m_hidden;
};

// The long-name rows use this character to make names whose byte count is three times their
// character count.
const QString Cjk = QStringLiteral("\u8bd5");
} // namespace

void TestFileOutput::linkChainLeadsToTheReplacedFile_data()
{
    // Where links/c1.qella and links/c2.qella point ("$R" the folder of the test); an empty
    // second link is not made.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Whether real/c.qella is there before.
    QTest::addColumn<bool>("old");

    // c1 points to c2, and c2 points to ../real/c.qella. Relative targets resolve against links/,
    // the folder that holds the link.
    QTest::newRow("two relative links") << "c2.qella"
                                        << "../real/c.qella" << true;
    QTest::newRow("two absolute links") << "$R/links/c2.qella"
                                        << "$R/real/c.qella" << true;
    // The chain ends at a file that does not exist yet, so the save has to create real/c.qella
    // rather than put a file in place of a link.
    QTest::newRow("two links to no file yet") << "c2.qella"
                                              << "../real/c.qella" << false;
    QTest::newRow("one link") << "../real/c.qella" << QString() << true;
}

void TestFileOutput::linkChainLeadsToTheReplacedFile()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, old);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Absolute rows only know the temporary folder once it exists, so "$R" is filled in here.
    first.replace(QLatin1String("$R"), root.path());
    second.replace(QLatin1String("$R"), root.path());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("links")) &&
            QDir(root.path()).mkpath(QStringLiteral("real")));
    const QString real = root.filePath(QStringLiteral("real/c.qella"));
    const QString path = root.filePath(QStringLiteral("links/c1.qella"));
    const QString middle = root.filePath(QStringLiteral("links/c2.qella"));
    if (old) {
        QFile file(real);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
    }
    // The target string is stored as given, and linkOf later compares it byte for byte.
    QVERIFY(::symlink(QFile::encodeName(first).constData(), QFile::encodeName(path).constData()) == 0);
    QStringList links{QStringLiteral("c1.qella")};
    if (!second.isEmpty()) {
        QVERIFY(::symlink(QFile::encodeName(second).constData(), QFile::encodeName(middle).constData()) == 0);
        links << QStringLiteral("c2.qella");
    }

    FileOutput output(path);
    QVERIFY2(writeWhole(output, "new content"), qPrintable(output.error()));
    // Both a rename over the link and a write through it would make the content readable from
    // path. Checking real and its file type is what shows which of the two happened.
    QCOMPARE(contentOf(real), QByteArray("new content"));
    QVERIFY(QFileInfo(real).isFile() && !QFileInfo(real).isSymLink());
    // Every link as it was.
    QCOMPARE(entries(root.filePath(QStringLiteral("links"))), links);
    QCOMPARE(linkOf(path), first);
    if (!second.isEmpty()) {
        QCOMPARE(linkOf(middle), second);
    }
    // The save left no temporary beside the real file.
    QCOMPARE(entries(root.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("c.qella")});
}

void TestFileOutput::linkLoopIsRefused_data()
{
    // Modes travel as int and are turned back with FileOutput::Mode when the output is made.
    QTest::addColumn<int>("mode");
    // Whether a.csv points at b.csv, which points back, or at itself.
    QTest::addColumn<bool>("twoLinks");
    QTest::newRow("replace, two links in a circle") << int(FileOutput::Replace) << true;
    QTest::newRow("replace, a link to itself") << int(FileOutput::Replace) << false;
    QTest::newRow("create, two links in a circle") << int(FileOutput::Create) << true;
}

void TestFileOutput::linkLoopIsRefused()
{
    QFETCH(int, mode);
    QFETCH(bool, twoLinks);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("a.csv"));
    QVERIFY(QFile::link(twoLinks ? QStringLiteral("b.csv") : QStringLiteral("a.csv"), path));
    if (twoLinks) {
        QVERIFY(QFile::link(QStringLiteral("a.csv"), folder.filePath(QStringLiteral("b.csv"))));
    }
    // The folder is snapshotted so the refusal can be shown to add and remove nothing.
    const QStringList before = entries(folder.path());

    FileOutput output(path, FileOutput::Mode(mode));
    QVERIFY(!writeWhole(output, "never written"));
    // The error names the path as the caller gave it, not a point inside the loop.
    QCOMPARE(output.error(), qel::persistence::linkLoopText(path));
    QCOMPARE(entries(folder.path()), before);
    QCOMPARE(linkOf(path), twoLinks ? QStringLiteral("b.csv") : QStringLiteral("a.csv"));
    if (twoLinks) {
        QCOMPARE(linkOf(folder.filePath(QStringLiteral("b.csv"))), QStringLiteral("a.csv"));
    }
}

void TestFileOutput::longNameIsSaved_data()
{
    QTest::addColumn<QString>("name");
    // Whether a file of that name is there before.
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("unnamed");

    // 244 letters plus ".qella" make 250 bytes. The next line gives 249 + 6 = 255, the usual limit
    // for a single name.
    const QString a250 = QString(244, QLatin1Char('a')) + QStringLiteral(".qella");
    const QString a255 = QString(249, QLatin1Char('a')) + QStringLiteral(".qella");
    // Three bytes each in UTF-8.
    const QString cjk249 = Cjk.repeated(81) + QStringLiteral(".qella");
    // 81 × 3 + 6 = 249 bytes, and 83 × 3 + 6 = 255 bytes.
    const QString cjk255 = Cjk.repeated(83) + QStringLiteral(".qella");
    QTest::newRow("250 bytes, first save") << a250 << false << true;
    QTest::newRow("250 bytes, first save, no unnamed files") << a250 << false << false;
    QTest::newRow("255 bytes, replacing") << a255 << true << true;
    QTest::newRow("255 bytes, replacing, no unnamed files") << a255 << true << false;
    QTest::newRow("249 bytes of CJK, first save") << cjk249 << false << true;
    QTest::newRow("249 bytes of CJK, first save, no unnamed files") << cjk249 << false << false;
    QTest::newRow("255 bytes of CJK, replacing, no unnamed files") << cjk255 << true << false;
}

void TestFileOutput::longNameIsSaved()
{
    QFETCH(QString, name);
    QFETCH(bool, old);
    QFETCH(bool, unnamed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    if (old) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly) && file.write("old") == 3, qPrintable(file.errorString()));
    }
    if (!unnamed) {
        // This has to happen before the output is opened, because open() is where the temporary
        // gets made.
        withoutUnnamedFiles();
    }

    FileOutput output(path);
    QVERIFY2(output.open(), qPrintable(output.error()));
    if (!unnamed) {
        // The temporary name fits, and is cut between characters, not inside one.
        QList<QByteArray> partial = rawEntries(folder.path());
        partial.removeAll(QFile::encodeName(name));
        QCOMPARE(partial.size(), 1);
        QVERIFY2(partial.first().size() <= 255, partial.first().constData());
        // A name cut inside a three-byte character would not survive decoding and encoding again,
        // so the round trip shows the cut fell between characters.
        QCOMPARE(QString::fromUtf8(partial.first()).toUtf8(), partial.first());
        QVERIFY2(partial.first().contains(".qel-partial-"), partial.first().constData());
    }
    const QByteArray content(5000, 'n');
    QVERIFY(output.write(content) == content.size());
    QVERIFY2(output.finish(), qPrintable(output.error()));
    QCOMPARE(contentOf(path), content);
    // After finish() the temporary is gone and only the final name is left.
    QCOMPARE(rawEntries(folder.path()), QList<QByteArray>{QFile::encodeName(name)});
}

void TestFileOutput::saveWithoutProc_data()
{
    QTest::addColumn<bool>("old");
    // Whether a whole workspace is saved, or a file written.
    QTest::addColumn<bool>("workspace");
    QTest::newRow("replacing save") << true << false;
    QTest::newRow("first save") << false << false;
    QTest::newRow("replacing workspace save") << true << true;
}

void TestFileOutput::saveWithoutProc()
{
    QFETCH(bool, old);
    QFETCH(bool, workspace);
    // ProcHidden needs the same conditions, so the test is skipped rather than run without /proc
    // hidden.
    if (!qel::test::SmallDisk::available()) {
        QSKIP("Needs root and a mount namespace of the test's own (unshare) to put /proc out of reach.");
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plate 7.qella"));
    if (old) {
        // Replacing rows start from a real saved workspace named "old", so the check at the end
        // can tell the new one from it.
        PersistenceHandler handler(QUrl::fromLocalFile(path));
        QVERIFY2(handler.save(largeworkspace::kineticWorkspace(2, QStringLiteral("old"))),
                 qPrintable(handler.error()));
    }
    {
        // The inner scope ends before the checks, so /proc is back by the time the result is read
        // and loaded.
        const ProcHidden noProc;
        QVERIFY(noProc.isHidden());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/self/fd")));
        if (workspace) {
            PersistenceHandler handler(QUrl::fromLocalFile(path));
            QVERIFY2(handler.save(largeworkspace::kineticWorkspace(2, QStringLiteral("new"))),
                     qPrintable(handler.error()));
        } else {
            FileOutput output(path);
            QVERIFY2(writeWhole(output, "new"), qPrintable(output.error()));
        }
    }
    // A single entry means no temporary was left behind, even though /proc was unavailable during
    // the save.
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("plate 7.qella")});
    if (workspace) {
        PersistenceHandler handler(QUrl::fromLocalFile(path));
        const auto loaded = handler.load();
        QVERIFY2(loaded, qPrintable(handler.error()));
        QCOMPARE(loaded->name(), QStringLiteral("new"));
    } else {
        QCOMPARE(contentOf(path), QByteArray("new"));
    }
}

void TestFileOutput::folderSyncFailingAfterTheRenameIsTold_data()
{
    QTest::addColumn<bool>("old");
    QTest::newRow("replacing save") << true;
    QTest::newRow("first save") << false;
}

// Once the rename is done the new file is in place and the old one gone: the failure says
// so rather than that nothing was written.
void TestFileOutput::folderSyncFailingAfterTheRenameIsTold()
{
    QFETCH(bool, old);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("results.csv"));
    if (old) {
        FileOutput first(path);
        QVERIFY(writeWhole(first, "old"));
    }
    // The recorder makes the step labelled "sync folder" fail. The expected text below is built
    // with EIO, the error the recorder reports.
    m_recorder.failing = QStringLiteral("sync folder");
    m_recorder.install();

    FileOutput output(path);
    QVERIFY(!writeWhole(output, "new"));
    QCOMPARE(output.error(),
             qel::persistence::folderNotSyncedText(path, QString::fromLocal8Bit(std::strerror(EIO))));
    QVERIFY2(output.error().contains(QDir::toNativeSeparators(path)), qPrintable(output.error()));
    // The new content is already in place despite the failure.
    QCOMPARE(contentOf(path), QByteArray("new"));
    QCOMPARE(entries(folder.path()), QStringList{QStringLiteral("results.csv")});
}

// Where the file system has no unnamed files, a save killed while writing leaves its
// temporary file: it is hidden and tells whose it is, and the file's next save removes those
// of that very file that no save of this process can still be writing.
void TestFileOutput::leftoversAreTheProgramsOwn()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("results.csv"));
    // The inner scope closes the QFile, flushing its buffer, before the times are set. A flush
    // after setAge would move the modification time back to now.
    const auto make = [&folder](const QString& name, int age) {
        const QString file = folder.filePath(name);
        {
            QFile output(file);
            if (!output.open(QIODevice::WriteOnly) || output.write("partial") != 7) {
                return false;
            }
        }
        return setAge(file, age);
    };
    const int Hour = 3600;
    // The only entry expected to go: it has the own pattern, the file's own name, and is an hour
    // old.
    const QString stale = QStringLiteral(".results.csv.qel-partial-aB3dE9");
    QVERIFY(make(stale, Hour));
    // Written since this process started: a save of its own may still be writing it.
    QVERIFY(make(QStringLiteral(".results.csv.qel-partial-Zx81Qq"), 0));
    // Another file's, names not of the program's pattern, and the user's own file.
    QVERIFY(make(QStringLiteral(".results.csv.old.qel-partial-aB3dE9"), Hour));
    // Seven characters after the marker, one more than the pattern allows.
    QVERIFY(make(QStringLiteral(".results.csv.qel-partial-aB3dE9x"), Hour));
    // Six characters, but one of them is not a letter or digit.
    QVERIFY(make(QStringLiteral(".results.csv.qel-partial-aB3.E9"), Hour));
    QVERIFY(make(QStringLiteral("results.csv.aB3dE9"), Hour));
    // The user's file is aged too, so age alone cannot be what decides whether a file is removed.
    QVERIFY(make(QStringLiteral("results.csv"), Hour));
    // A link of that name is no file the program wrote.
    const QString link = QStringLiteral(".results.csv.qel-partial-Lk0000");
    QVERIFY(QFile::link(QStringLiteral("results.csv.aB3dE9"), folder.filePath(link)));
    // AT_SYMLINK_NOFOLLOW makes the link itself look an hour old, so only its being a link can
    // keep it.
    QVERIFY(setAge(folder.filePath(link), Hour));
    // Everything present now except the stale temporary is expected to survive the save.
    QStringList kept = entries(folder.path());
    kept.removeAll(stale);

    withoutUnnamedFiles();
    FileOutput output(path);
    QVERIFY2(output.open(), qPrintable(output.error()));
    QVERIFY(output.write("whole") == 5);
    // What a kill now would leave.
    const QRegularExpression own(QStringLiteral("^\\.results\\.csv\\.qel-partial-[A-Za-z0-9]{6}$"));
    // The stale name is also removed because it is not yet known whether cleanup has run at this
    // point. Whatever remains is this save's own temporary.
    const QStringList added = [&] {
        QStringList now = entries(folder.path());
        for (const QString& name : kept) {
            now.removeAll(name);
        }
        now.removeAll(stale);
        return now;
    }();
    QCOMPARE(added.size(), 1);
    QVERIFY2(own.match(added.first()).hasMatch(), qPrintable(added.first()));

    QVERIFY2(output.finish(), qPrintable(output.error()));
    QCOMPARE(contentOf(path), QByteArray("whole"));
    // After finish(), the stale temporary is removed, the recent one and the look-alikes remain,
    // and the temporary has been renamed over results.csv.
    QCOMPARE(entries(folder.path()), kept);
}
