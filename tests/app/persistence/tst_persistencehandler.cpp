#include "../report/pdftools.h"
#include "persistence/ostrelpersistor.h"
#include "persistence/persistencehandler.h"
#include "persistencetestsupport.h"

#include <QLoggingCategory>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace persistencetest;

Q_DECLARE_METATYPE(QtMsgType)

// The handler's choice of backend for a URL, the persistor base's file access, and the
// report backends fed with a workspace.
class TestPersistenceHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dispatch_data();
    void dispatch();
    void refusedUrlRefusesSaveToo();
    void readAndWriteWholeFiles();
    void pdfOfTheResultItems();
    void printWithoutPrinter();
    void unsettledResultsAreNotWritten_data();
    void unsettledResultsAreNotWritten();

private:
    QTemporaryDir m_dir;
};

void TestPersistenceHandler::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false"));
    QVERIFY(m_dir.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kelvor 96 App"));
    registerTypes();
}

void TestPersistenceHandler::dispatch_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("error"); // after a load, which every backend but the container refuses
    QTest::addColumn<QtMsgType>("logType");
    QTest::addColumn<QString>("log");

    const QString missing = QStringLiteral("/no/such/folder/");
    const QString notOpened = QStringLiteral("The file could not be opened.");
    const QString cannotRead = QStringLiteral("PrintableReportGenerator cannot read files, only write.");

    QTest::newRow("assay") << QUrl::fromLocalFile(missing + "a.qella") << notOpened << QtInfoMsg
                           << "Persistance handler created for file:///no/such/folder/a.qella";
    QTest::newRow("assay, upper case")
        << QUrl::fromLocalFile(missing + "A.QELLA") << notOpened << QtWarningMsg
        << "Failed to read workspace from file:///no/such/folder/A.QELLA";
    QTest::newRow("protocol, mixed case")
        << QUrl::fromLocalFile(missing + "p.QeLLp") << notOpened << QtWarningMsg
        << "Failed to read workspace from file:///no/such/folder/p.QeLLp";
    // What only writes refuses a load, and says why.
    QTest::newRow("pdf, mixed case") << QUrl::fromLocalFile(missing + "r.Pdf") << "Unsupported file type: pdf"
                                     << QtWarningMsg << cannotRead;
    QTest::newRow("print") << QUrl(QStringLiteral("print:")) << "Unsupported URL type: print" << QtWarningMsg
                           << cannotRead;
    QTest::newRow("print with a path") << QUrl(QStringLiteral("print:/some/where.pdf"))
                                       << "Unsupported URL type: print" << QtWarningMsg << cannotRead;
    QTest::newRow("csv, upper case") << QUrl::fromLocalFile(missing + "r.CSV") << "Unsupported file type: csv"
                                     << QtWarningMsg << "CsvExporter cannot read files, only write.";
    QTest::newRow("unknown suffix") << QUrl::fromLocalFile(missing + "r.Txt") << "Unsupported file type: txt"
                                    << QtCriticalMsg << "Unknown file format: TXT";
    QTest::newRow("no dot at all") << QUrl::fromLocalFile("/tmp/report")
                                   << "Unsupported file type: /tmp/report" << QtCriticalMsg
                                   << "Unknown file format: /TMP/REPORT";
    QTest::newRow("ends in a dot") << QUrl::fromLocalFile("/tmp/report.")
                                   << "Unsupported file type: " << QtCriticalMsg << "Unknown file format: ";
    QTest::newRow("dot only in a folder name")
        << QUrl::fromLocalFile("/tmp/a.b/report") << "Unsupported file type: b/report" << QtCriticalMsg
        << "Unknown file format: B/REPORT";
    QTest::newRow("web address") << QUrl(QStringLiteral("https://example.invalid/a.qella"))
                                 << "Unsupported URL type: https" << QtCriticalMsg
                                 << "Unknown persistence scheme: https";
    QTest::newRow("credentials stay out of the log")
        << QUrl(QStringLiteral("ftp://user:secret@example.invalid/a.qella?token=abc#part"))
        << "Unsupported URL type: ftp" << QtInfoMsg
        << "Persistance handler created for ftp://example.invalid/a.qella";
}

void TestPersistenceHandler::dispatch()
{
    QFETCH(QUrl, url);
    QFETCH(QString, error);
    QFETCH(QtMsgType, logType);
    QFETCH(QString, log);

    QTest::ignoreMessage(logType, qPrintable(log));
    PersistenceHandler handler(url);
    QVERIFY(!handler.load());
    QCOMPARE(handler.error(), error);
}

