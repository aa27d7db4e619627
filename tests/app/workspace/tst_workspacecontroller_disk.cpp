// Opening, downloading, saving and exporting with the temporary location or the target
// folder full: each fails with the full disk named, never as a damaged file, leaves nothing
// half-written behind, and succeeds once there is space again.

#include "tst_workspacecontroller.h"

#include "localhttpserver.h"
#include "smalldisk.h"

#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"
#include "workspace/workspace.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using qel::test::SmallDisk;

void TestWorkspaceController::fullDiskIsNamed_data()
{
    // open, download, save, csv or pdf.
    QTest::addColumn<QString>("action");
    // The temporary location is full; otherwise the folder written to.
    QTest::addColumn<bool>("temporaryFull");

    QTest::newRow("open, temporary location full") << "open" << true;
    QTest::newRow("download, temporary location full") << "download" << true;
    QTest::newRow("save, temporary location full") << "save" << true;
    QTest::newRow("save, target folder full") << "save" << false;
    QTest::newRow("CSV export, target folder full") << "csv" << false;
    QTest::newRow("PDF export, target folder full") << "pdf" << false;
}

void TestWorkspaceController::fullDiskIsNamed()
{
    QFETCH(QString, action);
    QFETCH(bool, temporaryFull);
    if (!SmallDisk::available()) {
        QSKIP(SmallDisk::Unavailable);
    }
    const auto workspace = measuredAssay(QStringLiteral("quantitative"));
    QVERIFY(workspace);
    const QString good = m_dir->filePath(QStringLiteral("good.qella"));
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(good)).save(workspace));
    QFile goodFile(good);
    QVERIFY(goodFile.open(QIODevice::ReadOnly));
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.respond(QStringLiteral("/good.qella"), 200, goodFile.readAll());

    SmallDisk disk(m_dir->filePath(QStringLiteral("disk")));
    QVERIFY(disk.isMounted());
    const std::unique_ptr<qel::test::TemporaryLocation> temporary =
        temporaryFull ? std::make_unique<qel::test::TemporaryLocation>(disk.folder()) : nullptr;
    const QString target = (temporaryFull ? m_dir->path() : disk.folder()) + QStringLiteral("/out.") +
                           (action == QLatin1String("save") ? QStringLiteral("qella") : action);
    QSignalSpy messages(m_controller.get(), &WorkspaceController::messageProduced);
    // Each action as the window runs it; true when it succeeded.
    const auto run = [&]() -> bool {
        const int before = messages.count();
        if (action == QLatin1String("open")) {
            return resultOf(m_controller->load(QUrl::fromLocalFile(good))) == WorkspaceController::Ok;
        }
        if (action == QLatin1String("download")) {
            return resultOf(m_controller->load(server.url(QStringLiteral("/good.qella")))) ==
                   WorkspaceController::Ok;
        }
        if (action == QLatin1String("save")) {
            m_controller->tryToSave(QUrl::fromLocalFile(target));
        } else {
            m_controller->triggerExport(QUrl::fromLocalFile(target));
        }
        return messages.count() == before;
    };

    QVERIFY(disk.fill());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to (load|write)")));
    QVERIFY(!run());
    QCOMPARE(messages.count(), 1);
    const QString message = messages.at(0).at(1).toString();
    QVERIFY2(message.contains(qel::test::fullDiskText(disk.folder())), qPrintable(message));
    QVERIFY2(!message.contains(qel::persistence::errorText(qel::persistence::ErrorMalformedDocument)),
             qPrintable(message));
    // Nothing half-written stays behind, nothing is taken for the user's file.
    QCOMPARE(qel::test::filesBelow(disk.folder()), QStringList{QStringLiteral(".filler")});
    QVERIFY(!QFile::exists(target));
    QVERIFY(m_controller->currentFilename() != target);

    // The same action succeeds once there is space.
    disk.free();
    QVERIFY(run());
    QCOMPARE(messages.count(), 1);
    if (action == QLatin1String("open") || action == QLatin1String("download")) {
        QCOMPARE(m_controller->workspace()->uuid(), workspace->uuid());
    } else {
        QVERIFY(QFileInfo(target).size() > 0);
    }
}
