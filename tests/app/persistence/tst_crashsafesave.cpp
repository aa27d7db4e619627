// Saving survives being killed and failing: a process that saves a large
// workspace over and over is killed at random moments, and after each kill the
// file loads whole as the previous or the next workspace, with no temporary file
// left beside it and no staging folder piling up. Saves into a read-only folder,
// onto a full file system and into a missing folder fail with their message and
// keep the old file. The file-system cases need a private mount namespace
// (root and unshare); elsewhere they are skipped.

#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"
#include "persistence/temporaryfolders.h"
#include "startup.h"
#include "testtime.h"

#include "largeworkspace.h"
#include "programfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
constexpr int Readouts = 1000;
// The kills of the usual run; scripts/test-full.sh kills 50 times.
const int Kills = qel::test::repetitions(12, 50);
const int Wait = qel::test::waitBound();
const QString FileName = QStringLiteral("series.qella");

bool canMount()
{
    return ::getuid() == 0 &&
           QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) == 0;
}

// Staging folders of processes that are gone. Process ids wrap (at pid_max), so
// a dead helper's id may already belong to another process; its folder is then
// kept until a later start finds the id free.
QStringList staleFolders(const QString& root, qint64 except)
{
    QStringList stale;
    const auto names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        const qint64 pid = name.section(QLatin1Char('-'), 0, 0).toLongLong();
        if (pid != except && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
            stale << name;
        }
    }
    return stale;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}
} // namespace

class TestCrashSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedWhileSaving();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();

private:
    QString m_helper;
    QTemporaryDir m_temp;
};

void TestCrashSafeSave::initTestCase()
{
    // Every save and load logs its steps; the kills' summary would drown.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.*.debug=false\nqel.*.info=false"));
    qRegisterMetaType<QProcess::ExitStatus>();
    registerApplicationTypes();
    m_helper = qel::test::besideProgram(QStringLiteral(QEL_SAVE_HELPER));
    QVERIFY(QFileInfo(m_helper).isExecutable());
    // A temporary location of this run's own (the helpers inherit it): another
    // run of this test elsewhere on the machine has staging folders of its own.
    QVERIFY(m_temp.isValid());
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    TemporaryFolders::removeStale();
}

void TestCrashSafeSave::killedWhileSaving()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(FileName);
    QElapsedTimer clock;
    clock.start();
    {
        PersistenceHandler handler(QUrl::fromLocalFile(path));
        QVERIFY2(handler.save(largeworkspace::kineticWorkspace(Readouts, QStringLiteral("version 0"))),
                 qPrintable(handler.error()));
    }
    // Kills fall anywhere from before the first save to well into a later one.
    const int window = int(qMax<qint64>(50, clock.elapsed() * 2));
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u, kill window %d ms, file of %lld bytes", seed, window, QFileInfo(path).size());
    QRandomGenerator random(seed);

    int version = 0;
    int newer = 0;
    const QString stagingRoot = TemporaryFolders::root();
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess process;
        process.start(m_helper, {QCoreApplication::applicationName(), QStringLiteral("loop"), path,
                                 QString::number(Readouts), QString::number(version + 1)});
        QVERIFY(process.waitForStarted(qel::test::waitBound()));
        // The helper has made its workspaces once it announces the first save.
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine() || process.state() == QProcess::NotRunning, Wait);
        QCOMPARE(process.state(), QProcess::Running);
        const qint64 killedPid = process.processId();
        QSignalSpy finished(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
        QTimer::singleShot(int(random.bounded(window)), &process, &QProcess::kill);
        QVERIFY(finished.wait(Wait));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);

        int saved = version;
        int saving = version;
        const auto lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const int number = line.section(QLatin1Char(' '), 1).toInt();
            if (line.startsWith(QLatin1String("saved "))) {
                saved = number;
            } else if (line.startsWith(QLatin1String("saving "))) {
                saving = number;
            }
        }

        PersistenceHandler handler(QUrl::fromLocalFile(path));
        const auto workspace = handler.load();
        QVERIFY2(workspace, qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(handler.error())));
        const int loaded = workspace->name().section(QLatin1Char(' '), 1).toInt();
        QVERIFY2(workspace->name().startsWith(QLatin1String("version ")) &&
                     (loaded == saved || loaded == saving),
                 qPrintable(QStringLiteral("kill %1: %2 after saved %3, saving %4")
                                .arg(kill)
                                .arg(workspace->name())
                                .arg(saved)
                                .arg(saving)));
        QCOMPARE(largeworkspace::intactReadouts(workspace), Readouts + loaded % 2);
        newer += loaded != version ? 1 : 0;
        version = loaded;

        // Nothing beside the file; below the staging root no folder of a gone
        // process but the killed helper's, which the next start removes.
        QCOMPARE(entries(folder.path()), QStringList{FileName});
        if (!stagingRoot.isEmpty()) {
            QCOMPARE(staleFolders(stagingRoot, killedPid), QStringList());
        }
    }
    qInfo("%d of %d kills left a newer file", newer, Kills);
    if (!stagingRoot.isEmpty()) {
        TemporaryFolders::removeStale();
        QCOMPARE(staleFolders(stagingRoot, -1), QStringList());
    }
}

