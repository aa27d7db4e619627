/*
 * Tests the program's logging: where the log file lives, that console-only logging leaves the disk
 * untouched, the exact text of one formatted line, how an oversized file is cut down to its tail,
 * and that messages from many threads reach the file as whole lines after a start-of-log header.
 * Qt Test runs the slots in their declared order, and the tests rely on that order. initTestCase
 * sets the application name that the log path is built from and checks that no log exists yet.
 * Each file test switches back to LT_Console at its end, so later messages stay out of the file
 * that it reads.
 */
#include "logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void consoleOnlyNeverTouchesTheFile();
    void formatLine_data();
    void formatLine();
    void rotation_data();
    void rotation();
    void fileHasHeaderAndWholeLinesFromManyThreads();
    void fileIsCutWhileTheProgramRuns();

private:
    QByteArray readLog() const;
};

void TestLogging::initTestCase()
{
    // The test runner gives every test a fresh home folder; the log must land inside it.
    QCoreApplication::setApplicationName(QStringLiteral("Logging Test"));
    QVERIFY(logFilePath().startsWith(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)));
    QVERIFY(logFilePath().endsWith(QStringLiteral("/Library/Logs/Zelvat/Logging Test.log")));
    // Later tests read the file from its first byte, so it must not exist before them.
    QVERIFY(!QFile::exists(logFilePath()));
}

void TestLogging::consoleOnlyNeverTouchesTheFile()
{
    setLoggingTargets(LT_Console);
    qCInfo(LogCApp) << "console only";
    qCWarning(LogCApi) << "console only";
    QVERIFY(!QFile::exists(logFilePath()));
    // Console-only logging creates neither the file nor the folder that holds it.
    QVERIFY(!QDir(QFileInfo(logFilePath()).absolutePath()).exists());
}

void TestLogging::formatLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("expected");

    // Each line is the time, the type tag padded to eight characters inside brackets, two spaces,
    // the category, a colon and the message, ended by CRLF.
    QTest::newRow("info") << int(QtInfoMsg) << QByteArray("qel.ostrel") << QStringLiteral("End of log.")
                          << QByteArray("23:59:58 [ info     ]  qel.ostrel: End of log.\r\n");
    QTest::newRow("debug") << int(QtDebugMsg) << QByteArray("qel.devices") << QStringLiteral("x")
                           << QByteArray("23:59:58 [ debug    ]  qel.devices: x\r\n");
    QTest::newRow("warning") << int(QtWarningMsg) << QByteArray("qel.ostrel.api") << QStringLiteral("w")
                             << QByteArray("23:59:58 [ warning  ]  qel.ostrel.api: w\r\n");
    QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray("c") << QStringLiteral("m")
                              << QByteArray("23:59:58 [ critical ]  c: m\r\n");
    QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray("c") << QStringLiteral("m")
                           << QByteArray("23:59:58 [ fatal    ]  c: m\r\n");
    // 42 is no QtMsgType value, so the tag is left out and a single space follows the time.
    QTest::newRow("unknown type has no tag")
        << 42 << QByteArray("c") << QStringLiteral("m") << QByteArray("23:59:58 c: m\r\n");
    QTest::newRow("no category") << int(QtInfoMsg) << QByteArray() << QStringLiteral("m")
                                 << QByteArray("23:59:58 [ info     ]  : m\r\n");
    QTest::newRow("utf-8 text") << int(QtInfoMsg) << QByteArray("c") << QStringLiteral("µg/ml – ok")
                                << QByteArray("23:59:58 [ info     ]  c: ") +
                                       QStringLiteral("µg/ml – ok").toUtf8() + "\r\n";
    // A message 100 characters over the limit keeps MaximumMessageLength of them, followed by a
    // note that counts the 100 dropped characters.
    QTest::newRow("overlong message is cut")
        << int(QtInfoMsg) << QByteArray("c") << QString(logging::MaximumMessageLength + 100, QLatin1Char('x'))
        << QByteArray("23:59:58 [ info     ]  c: ") + QByteArray(logging::MaximumMessageLength, 'x') +
               "... (100 more characters)\r\n";
}

