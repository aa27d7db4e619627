/*
 * Writes a workspace file to a temporary path and gives that path to the application as its only
 * command line argument. It then checks that a WorkspaceController loads the file only after the
 * context's UI startup has finished, and only on a later turn of the event loop. Afterwards the
 * file is removed.
 */
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "ostrelcontext.h"
#include "persistence/persistencehandler.h"
#include "serialization/factories.h"
#include "testtime.h"
#include "workspacecontroller.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <unistd.h>

// The program is started with a file on its command line; with a user
// interface the controller waits until the interface is ready.
class TestCommandLineFile : public QObject
{
    Q_OBJECT

public:
    explicit TestCommandLineFile(const QString& path)
        : m_path(path)
    {
    }

private slots:
    void initTestCase();
    void loadsOnceTheInterfaceIsReady();
    void cleanupTestCase();

private:
    const QString m_path;
};

void TestCommandLineFile::initTestCase()
{
    // The context's parser must see exactly the path that main put into the application's
    // arguments.
    QCOMPARE(OstrelContext::instance()->cli()->positionalArguments(), QStringList{m_path});
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
    const auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("From the command line"));
    // The save must succeed, so the file exists for the controller to load.
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(m_path)).save(workspace));
}

void TestCommandLineFile::loadsOnceTheInterfaceIsReady()
{
    WorkspaceController controller;
    QVERIFY(!controller.workspace());
    OstrelContext::instance()->finishUiStartup();
    // Queued: the load runs on the next turn of the loop.
    QVERIFY(!controller.workspace());
    QTRY_VERIFY_WITH_TIMEOUT(controller.workspace(), qel::test::waitBound());
    QCOMPARE(controller.workspace()->name(), QStringLiteral("From the command line"));
    QCOMPARE(controller.currentFilename(), QFileInfo(m_path).fileName());
}

void TestCommandLineFile::cleanupTestCase()
{
    QFile::remove(m_path);
}

int main(int argc, char** argv)
{
    // The process id in the name keeps simultaneous runs from sharing a file.
    const QString path = QDir::temp().filePath(QStringLiteral("tst_commandlinefile-%1.qella").arg(getpid()));
    // The application's argv points into pathBytes, so pathBytes must live as long as the
    // application does.
    const QByteArray pathBytes = path.toLocal8Bit();
    char* appArgv[] = {argv[0], const_cast<char*>(pathBytes.constData()), nullptr};
    int appArgc = 2;
    QApplication application(appArgc, appArgv);
    TestCommandLineFile test(path);
    // QTest gets the real arguments, so the file path is never read as a test option.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandlinefile.moc"