void TestPersistenceHandler::refusedUrlRefusesSaveToo()
{
    PersistenceHandler handler(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("workspace.xlsx"))));
    QCOMPARE(handler.error(), QStringLiteral("Unsupported file type: xlsx"));
    QTest::ignoreMessage(QtCriticalMsg, "PersistenceHandler::save called without a valid backend.");
    QVERIFY(!handler.save(sampleWorkspace()));
    QCOMPARE(handler.error(), QStringLiteral("Unsupported file type: xlsx"));
    QVERIFY(QDir(m_dir.path()).isEmpty());
}

void TestPersistenceHandler::readAndWriteWholeFiles()
{
    PersistenceHandler handler(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("x.qella"))));
    OstrelPersistor persistor(handler);
    QCOMPARE(persistor.handler(), &handler);
    QVERIFY(persistor.error().isEmpty());

    QVERIFY(!persistor.readFile(m_dir.filePath(QStringLiteral("missing.json"))));
    QCOMPARE(persistor.error(), QStringLiteral("The file could not be opened."));
    QVERIFY(!persistor.writeFile("data", m_dir.filePath(QStringLiteral("missing/file.json"))));
    QCOMPARE(persistor.error(),
             QStringLiteral("The folder %1 does not exist.").arg(m_dir.filePath(QStringLiteral("missing"))));
    QVERIFY(persistor.writeFailed());

    // Writing replaces the whole content, a shorter one included.
    const QString file = m_dir.filePath(QStringLiteral("file.json"));
    QVERIFY(persistor.writeFile(QByteArray(1000, 'a'), file));
    QVERIFY(persistor.writeFile("short", file));
    QCOMPARE(persistor.readFile(file).value_or(QByteArray()), QByteArray("short"));
    QVERIFY(persistor.writeFile(QByteArray(), file));
    const auto empty = persistor.readFile(file);
    QVERIFY(empty.has_value());
    QVERIFY(empty->isEmpty());
}

void TestPersistenceHandler::pdfOfTheResultItems()
{
    auto workspace = sampleWorkspace(); // two items shown in the results
    addNote(workspace, QStringLiteral("Setup only"), false);
    addNote(workspace, QStringLiteral("Validation notes"));
    const QString file = m_dir.filePath(QStringLiteral("results.PDF"));

    PersistenceHandler handler(QUrl::fromLocalFile(file));
    QVERIFY(handler.save(workspace));
    QVERIFY(handler.error().isEmpty());
    QCOMPARE(pdftools::pageCount(file), 1);
    const QStringList lines = pdftools::pageTexts(file).value(0).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(1), (QStringList{"Protocol notes", "Result notes", "Validation notes", "1 / 1"}));

    PersistenceHandler intoMissingFolder(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("no/r.pdf"))));
    QVERIFY(!intoMissingFolder.save(workspace));
    QCOMPARE(intoMissingFolder.error(),
             QStringLiteral("The folder %1 does not exist.").arg(m_dir.filePath(QStringLiteral("no"))));
}

void TestPersistenceHandler::printWithoutPrinter()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        QSKIP("This system lists printers; the print dialog would wait for a user.");
    }
    PersistenceHandler handler(QUrl(QStringLiteral("print:")));
    QVERIFY(!handler.save(sampleWorkspace()));
    QCOMPARE(handler.error(), QStringLiteral("No printer found. Please connect a printer."));
}

void TestPersistenceHandler::unsettledResultsAreNotWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("assay") << "unsettled.qella";
    QTest::newRow("csv") << "unsettled.csv";
    QTest::newRow("pdf") << "unsettled.pdf";
}

// Every way out settles the workspace first; results that cannot be completed are never
// written half-judged.
void TestPersistenceHandler::unsettledResultsAreNotWritten()
{
    QFETCH(QString, name);
    const auto workspace = sampleWorkspace();
    const auto settled = addNote(workspace, QStringLiteral("Settled"));
    const QString file = m_dir.filePath(QStringLiteral("settled-") + name);
    PersistenceHandler writing(QUrl::fromLocalFile(file));
    QVERIFY2(writing.save(workspace), qPrintable(writing.error()));
    QVERIFY(settled->settleCalls > 0);

    settled->settles = false;
    const QString refused = m_dir.filePath(name);
    PersistenceHandler handler(QUrl::fromLocalFile(refused));
    QVERIFY(!handler.save(workspace));
    QCOMPARE(handler.error(),
             QStringLiteral("The results could not be completed, so nothing was written. Please try again."));
    QVERIFY(!QFile::exists(refused));
}

QTEST_MAIN(TestPersistenceHandler)
#include "tst_persistencehandler.moc"