void TestLogging::formatLine()
{
    QFETCH(int, type);
    QFETCH(QByteArray, category);
    QFETCH(QString, message);
    QFETCH(QByteArray, expected);
    // A null QByteArray becomes a null pointer, so the "no category" row tests the null path
    // rather than an empty string.
    const char* name = category.isNull() ? nullptr : category.constData();
    QCOMPARE(logging::formatLine(QStringLiteral("23:59:58"), QtMsgType(type), name, message), expected);
}

void TestLogging::rotation_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("expectedSize");

    QTest::newRow("small file stays") << qint64(1000) << qint64(1000);
    QTest::newRow("exactly 50 MiB stays") << logging::MaximumFileSize << logging::MaximumFileSize;
    QTest::newRow("one byte more is cut") << logging::MaximumFileSize + 1 << logging::RetainedFileSize;
}

void TestLogging::rotation()
{
    QFETCH(qint64, size);
    QFETCH(qint64, expectedSize);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("app.log"));
    // Lines of a recognisable pattern, so that the kept part can be checked to
    // be the tail, starting with a whole line.
    const QByteArray line("abcdefghijklmnopqrstuvwxyz\r\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray block;
        // The block is built from whole 28-byte lines until it reaches 1 MiB: 37450 lines, which
        // is 1048600 bytes.
        while (block.size() < (1 << 20)) {
            block += line;
        }
        // The file ends with a whole line: it is written from its end backwards.
        const qint64 head = size % block.size();
        QCOMPARE(file.write(block.constData() + block.size() - head, head), head);
        for (qint64 written = head; written < size; written += block.size()) {
            QCOMPARE(file.write(block), qint64(block.size()));
        }
    }

    logging::rotateIfNeeded(path);

    QFile result(path);
    // No file with the ".new" suffix may remain next to the log after rotating.
    QVERIFY(!QFile::exists(path + QStringLiteral(".new")));
    if (expectedSize == size) {
        QCOMPARE(result.size(), size);
        return;
    }
    // The line cut through is dropped with the rest of the head.
    QVERIFY2(result.size() <= expectedSize && result.size() > expectedSize - line.size(),
             qPrintable(QString::number(result.size())));
    QVERIFY(result.open(QIODevice::ReadOnly));
    const QByteArray kept = result.readAll();
    QCOMPARE(kept.size() % line.size(), 0);
    QVERIFY(kept.startsWith(line));
    QVERIFY(kept.endsWith(line));
}

void TestLogging::fileHasHeaderAndWholeLinesFromManyThreads()
{
    setLoggingTargets(LT_File);

    constexpr int Threads = 8;
    constexpr int MessagesPerThread = 200;
    QList<int> ids;
    for (int i = 0; i < Threads; ++i) {
        ids << i;
    }
    // Eight threads each log 200 messages at the same time, all in one category.
    QtConcurrent::blockingMap(ids, [](int id) {
        for (int n = 0; n < MessagesPerThread; ++n) {
            qCInfo(LogCApi, "thread %d message %d", id, n);
        }
    });
    qCWarning(LogCSila) << "last";
    // The file target is switched off before the last message, so that message must not appear in
    // the file.
    setLoggingTargets(LT_Console);
    qCInfo(LogCApp) << "after the end";

    const QByteArray log = readLog();
    QVERIFY2(log.startsWith("\r\n\r\n========= Start of log =========\r\n"), log.left(80).constData());
    // Splitting on '\n' leaves '\r' at the end of each line, and the file's final CRLF leaves an
    // empty last element.
    QList<QByteArray> lines = log.split('\n');
    QVERIFY(lines.size() > 7);
    QVERIFY(lines.at(4).startsWith("System: "));
    QVERIFY(lines.at(5).startsWith("Qt: "));

    static const QRegularExpression messageLine(QStringLiteral(
        "^\\d\\d:\\d\\d:\\d\\d \\[ info     \\]  qel\\.ostrel\\.api: thread (\\d) message (\\d+)\r$"));
    QVector<int> next(Threads, 0);
    int messages = 0;
    // Message lines start after the header lines; the loop stops before the closing warning line
    // and the empty last element.
    for (int i = 6; i < lines.size() - 2; ++i) {
        const QRegularExpressionMatch match = messageLine.match(QString::fromUtf8(lines.at(i)));
        QVERIFY2(match.hasMatch(), lines.at(i).constData());
        const int thread = match.captured(1).toInt();
        // Each thread's lines arrive whole and in its own order.
        QCOMPARE(match.captured(2).toInt(), next[thread]++);
        ++messages;
    }
    QCOMPARE(messages, Threads * MessagesPerThread);
    // The LogCSila category is written as qel.ostrel.api.sila.
    QVERIFY(lines.at(lines.size() - 2).endsWith(" [ warning  ]  qel.ostrel.api.sila: last\r"));
    QVERIFY(lines.last().isEmpty());
    QVERIFY(!log.contains("after the end"));
}

