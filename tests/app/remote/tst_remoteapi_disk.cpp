// Commands of a robot with the temporary location or the target folder full: a good file
// that cannot be unpacked or downloaded is never called invalid, and a load or an export
// that fails says that the disk is full, and where.

#include "tst_remoteapi.h"

#include "smalldisk.h"

#include "../workspace/localhttpserver.h"

#include <QFile>
#include <QFileInfo>

using Result = RemoteApi::WorkflowResult;
using namespace remoteapitest;
using qel::test::SmallDisk;

void TestRemoteApi::fullDiskIsTold_data()
{
    // The command: load (file://), download (http://), export or results (GetResults, which
    // writes below the temporary location).
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");

    QTest::newRow("LoadWorkspace of a file, temporary location full") << "load" << int(Result::WriteFailed);
    QTest::newRow("LoadWorkspace over http, temporary location full")
        << "download" << int(Result::WriteFailed);
    QTest::newRow("ExportResults, target folder full") << "export" << int(Result::ExportError);
    QTest::newRow("GetResults, temporary location full") << "results" << int(Result::ExportError);
}

void TestRemoteApi::fullDiskIsTold()
{
    QFETCH(QString, command);
    QFETCH(int, code);
    if (!SmallDisk::available()) {
        QSKIP(SmallDisk::Unavailable);
    }
    const bool exporting = command == QLatin1String("export") || command == QLatin1String("results");
    Result result;
    if (exporting) {
        prepare();
        if (QTest::currentTestFailed()) {
            return;
        }
        AWAIT(m_api->performReadout(Id), result);
        QCOMPARE(result.code, Result::Ok);
    } else {
        QCOMPARE(m_api->lock(Id, std::chrono::milliseconds(0)), RemoteApi::LockResult::Ok);
    }
    QFile assay(m_assay);
    QVERIFY(assay.open(QIODevice::ReadOnly));
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.respond(QStringLiteral("/column.qella"), 200, assay.readAll());

    QTemporaryDir root;
    QVERIFY(root.isValid());
    SmallDisk disk(root.filePath(QStringLiteral("disk")));
    QVERIFY(disk.isMounted());
    qel::test::TemporaryLocation temporary(disk.folder());
    const QString target = disk.folder() + QStringLiteral("/results");
    const auto run = [&] {
        if (command == QLatin1String("load")) {
            return m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id);
        }
        if (command == QLatin1String("download")) {
            return m_api->loadWorkspace(server.url(QStringLiteral("/column.qella")), Id);
        }
        if (command == QLatin1String("export")) {
            return m_api->exportResults(target, RemoteApi::CsvEn, Id);
        }
        return m_api->getResults(target, RemoteApi::CsvEn, Id);
    };

    QVERIFY(disk.fill());
    AWAIT(run(), result);
    QCOMPARE(int(result.code), code);
    QVERIFY2(result.message.contains(qel::test::fullDiskText(disk.folder())), qPrintable(result.message));
    QCOMPARE(qel::test::filesBelow(disk.folder()), QStringList{QStringLiteral(".filler")});
    QCOMPARE(m_api->workflowState(), exporting ? RemoteApi::ReadyForExport : RemoteApi::Idle);

    // With space again, the same command succeeds: the file and the results were good.
    disk.free();
    AWAIT(run(), result);
    QCOMPARE(result.code, Result::Ok);
    if (exporting) {
        QVERIFY(QFileInfo(target + QStringLiteral(".csv")).size() > 0);
    }
}
