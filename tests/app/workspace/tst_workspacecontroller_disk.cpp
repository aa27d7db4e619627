// Opening, downloading, saving and exporting (the workspace, the log, the reader's diagnostics)
// with the temporary location or the target folder full: each fails with the full disk named,
// never as a damaged file, leaves nothing half-written behind, and succeeds once there is
// space again.

#include "tst_workspacecontroller.h"

#include "localhttpserver.h"
#include "smalldisk.h"

#include "logging.h"

#include "persistence/fileoutput.h"
#include "persistence/persistenceerrors.h"
#include "persistence/persistencehandler.h"
#include "simulator/simulatorcontrol.h"
#include "testtime.h"
#include "workspace/workspace.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using qel::test::SmallDisk;

namespace {
// Saves the controller's workspace to target (a ".qella" file) or exports it there, as the
// window does; the messages that came of it.
QStringList savedOrExported(WorkspaceController& controller, const QString& target)
{
    QSignalSpy messages(&controller, &WorkspaceController::messageProduced);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to (write|export)")));
    if (target.endsWith(QLatin1String(".qella"))) {
        controller.tryToSave(QUrl::fromLocalFile(target));
    } else {
        controller.triggerExport(QUrl::fromLocalFile(target));
    }
    QStringList texts;
    for (const QList<QVariant>& message : qAsConst(messages)) {
        texts << message.at(1).toString();
    }
    return texts;
}
} // namespace

void TestWorkspaceController::fullDiskIsNamed_data()
{
    // open, download, save, csv, pdf, zip (the log) or txt (the reader's diagnostics).
    QTest::addColumn<QString>("action");
    // The temporary location is full; otherwise the folder written to.
    QTest::addColumn<bool>("temporaryFull");

    QTest::newRow("open, temporary location full") << "open" << true;
    QTest::newRow("download, temporary location full") << "download" << true;
    QTest::newRow("save, temporary location full") << "save" << true;
    QTest::newRow("save, target folder full") << "save" << false;
    QTest::newRow("CSV export, target folder full") << "csv" << false;
    QTest::newRow("PDF export, target folder full") << "pdf" << false;
    QTest::newRow("log export, target folder full") << "zip" << false;
    QTest::newRow("log export, temporary location full") << "zip" << true;
    QTest::newRow("diagnostics report, target folder full") << "txt" << false;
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
    if (action == QLatin1String("txt")) {
        QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), qel::test::waitBound());
    }
    const QString good = m_dir->filePath(QStringLiteral("good.qella"));
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(good)).save(workspace));
    QFile goodFile(good);
    QVERIFY(goodFile.open(QIODevice::ReadOnly));
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.respond(QStringLiteral("/good.qella"), 200, goodFile.readAll());

    // Room for the log's copy and its archive once the space is given back.
    const qint64 size = action == QLatin1String("zip")
                            ? qMax(SmallDisk::DefaultSize, 2 * QFileInfo(logFilePath()).size() + 1024 * 1024)
                            : SmallDisk::DefaultSize;
    SmallDisk disk(m_dir->filePath(QStringLiteral("disk")), size);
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
        } else if (action == QLatin1String("zip")) {
            m_controller->exportLogFile(QUrl::fromLocalFile(target));
        } else if (action == QLatin1String("txt")) {
            // The report is written when the reader answers and has it back.
            const auto device = m_controller->workspace()->currentDevice();
            auto outcome = qel::devices::simulator::Outcome::success();
            outcome.descriptor = QByteArray("REPORT BODY");
            qel::devices::simulator::control(device.data())
                ->enqueueOutcome(qel::devices::Device::DF_Diagnostics, outcome);
            m_controller->runDiagnostics(QUrl::fromLocalFile(target));
            // It ends with the report put in place or with a message saying why not.
            if (!QTest::qWaitFor([&] { return messages.count() > before || QFile::exists(target); },
                                 qel::test::waitBound())) {
                return false;
            }
        } else {
            m_controller->triggerExport(QUrl::fromLocalFile(target));
        }
        return messages.count() == before;
    };

    QVERIFY(disk.fill());
    if (action != QLatin1String("txt")) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Failed to (load|write|export)")));
    }
    QVERIFY(!run());
    QCOMPARE(messages.count(), 1);
    const QString message = messages.at(0).at(1).toString();
    // The folder the user can free (the temporary location, not the program's own folders
    // in it), named by its path.
    QVERIFY2(message.contains(qel::test::fullDiskText(disk.folder()) + QLatin1Char('.')),
             qPrintable(message));
    QVERIFY2(!message.contains(QLatin1String("file:")), qPrintable(message));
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

void TestWorkspaceController::writeProtectedFileIsNamed_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("save") << "qella";
    QTest::newRow("CSV export") << "csv";
}

// A file copied from a locked share keeps its protection in a folder the user may write in:
// the file is at fault, and named, not the folder.
void TestWorkspaceController::writeProtectedFileIsNamed()
{
    QFETCH(QString, suffix);
    if (!SmallDisk::available()) {
        QSKIP(SmallDisk::Unavailable);
    }
    QVERIFY(measuredAssay(QStringLiteral("quantitative")));
    const QString target = m_dir->filePath(QStringLiteral("copied from the share.") + suffix);
    const QByteArray old("the share's copy");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    const qel::test::ReadOnlyFile readOnly(target);
    QVERIFY(readOnly.isReadOnly());

    const QStringList messages = savedOrExported(*m_controller, target);
    QCOMPARE(messages.size(), 1);
    const QString message = messages.first();
    const QString shown = QDir::toNativeSeparators(target);
    QVERIFY2(message.contains(QStringLiteral("The file %1 is write-protected.").arg(shown)),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("The file '%1' could not be saved.").arg(shown)),
             qPrintable(message));
    QVERIFY2(!message.contains(QLatin1String("permission")) && !message.contains(QLatin1String("file:")),
             qPrintable(message));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QVERIFY(m_controller->currentFilename() != target);
}

void TestWorkspaceController::unsyncedFolderLeavesTheSaveUnsaved_data()
{
    writeProtectedFileIsNamed_data();
}

// The disk fails the folder's sync once the new file is in place: the words say that the file
// holds the new content but may not survive a power cut, and the work is not taken for saved.
void TestWorkspaceController::unsyncedFolderLeavesTheSaveUnsaved()
{
    QFETCH(QString, suffix);
    const auto workspace = measuredAssay(QStringLiteral("quantitative"));
    QVERIFY(workspace);
    QVERIFY(workspace->isDirty());
    const QString target = m_dir->filePath(QStringLiteral("unsynced.") + suffix);
    using qel::persistence::FileOutput;
    FileOutput::systemCalls().sync = [](int fd) {
        struct stat status = {};
        if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
            errno = EIO;
            return -1;
        }
        return ::fdatasync(fd);
    };
    const auto restore = qScopeGuard([] { FileOutput::systemCalls() = FileOutput::defaultSystemCalls(); });

    const QStringList messages = savedOrExported(*m_controller, target);
    QCOMPARE(messages.size(), 1);
    const QString message = messages.first();
    QVERIFY2(message.contains(
                 qel::persistence::folderNotSyncedText(target, QString::fromLocal8Bit(std::strerror(EIO)))),
             qPrintable(message));
    QVERIFY(QFileInfo(target).size() > 0);
    QVERIFY(workspace->isDirty());
    QVERIFY(m_controller->currentFilename() != QFileInfo(target).fileName());
}