void TestLogging::fileIsCutWhileTheProgramRuns()
{
    // Small limits stand in for 50 and 45 MiB.
    constexpr qint64 Maximum = 64 * 1024;
    constexpr qint64 Retained = 32 * 1024;
    // The scope guard restores the default limits even when a QVERIFY returns early from this
    // test.
    logging::setFileSizeLimits(Maximum, Retained);
    auto restore =
        qScopeGuard([] { logging::setFileSizeLimits(logging::MaximumFileSize, logging::RetainedFileSize); });
    const QString version = QCoreApplication::applicationVersion();
    auto restoreVersion = qScopeGuard([&version] { QCoreApplication::setApplicationVersion(version); });
    // A known version string lets the header's program line be found after the cut.
    QCoreApplication::setApplicationVersion(QStringLiteral("v2025.04.1 (ebf7201)"));
    setLoggingTargets(LT_File);
    const QString filler(100, QLatin1Char('f'));
    // 5000 lines of more than 100 bytes each come to several hundred KiB, far past the 64 KiB
    // limit, so the file is cut many times.
    for (int n = 0; n < 5000; ++n) {
        qCWarning(LogCApp, "flood %d %s", n, qPrintable(filler));
        // Never past the limit by more than the line that crossed it.
        QVERIFY(QFileInfo(logFilePath()).size() <= Maximum + 200);
    }
    setLoggingTargets(LT_Console);

    const QByteArray log = readLog();
    QVERIFY(log.contains("The log file reached its size limit and was cut."));
    QVERIFY(log.contains("flood 4999 "));
    // The earliest lines were dropped with the head of the file.
    QVERIFY(!log.contains("flood 0 "));
    // The cut falls between lines, and the start-of-log header (version,
    // platform) stands again before the note of the cut.
    static const QRegularExpression wholeLine(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\[ warning  \\]  qel\\.ostrel: flood \\d+ f+\r\n"));
    // After the cut, the file starts with a whole message line, not with part of one.
    QVERIFY2(wholeLine.match(QString::fromUtf8(log.left(300))).hasMatch(), log.left(300).constData());
    const int note = log.lastIndexOf("The log file reached its size limit and was cut.");
    // The search runs backwards from the last note of a cut to the header that was written just
    // before it.
    const int header = log.lastIndexOf("========= Start of log =========", note);
    QVERIFY(header >= 0);
    QVERIFY(log.indexOf("System: ", header) < note);
    QVERIFY(log.indexOf("Qt: ", header) < note);
    // The program's version too: the line that named it at the start is gone.
    const QByteArray program = (QCoreApplication::applicationName() + " v2025.04.1 (ebf7201)\r\n").toUtf8();
    const int named = log.indexOf(program, header);
    // The program line has to fall between that header and the note.
    QVERIFY2(named > header && named < note, log.mid(header, note - header).constData());
}

QByteArray TestLogging::readLog() const
{
    // If the file was never created, readLog returns an empty array.
    QFile file(logFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// This macro creates the QCoreApplication that setApplicationName and setApplicationVersion act
// on.
QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
