#include "testtime.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Starts the program as a user would, headless, with the simulated reader as
// the only driver plug-in beside it.
class TestHeadlessStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsBindsTheReaderAndShutsDownCleanly_data();
    void startsBindsTheReaderAndShutsDownCleanly();
    void theWindowStartLoadsTheInterfaceAndShutsDownCleanly_data();
    void theWindowStartLoadsTheInterfaceAndShutsDownCleanly();

private:
    QString m_program;
    QTemporaryDir m_dir;
};

void TestHeadlessStart::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("devicedrivers")));
    m_program = dir.filePath(QStringLiteral("Kelvor96App"));
    QVERIFY(QFile::copy(QStringLiteral(QEL_APP_PROGRAM), m_program));
    QVERIFY(QFile::copy(QStringLiteral(QEL_SIMULATOR_PLUGIN),
                        dir.filePath(QStringLiteral("devicedrivers/") +
                                     QFileInfo(QStringLiteral(QEL_SIMULATOR_PLUGIN)).fileName())));
}

void TestHeadlessStart::startsBindsTheReaderAndShutsDownCleanly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<bool>("platformChosen");

    QTest::newRow("no file") << QStringList{"--headless"} << QStringList{} << true;
    // As started from a shell on a machine without a display.
    QTest::newRow("no display and no platform chosen") << QStringList{"--headless"} << QStringList{} << false;
    QTest::newRow("file on the command line")
        << QStringList{"--headless", "missing.qella"}
        << QStringList{"Loading file from command line argument:", "Failed to load missing.qella"} << true;
    QTest::newRow("remote control asked for")
        << QStringList{"--headless", "--sila", "--sila-port", "50111"}
        << QStringList{"Running with self-signed certificate.", "Started SiLA2 server on 127.0.0.1:50111"}
        << true;
}

void TestHeadlessStart::startsBindsTheReaderAndShutsDownCleanly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expectedLines);
    QFETCH(bool, platformChosen);

    QProcess process;
    if (!platformChosen) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
    }
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    connect(&process, &QProcess::readyRead, this, [&] { output += process.readAll(); });
    process.start(m_program, arguments);
    QVERIFY(process.waitForStarted(qel::test::waitBound()));
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("Connected to device."), qel::test::waitBound());
    process.terminate();
    QVERIFY(process.waitForFinished(qel::test::waitBound()));
    output += process.readAll();

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(output.contains("qel.ostrel: ") && output.contains("Kelvor 96 App v2025.04.0 (ebf7201)"));
    for (const QString& line : qAsConst(expectedLines)) {
        QVERIFY2(output.contains(line.toUtf8()), qPrintable(line));
    }
    const int clean = output.indexOf("Shutting down cleanly.");
    QVERIFY(clean > 0);
    QVERIFY(output.indexOf("End of log.") > clean);

    QFile log(QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
              QStringLiteral("/Library/Logs/Zelvat/Kelvor 96 App.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(text.contains("  qel.ostrel: Connected to device.\r\n"));
    QVERIFY(text.endsWith("  qel.ostrel: End of log.\r\n"));
}

void TestHeadlessStart::theWindowStartLoadsTheInterfaceAndShutsDownCleanly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("themeEditor");

    QTest::newRow("main window") << QStringList{} << false;
    QTest::newRow("theme editor asked for") << QStringList{"--edit-theme"} << true;
}

void TestHeadlessStart::theWindowStartLoadsTheInterfaceAndShutsDownCleanly()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, themeEditor);

    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    connect(&process, &QProcess::readyRead, this, [&] { output += process.readAll(); });
    process.start(m_program, arguments);
    QVERIFY(process.waitForStarted(qel::test::waitBound()));
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("UI Load Time") && output.contains("Connected to device.") &&
                                 output.contains("Opened the theme editor.") == themeEditor,
                             qel::test::waitBound());
    process.terminate();
    QVERIFY(process.waitForFinished(qel::test::waitBound()));
    output += process.readAll();

    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!output.contains("Failed to load UI."));
    QCOMPARE(output.contains("Opened the theme editor."), themeEditor);
    QVERIFY(!output.contains("Failed to load the theme editor."));
    QVERIFY2(!output.contains("qrc:/"), output.constData());
    QVERIFY(output.indexOf("End of log.") > output.indexOf("Shutting down cleanly."));
}

QTEST_GUILESS_MAIN(TestHeadlessStart)
#include "tst_headlessstart.moc"
