// Workspace files opened from a web address: the file name the download is stored under,
// what the server answers, a server that never does and one whose body never ends.

#include "tst_workspacecontroller.h"

#include "localhttpserver.h"

#include "persistence/persistenceerrors.h"
#include "testtime.h"
#include "workspacecontroller_p.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Each row gives a Content-Disposition header (empty for none), the download's address and the
// name the file is expected to be stored under; every name that cannot be used falls back to
// "downloaded" with the suffix the given name carried, so an unusable ".qellp" name yields
// downloaded.qellp.
void TestWorkspaceController::downloadFileName_data()
{
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");

    QTest::newRow("quoted with blanks") << R"(attachment; filename="My Assay.qella")"
                                        << "http://h/x"
                                        << "My Assay.qella";
    // An unquoted filename followed by a further parameter is not taken as a.qella; the whole name
    // falls back.
    QTest::newRow("unquoted takes the semicolon") << "attachment; filename=a.qella; size=3"
                                                  << "http://h/x"
                                                  << "downloaded.qella";
    QTest::newRow("two quoted parameters") << R"(attachment; filename="a.qella"; name="b")"
                                           << "http://h/x"
                                           << "downloaded.qella";
    // Without a disposition, the address's last path segment is the name, here p.qellp; an address
    // ending in a slash has no segment and falls back.
    QTest::newRow("url segment") << QString() << "http://h/files/p.qellp"
                                 << "p.qellp";
    QTest::newRow("url ending in slash") << QString() << "http://h/files/"
                                         << "downloaded.qella";
    // Only the last component survives, so ../../etc/evil.qella becomes evil.qella and the file
    // stays in the download folder; backslashes count as separators too.
    QTest::newRow("path components dropped") << R"(attachment; filename="../../etc/evil.qella")"
                                             << "http://h/x"
                                             << "evil.qella";
    QTest::newRow("backslashes dropped") << R"(attachment; filename="..\..\evil.qellp")"
                                         << "http://h/x"
                                         << "evil.qellp";
    QTest::newRow("dot dot") << R"(attachment; filename="..")"
                             << "http://h/x"
                             << "downloaded.qella";
    // A control character anywhere in the quoted name rejects it, while the .qellp suffix still
    // picks the fallback's suffix.
    QTest::newRow("control character")
        << QStringLiteral("attachment; filename=\"a\x01b.qellp\"") << "http://h/x"
        << "downloaded.qellp";
}

void TestWorkspaceController::downloadFileName()
{
    QFETCH(QString, disposition);
    QFETCH(QString, url);
    QFETCH(QString, name);
    // The private static helper is called directly, with no network or controller involved.
    QCOMPARE(WorkspaceControllerPrivate::downloadFileName(disposition, QUrl(url)), name);
}

// The expected result is stored as an int because the data column holds the enum's numeric value.
void TestWorkspaceController::downloads_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArrayList>("headers");
    QTest::addColumn<bool>("validBody");
    QTest::addColumn<int>("result");

    // A server-supplied name with a parent path is stripped to x.qella and the load still
    // succeeds.
    QTest::newRow("named by the server")
        << 200 << QByteArrayList{R"(Content-Disposition: attachment; filename="../x.qella")"} << true
        << int(WorkspaceController::Ok);
    QTest::newRow("named by the url") << 200 << QByteArrayList{} << true << int(WorkspaceController::Ok);
    QTest::newRow("damaged body") << 200 << QByteArrayList{} << false << int(WorkspaceController::Invalid);
    QTest::newRow("not found") << 404 << QByteArrayList{} << true << int(WorkspaceController::NetworkError);
    // The first address serves garbage here, so Ok can only come from following the same-scheme
    // redirect to /target.qella, which serves the real assay; the ftp redirect has to be refused
    // and ends as NetworkError.
    QTest::newRow("redirect to an equally secure url")
        << 302 << QByteArrayList{"Location: /target.qella"} << false << int(WorkspaceController::Ok);
    QTest::newRow("redirect to a less secure scheme")
        << 302 << QByteArrayList{"Location: ftp://127.0.0.1/target.qella"} << false
        << int(WorkspaceController::NetworkError);
}

