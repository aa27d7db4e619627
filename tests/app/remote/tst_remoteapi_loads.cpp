// Loads through the remote API: what a refused load says, downloads that never end, a
// slow download under a short lock, and what a download leaves on disk.

#include "tst_remoteapi.h"

#include "persistence/temporaryfolders.h"
#include "persistence/ziphelper.h"
#include "workspace/workspace.h"

#include "../workspace/localhttpserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>

using Result = RemoteApi::WorkflowResult;
using namespace std::chrono;
using namespace remoteapitest;

namespace {
// What lies in the temporary location besides the program's own folder for such files.
QStringList leftBehind(const QString& temporary)
{
    QStringList left;
    QDirIterator entries(temporary, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        if (entry != TemporaryFolders::root()) {
            left << entry;
        }
    }
    return left;
}
} // namespace

void TestRemoteApi::failedLoadKeepsTheState()
{
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    QSignalSpy states(m_api.get(), &RemoteApi::workflowStateChanged);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("missing.qella"))), Id),
          result);
    QCOMPARE(result.code, Result::FileNotReadable);
    QCOMPARE(m_api->workflowState(), RemoteApi::Idle);
    QCOMPARE(states.count(), 0);

    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    // The same state again is no change.
    QCOMPARE(states.count(), 1);
}

void TestRemoteApi::refusedLoadSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    // The file's text; none for no file.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such file") << "missing.qella" << QByteArray() << int(Result::FileNotReadable)
                                  << "file is not readable: The file could not be opened.";
    QTest::newRow("no archive") << "text.qella" << QByteArray("no archive")
                                << int(Result::InvalidFileContents)
                                << "invalid file contents: The file could not be opened.";
    QTest::newRow("an export") << "results.csv" << QByteArray("A1;1\n") << int(Result::InvalidFileContents)
                               << "invalid file contents: Unsupported file type: csv";
    // A document with a list longer than any the program writes: the file it is in is refused
    // for its size.
    QTest::newRow("too large")
        << "@large.qella" << QByteArray() << int(Result::InvalidFileContents)
        << "invalid file contents: The file holds more data than this program can read.";
    QTest::newRow("no local file") << "ftp://127.0.0.1/assay.qella" << QByteArray()
                                   << int(Result::FileNotReadable)
                                   << "file is not readable: Unsupported URL type: ftp";
}

// A robot cannot see the window's message: the answer to a refused load says why.
void TestRemoteApi::refusedLoadSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    QFETCH(QString, message);
    QUrl url = QUrl::fromLocalFile(m_dir.filePath(name));
    if (name.contains(QLatin1String("://"))) {
        url = QUrl(name);
    } else if (name.startsWith(QLatin1Char('@'))) {
        QTemporaryDir unpacked;
        QVERIFY(ZipHelper(unpacked.path()).inflate(m_assay));
        QFile document(QDir(unpacked.path()).filePath(QStringLiteral("workspace.json")));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write("{\"list\":[0" + QByteArray(",0").repeated(200000) + "]}");
        document.close();
        url = QUrl::fromLocalFile(m_dir.filePath(name.mid(1)));
        QVERIFY(ZipHelper(unpacked.path()).deflate(url.toLocalFile()));
    } else if (!content.isNull()) {
        QFile file(url.toLocalFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(url, Id), result);
    QCOMPARE(int(result.code), code);
    QCOMPARE(result.message, message);
    QCOMPARE(m_api->workflowState(), RemoteApi::Idle);
}

void TestRemoteApi::boundedDownloadSaysWhy_data()
{
    // The body's chunk, sent again as soon as the last one went out (0) or every interval ms.
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<QString>("message");
    QTest::newRow("endless body") << QByteArray(64 * 1024, 'x') << 0
                                  << "network error: The file holds more data than this program can read.";
    QTest::newRow("trickle") << QByteArray("x") << 20
                             << "network error: The download did not finish within 0.5 seconds.";
}

