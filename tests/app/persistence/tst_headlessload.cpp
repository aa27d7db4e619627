/*
 * Starts the built program as a separate process with --headless and a file name, and waits for
 * its merged output to show the expected message. initTestCase writes three files into one
 * temporary folder. The first is a workspace with a plate validation image and a plate, saved
 * through PersistenceHandler. The second is a byte copy of it under a protocol name in capitals,
 * and the third holds bytes that are no archive. Each row runs the program in that folder with a
 * relative name, then terminates it and requires a normal exit with code 0.
 */
#include "data/plate.h"
#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "persistence/persistencehandler.h"
#include "programfolder.h"
#include "serialization/factories.h"
#include "testtime.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program, started headless with an assay file, loads it through the persistence handler.
class TestHeadlessLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadsTheFileNamedOnTheCommandLine_data();
    void loadsTheFileNamedOnTheCommandLine();

private:
    // Lives for the whole test case, so every row finds the files written once in initTestCase.
    QTemporaryDir m_dir;
};

void TestHeadlessLoad::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The types are registered before saving so the workspace and its items can be serialized.
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
    const auto workspace = new_shared<Workspace>();
    workspace->setName(QStringLiteral("Loaded headless"));
    const auto validation = appendWorkspaceItem<PlateValidation>(workspace);
    QVERIFY(validation);
    // A small image, so the saved file carries an image entry alongside the workspace.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    validation->registerImage(QStringLiteral("plot"), image);
    workspace->addPlate(new_shared<Plate>());
    QVERIFY(PersistenceHandler(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("assay.qella"))))
                .save(workspace));
    // Same bytes under a different name, so only the suffix and its case differ from the assay
    // row.
    QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("assay.qella")),
                        m_dir.filePath(QStringLiteral("P.QELLP"))));
    QFile damaged(m_dir.filePath(QStringLiteral("damaged.qella")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    QVERIFY(damaged.write("no archive") > 0);
}

void TestHeadlessLoad::loadsTheFileNamedOnTheCommandLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("assay") << "assay.qella" << QByteArray("Successfully read workspace from");
    QTest::newRow("protocol, upper-case suffix")
        << "P.QELLP" << QByteArray("Successfully read workspace from");
    QTest::newRow("damaged") << "damaged.qella" << QByteArray("The file could not be opened.");
}

void TestHeadlessLoad::loadsTheFileNamedOnTheCommandLine()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);

    QProcess process;
    // The file argument is relative and resolves against this folder.
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    // Output is collected as it arrives, because the check below polls it.
    connect(&process, &QProcess::readyRead, this, [&] { output += process.readAll(); });
    process.start(qel::test::besideProgram(QStringLiteral(QEL_APP_PROGRAM)),
                  {QStringLiteral("--headless"), file});
    QVERIFY(process.waitForStarted(qel::test::waitBound()));
    // Polls until the message appears or the wait bound runs out.
    QTRY_VERIFY_WITH_TIMEOUT(output.contains(expected), qel::test::waitBound());
    process.terminate();
    // NormalExit is required afterwards, so a program killed by the terminate signal fails the
    // row.
    QVERIFY(process.waitForFinished(qel::test::waitBound()));
    output += process.readAll();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(TestHeadlessLoad)
#include "tst_headlessload.moc"
