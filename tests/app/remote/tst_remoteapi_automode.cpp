// PrepareForReadout of a workspace whose automatic mode cannot start (a file saved with it
// on and no folder it can write to, as earlier versions wrote them): the robot hears the
// workspace's cause, never that the reader failed or that a readout was aborted.

#include "tst_remoteapi.h"

#include "persistence/persistencehandler.h"
#include "workflows/kelvor96workflow.h"

#include <QDir>

using Result = RemoteApi::WorkflowResult;
using namespace remoteapitest;

void TestRemoteApi::autoModeRefusalIsTold_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("formats");
    QTest::addColumn<QString>("problem");
    const int csv = SingleDeviceWorkflow::AE_Csv;
    QTest::newRow("export folder gone") << "gone" << csv << "auto-export-folder-unusable";
    QTest::newRow("no folder") << QString() << csv << "auto-export-folder-unusable";
    QTest::newRow("PDF alone") << "folder" << int(SingleDeviceWorkflow::AE_Pdf) << "auto-export-no-format";
}

void TestRemoteApi::autoModeRefusalIsTold()
{
    QFETCH(QString, folder);
    QFETCH(int, formats);
    QFETCH(QString, problem);
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QString file = m_dir.filePath(QStringLiteral("automatic.qella"));
    {
        PersistenceHandler loader(QUrl::fromLocalFile(m_assay));
        const auto workspace = loader.load();
        QVERIFY(workspace);
        const auto workflow = workspace->item<Kelvor96Workflow>();
        QVERIFY(workflow);
        workflow->setAutoMode(true);
        workflow->setAutoExportDirectory(folder.isEmpty() ? QUrl()
                                         : folder == QLatin1String("folder")
                                             ? QUrl::fromLocalFile(exports.path())
                                             : QUrl::fromLocalFile(exports.filePath(folder)));
        workflow->setAutoExportFlags(SingleDeviceWorkflow::AutoExportFlags(formats));
        QVERIFY(PersistenceHandler(QUrl::fromLocalFile(file)).save(workspace));
    }

    QCOMPARE(m_api->lock(Id, std::chrono::milliseconds(0)), RemoteApi::LockResult::Ok);
    Result result;
    AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(file), Id), result);
    QCOMPARE(result.code, Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice(), Wait);
    AWAIT(m_api->prepareForReadout(Id), result);
    QCOMPARE(result.code, Result::InvalidWorkspace);
    QVERIFY2(result.message.contains(qtTrId(problem.toLatin1().constData())), qPrintable(result.message));
    QVERIFY2(!result.message.contains(QStringLiteral("aborted")), qPrintable(result.message));
    QVERIFY(reader()->executions().isEmpty());
    QCOMPARE(m_api->workflowState(), RemoteApi::WorkspaceLoaded);
}