// A server that never ends its body: the load ends with NetworkError and the bound it
// reached, and the workspace and the state stay as they were.
void TestRemoteApi::boundedDownloadSaysWhy()
{
    QFETCH(QByteArray, chunk);
    QFETCH(int, intervalMs);
    QFETCH(QString, message);
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.stream(QStringLiteral("/endless.qella"), chunk, intervalMs);
    m_controller->setDownloadLimits(milliseconds(intervalMs > 0 ? 500 : 10 * Wait), 1024 * 1024);

    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    const auto before = m_controller->workspace();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to load")));
    Result result;
    AWAIT(m_api->loadWorkspace(server.url(QStringLiteral("/endless.qella")), Id), result);
    QCOMPARE(result.code, Result::NetworkError);
    QCOMPARE(result.message, message);
    QCOMPARE(m_controller->workspace(), before);
    QCOMPARE(m_api->workflowState(), RemoteApi::Idle);
}

// A download waits on a server the robot does not control. The lock does not run out
// while it runs, as for any command, but from its end; the other commands are refused at
// once instead of waiting for it; a load whose holder let the lock go meanwhile is not
// applied under the next holder's lock.
void TestRemoteApi::slowLoadKeepsTheLock()
{
    QFile assayFile(m_assay);
    QVERIFY(assayFile.open(QIODevice::ReadOnly));
    const QByteArray assay = assayFile.readAll();
    const QString slow = QStringLiteral("/slow.qella");
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.respond(slow, 200, assay);
    server.hold(slow);

    const int timeoutMs = qel::test::scaled(500);
    QCOMPARE(m_api->lock(Id, milliseconds(timeoutMs)), RemoteApi::LockResult::Ok);
    QSignalSpy locked(m_api.get(), &RemoteApi::lockedChanged);
    auto load = m_api->loadWorkspace(server.url(slow), Id)->get_future();
    const auto loading = [&load] { return load.wait_for(seconds(0)) != std::future_status::ready; };
    QTRY_COMPARE_WITH_TIMEOUT(server.waiting(slow), 1, Wait);
    // Three of the lock's time-outs into the download: still held.
    QVERIFY(!locked.wait(3 * timeoutMs));
    QVERIFY(m_api->isLocked());
    expectTurnedAway(QStringLiteral("a workspace is still being downloaded"));
    QVERIFY(loading());
    QCOMPARE(m_api->workflowState(), RemoteApi::Idle);

    server.release(slow);
    QTRY_VERIFY_WITH_TIMEOUT(!loading(), Wait);
    QCOMPARE(load.get().code, Result::Ok);
    QVERIFY(m_api->isLocked());
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
    QVERIFY(locked.wait(Wait));
    QVERIFY(!m_api->isLocked());

    // The holder lets the lock go while its file downloads, and another client takes it.
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    server.hold(slow);
    load = m_api->loadWorkspace(server.url(slow), Id)->get_future();
    QTRY_COMPARE_WITH_TIMEOUT(server.waiting(slow), 1, Wait);
    QCOMPARE(m_api->unlock(Id), RemoteApi::UnlockResult::Ok);
    QCOMPARE(m_api->lock(QStringLiteral("other"), milliseconds(0)), RemoteApi::LockResult::Ok);
    const auto before = m_controller->workspace();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("API call 'loadWorkspace' rejected")));
    server.release(slow);
    QTRY_VERIFY_WITH_TIMEOUT(!loading(), Wait);
    const Result result = load.get();
    QCOMPARE(result.code, Result::InvalidLockId);
    QCOMPARE(result.message, QStringLiteral("API call 'loadWorkspace' rejected: invalid lock ID: the lock "
                                            "was released while the workspace was downloaded."));
    QCOMPARE(m_controller->workspace(), before);
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
    QCOMPARE(m_api->unlock(QStringLiteral("other")), RemoteApi::UnlockResult::Ok);
}