void TestWorkspaceController::downloads()
{
    QFETCH(int, status);
    QFETCH(QByteArrayList, headers);
    QFETCH(bool, validBody);
    QFETCH(int, result);

    // The bytes of a program-saved assay, served as a valid body.
    const QByteArray assay = savedAssay();
    QVERIFY(!assay.isEmpty());
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.respond(QStringLiteral("/files/assay.qella"), status, validBody ? assay : QByteArray("garbage"),
                   headers);
    // The redirect target, used only by the 302 rows.
    server.respond(QStringLiteral("/target.qella"), 200, assay);

    // Kept to prove that a failed download leaves the open workspace in place.
    const auto before = m_controller->workspace();
    // Failing rows log a "Failed to load" warning, which would otherwise fail the test.
    if (result != WorkspaceController::Ok) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to load")));
    }
    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    const auto promise = m_controller->load(server.url(QStringLiteral("/files/assay.qella")));
    // resultOf waits for the promise that load hands back.
    QCOMPARE(int(resultOf(promise)), result);
    if (result == WorkspaceController::Ok) {
        QVERIFY(m_controller->workspace() != before);
        QCOMPARE(messages.count(), 0);
        // The download's temporary file is gone: saving asks for a place.
        QCOMPARE(m_controller->currentFilename(), QString());
        // With no file name known, saving has to ask for a path, exactly once.
        QSignalSpy saveRequests(m_controller.get(), &WorkspaceController::requestSaveProjectPath);
        m_controller->triggerSave();
        QCOMPARE(saveRequests.count(), 1);
    } else {
        QCOMPARE(m_controller->workspace(), before);
        // A failure produces exactly one message for the user.
        QCOMPARE(messages.count(), 1);
    }
}

// The server has no answer registered for /never, so only the 200 ms timeout can end the load, as
// a NetworkError.
void TestWorkspaceController::downloadTimesOut()
{
    LocalHttpServer server;
    m_controller->setDownloadTimeout(std::chrono::milliseconds(200));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to load")));
    QCOMPARE(resultOf(m_controller->load(server.url(QStringLiteral("/never")))),
             WorkspaceController::NetworkError);
}

void TestWorkspaceController::downloadsAreBounded_data()
{
    // The body's chunk, sent again as soon as the last one went out (0) or every interval ms.
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<QByteArrayList>("headers");
    QTest::addColumn<QString>("reason");

    // Both byte-bound rows expect the same too-large text as a file that is too big to load.
    const QString tooLarge = qel::persistence::errorText(qel::persistence::ErrorTooLarge);
    // 64 KiB chunks sent without pause pass the 1 MiB bound after 16 chunks.
    QTest::newRow("endless body") << QByteArray(64 * 1024, 'x') << 0 << QByteArrayList{} << tooLarge;
    // The declared length, 1000000000 bytes, is far above the 1 MiB bound, though only 1 KiB
    // chunks follow.
    QTest::newRow("declared larger than the bound")
        << QByteArray(1024, 'x') << 0 << QByteArrayList{"Content-Length: 1000000000"} << tooLarge;
    // Never silent for long, never done.
    QTest::newRow("trickle") << QByteArray("x") << 20 << QByteArrayList{}
                             << "The download did not finish within 0.5 seconds.";
}

// A server that never ends its body is cut off at the largest file a load takes or at the
// download's whole-time bound, whichever comes first, with the reason; the open workspace stays.
void TestWorkspaceController::downloadsAreBounded()
{
    QFETCH(QByteArray, chunk);
    QFETCH(int, intervalMs);
    QFETCH(QByteArrayList, headers);
    QFETCH(QString, reason);

    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.stream(QStringLiteral("/endless.qella"), chunk, intervalMs, headers);
    // The time bound is far off for the byte bound's rows, which must end on their bytes.
    const bool timed = intervalMs > 0;
    // The byte-bound rows get ten wait bounds of time, so they must end on 1048576 bytes before
    // the clock runs out.
    m_controller->setDownloadLimits(std::chrono::milliseconds(timed ? 500 : 10 * qel::test::waitBound()),
                                    1024 * 1024);
    const auto before = m_controller->workspace();
    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to load")));
    // Shared with load, which fills it with the reason for the failure.
    const auto detail = QSharedPointer<QString>::create();
    QCOMPARE(resultOf(m_controller->load(server.url(QStringLiteral("/endless.qella")), detail)),
             WorkspaceController::NetworkError);
    QCOMPARE(*detail, reason);
    QCOMPARE(m_controller->workspace(), before);
    QCOMPARE(messages.count(), 1);
    // The message shown to the user ends with the same reason that load wrote into detail.
    QVERIFY2(messages.first().at(1).toString().endsWith(reason),
             qPrintable(messages.first().at(1).toString()));
}