void TestCrashSafeSave::failedSaveKeepsOldFile_data()
{
    // $D is the folder the file is saved into; the first command runs before
    // the old file is saved, the second between the old and the new save.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("between");
    // Why the save failed, naming the folder.
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("missing folder") << QString() << QString() << QByteArray(qel::persistence::ErrorNoFolder);
    QTest::newRow("read-only folder")
        << QStringLiteral("mount --bind \"$D\" \"$D\"") << QStringLiteral("mount -o remount,bind,ro \"$D\"")
        << QByteArray(qel::persistence::ErrorDiskReadOnly);
    QTest::newRow("full file system")
        << QStringLiteral("mount -t tmpfs -o size=128k tmpfs \"$D\"") << QStringLiteral("true")
        << QByteArray(qel::persistence::ErrorDiskFull);
}

void TestCrashSafeSave::failedSaveKeepsOldFile()
{
    QFETCH(QString, before);
    QFETCH(QString, between);
    QFETCH(QByteArray, reason);
    QTemporaryDir root;
    QVERIFY(root.isValid());

    if (before.isEmpty()) {
        // Nothing to keep: the save fails and makes no folder.
        const QString folder = root.filePath(QStringLiteral("missing/deeper"));
        PersistenceHandler handler(QUrl::fromLocalFile(folder + QLatin1Char('/') + FileName));
        QVERIFY(!handler.save(largeworkspace::kineticWorkspace(10, QStringLiteral("new"))));
        QCOMPARE(handler.error(), qel::persistence::errorText(reason.constData()).arg(folder));
        QCOMPARE(entries(root.path()), QStringList());
        return;
    }
    if (!canMount()) {
        QSKIP("Needs root and a private mount namespace (unshare -m).");
    }
    // One namespace for the whole sequence: its mounts go with it.
    const QString dir = root.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(dir));
    const QString written = qel::persistence::errorText(reason.constData()).arg(dir);
    const QString script =
        QStringLiteral("D=\"$1\"; F=\"$D/%1\"; "
                       "%2 && \"$0\" \"$2\" save \"$F\" 10 old && %3 && \"$0\" \"$2\" save \"$F\" %4 new; "
                       "\"$0\" \"$2\" load \"$F\"; ls -A \"$D\"")
            .arg(FileName, before, between)
            .arg(Readouts * 2);
    QProcess process;
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                   QStringLiteral("sh"), QStringLiteral("-c"), script, m_helper, dir,
                   QCoreApplication::applicationName()});
    QVERIFY(process.waitForFinished(Wait));
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected{QStringLiteral("saved"), QStringLiteral("failed: ") + written,
                               QStringLiteral("loaded old 10"), FileName};
    QCOMPARE(lines, expected);
}

QTEST_MAIN(TestCrashSafeSave)
#include "tst_crashsafesave.moc"