// A holder that gives up on a slow download and lets the lock go: the download ends at
// once, nothing of it is applied or left on disk, and the next holder is served meanwhile.
void TestRemoteApi::releasedLockEndsItsDownload()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    const auto restore = qScopeGuard([&tmp] { qputenv("TMPDIR", tmp); });

    QFile assayFile(m_assay);
    QVERIFY(assayFile.open(QIODevice::ReadOnly));
    const QString slow = QStringLiteral("/slow.qella");
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.respond(slow, 200, assayFile.readAll());
    server.hold(slow);
    // Let go at the end whatever happened, so that the server's connection ends.
    const auto release = qScopeGuard([&server, &slow] { server.release(slow); });

    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    const auto before = m_controller->workspace();
    auto load = m_api->loadWorkspace(server.url(slow), Id)->get_future();
    QTRY_COMPARE_WITH_TIMEOUT(server.waiting(slow), 1, Wait);
    QCOMPARE(m_api->unlock(Id), RemoteApi::UnlockResult::Ok);
    const QString next = QStringLiteral("next");
    QCOMPARE(m_api->lock(next, milliseconds(0)), RemoteApi::LockResult::Ok);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "API call 'loadWorkspace' rejected: invalid lock ID")));

    // The server still holds the file back.
    QTRY_VERIFY_WITH_TIMEOUT(load.wait_for(seconds(0)) == std::future_status::ready, Wait);
    const Result withdrawn = load.get();
    QCOMPARE(withdrawn.code, Result::InvalidLockId);
    QCOMPARE(m_controller->workspace(), before);
    QCOMPARE(m_api->workflowState(), RemoteApi::Idle);
    const QStringList left = leftBehind(scratch.path());
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));

    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), next), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
    QCOMPARE(m_api->unlock(next), RemoteApi::UnlockResult::Ok);
}

void TestRemoteApi::downloadLeavesNoFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::newRow("good") << "good" << int(Result::Ok);
    QTest::newRow("endless body") << "endless" << int(Result::NetworkError);
    QTest::newRow("declared longer than the bound") << "declared" << int(Result::NetworkError);
}

// Whatever a download's answer, what it stored is gone when the load answers.
void TestRemoteApi::downloadLeavesNoFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, code);

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    const auto restore = qScopeGuard([&tmp] { qputenv("TMPDIR", tmp); });
    QCOMPARE(QDir::tempPath(), scratch.path());

    QFile assayFile(m_assay);
    QVERIFY(assayFile.open(QIODevice::ReadOnly));
    LocalHttpServer server;
    QVERIFY(server.isListening());
    const QString path = QStringLiteral("/assay.qella");
    if (kind == QLatin1String("good")) {
        server.respond(path, 200, assayFile.readAll());
    } else {
        server.stream(path, QByteArray(64 * 1024, 'x'), 0,
                      kind == QLatin1String("declared") ? QList<QByteArray>{"Content-Length: 1000000000"}
                                                        : QList<QByteArray>{});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to load")));
    }
    m_controller->setDownloadLimits(milliseconds(10 * Wait), 1024 * 1024);

    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(server.url(path), Id), result);
    QCOMPARE(int(result.code), code);
    // Nothing but the program's own folder for such files, empty.
    const QStringList left = leftBehind(scratch.path());
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
}

void TestRemoteApi::incompleteLoadIsAFailure()
{
    // The robot's assay with content the load leaves out: an image of no item.
    const QString incomplete = m_dir.filePath(QStringLiteral("incomplete.qella"));
    QTemporaryDir unpacked;
    QVERIFY(ZipHelper(unpacked.path()).inflate(m_assay));
    const QString stray = QStringLiteral("00000000-0000-0000-0000-000000000001/stray.png");
    QVERIFY(QDir(unpacked.path()).mkpath(QFileInfo(stray).path()));
    QFile image(unpacked.filePath(stray));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write("not loaded");
    image.close();
    QVERIFY(ZipHelper(unpacked.path()).deflate(incomplete));

    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);

    // Told, with what was left out; the window keeps the workspace for its user to see, but
    // nothing runs on it for the robot.
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(incomplete), Id), result);
    QCOMPARE(result.code, Result::IncompleteFileContents);
    QVERIFY2(result.message.startsWith(QStringLiteral("file loaded incompletely: ")) &&
                 result.message.contains(QStringLiteral("stray.png")),
             qPrintable(result.message));
    QCOMPARE(m_controller->currentFilename(), QStringLiteral("incomplete.qella"));
    QCOMPARE(m_api->workflowState(), RemoteApi::Idle);
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::InvalidWorkflowTransition);

    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
}
