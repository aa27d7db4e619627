#include "programfolder.h"
#include "testtime.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Starts the program as a user would, headless, with the simulated reader as
// the only driver plug-in beside it.
class TestHeadlessStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsBindsTheReaderAndShutsDownCleanly_data();
    void startsBindsTheReaderAndShutsDownCleanly();
    void aSignalWhileStartingEndsItCleanly_data();
    void aSignalWhileStartingEndsItCleanly();
    void aFloodOfSignalsEndsItOnce_data();
    void aFloodOfSignalsEndsItOnce();
    void theWindowStartLoadsTheInterfaceAndShutsDownCleanly_data();
    void theWindowStartLoadsTheInterfaceAndShutsDownCleanly();
    void theWindowEndsInOrderWhenItsDisplayGoes();
    void theWindowShowsOnAServerThatEndsWithItsLastClient();
    void theThemeEditorOpensBesideTheWindow();
    void theWindowWithoutItsDisplayEndsWithTheReason_data();
    void theWindowWithoutItsDisplayEndsWithTheReason();

private:
    static QString unusedDisplay();
    static QRect windowGeometry(const QString& display, const QString& name);
    static QString startXvfb(QProcess& xvfb, const QString& size, const QStringList& options = {});
    static QProcessEnvironment windowEnvironment(const QString& display);
    static QByteArray programLog();
    static bool closesWith(const QByteArray& log, const char* lastLine);
    bool startUntil(QProcess& process, QByteArray& output, const QStringList& arguments,
                    const QByteArrayList& awaited);
    QString m_program;
    QTemporaryDir m_dir;
    // Takes connections for an X display and never answers them.
    int m_silentServer = -1;
    QString m_silentDisplay;
};

void TestHeadlessStart::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("devicedrivers")));
    m_program = dir.filePath(QStringLiteral("Kelvor96App"));
    QVERIFY(QFile::copy(qel::test::besideProgram(QStringLiteral(QEL_APP_PROGRAM)), m_program));
    QVERIFY(QFile::copy(
        qel::test::besideProgram(QStringLiteral(QEL_SIMULATOR_PLUGIN)),
        dir.filePath(QStringLiteral("devicedrivers/") +
                     QFileInfo(qel::test::besideProgram(QStringLiteral(QEL_SIMULATOR_PLUGIN))).fileName())));
    // The X library tries the abstract socket of a display first: one bound in
    // the test's own network namespace, which connections reach and wait in.
    for (int number = 4500; number < 4600 && m_silentServer < 0; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
            continue;
        }
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(number);
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
        if (::bind(server, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(server, 16) == 0) {
            m_silentServer = server;
            m_silentDisplay = QStringLiteral(":%1").arg(number);
        } else {
            ::close(server);
        }
    }
    QVERIFY(m_silentServer >= 0);
}

void TestHeadlessStart::cleanupTestCase()
{
    if (m_silentServer >= 0) {
        ::close(m_silentServer);
    }
}

// The program's log file in the test's home folder.
QByteArray TestHeadlessStart::programLog()
{
    QFile log(QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
              QStringLiteral("/Library/Logs/Zelvat/Kelvor 96 App.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// Whether the log closes with the given line and then "End of log.".
bool TestHeadlessStart::closesWith(const QByteArray& log, const char* lastLine)
{
    const QByteArrayList lines = log.trimmed().split('\n');
    return lines.size() > 2 &&
           lines.at(lines.size() - 2).endsWith(QByteArray("  qel.ostrel: ") + lastLine + '\r') &&
           log.endsWith("  qel.ostrel: End of log.\r\n");
}

// An X display that no server answers for: no socket of its number here, and
// an abstract one is private to the test's network namespace.
QString TestHeadlessStart::unusedDisplay()
{
    int number = 4000;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
        ++number;
    }
    return QStringLiteral(":%1").arg(number);
}

// Starts the program with the arguments, in the process's environment, its
// output gathered into output, and waits until it has written every awaited
// line or has ended. Returns whether it runs and has written them all.
bool TestHeadlessStart::startUntil(QProcess& process, QByteArray& output, const QStringList& arguments,
                                   const QByteArrayList& awaited)
{
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&process, &QProcess::readyRead, this, [&process, &output] { output += process.readAll(); });
    process.start(m_program, arguments);
    if (!process.waitForStarted(qel::test::waitBound())) {
        return false;
    }
    const auto written = [&] {
        return std::all_of(awaited.cbegin(), awaited.cend(),
                           [&](const QByteArray& line) { return output.contains(line); });
    };
    const QDeadlineTimer deadline(qel::test::waitBound());
    while (!written() && process.waitForReadyRead(int(std::max<qint64>(0, deadline.remainingTime())))) {
    }
    return written() && process.state() == QProcess::Running;
}

void TestHeadlessStart::startsBindsTheReaderAndShutsDownCleanly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<bool>("platformChosen");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("signal");

    QTest::newRow("no file") << QStringList{"--headless"} << QStringList{} << true << QString() << SIGTERM;
    // As started from a shell on a machine without a display.
    QTest::newRow("no display and no platform chosen")
        << QStringList{"--headless"} << QStringList{} << false << QString() << SIGTERM;
    // A DISPLAY left over from a session that has ended.
    QTest::newRow("a display that does not answer")
        << QStringList{"--headless"} << QStringList{} << false << unusedDisplay() << SIGTERM;
    QTest::newRow("file on the command line")
        << QStringList{"--headless", "missing.qella"}
        << QStringList{"Loading file from command line argument:", "Failed to load missing.qella"} << true
        << QString() << SIGTERM;
    QTest::newRow("remote control asked for")
        << QStringList{"--headless", "--sila", "--sila-port", "50111"}
        << QStringList{"Running with self-signed certificate.", "Started SiLA2 server on 127.0.0.1:50111",
                       // The test's network has no route for multicast.
                       "Server discovery over mDNS is not available: no network interface has a route for "
                       "multicast to 224.0.0.251 (No such device)"}
        << true << QString() << SIGTERM;
    QTest::newRow("Ctrl+C") << QStringList{"--headless"} << QStringList{} << true << QString() << SIGINT;
    QTest::newRow("the terminal closed")
        << QStringList{"--headless"} << QStringList{} << true << QString() << SIGHUP;
}

void TestHeadlessStart::startsBindsTheReaderAndShutsDownCleanly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expectedLines);
    QFETCH(bool, platformChosen);
    QFETCH(QString, display);
    QFETCH(int, signal);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!platformChosen) {
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
    }
    // A temporary location of its own, to see what the run leaves there.
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    process.setProcessEnvironment(environment);
    QByteArray output;
    QVERIFY2(startUntil(process, output, arguments, {"Connected to device."}), output.constData());
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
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
    const QStringList left =
        QDir(temporary.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
}

void TestHeadlessStart::aSignalWhileStartingEndsItCleanly_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("beforeStart");
    const QList<QPair<const char*, int>> signals_{
        {"SIGTERM", SIGTERM}, {"Ctrl+C", SIGINT}, {"the terminal closed", SIGHUP}};
    for (const auto& [name, signal] : signals_) {
        QTest::addRow("%s with the first log line", name) << signal << false;
        QTest::addRow("%s before the first instruction", name) << signal << true;
    }
}

// The signal comes with the program's first log line, long before its event
// loop runs, or even before the program's first instruction: blocked and
// pending as the program starts, as the run script starts it. The program
// still ends in order, with its closing lines.
void TestHeadlessStart::aSignalWhileStartingEndsItCleanly()
{
    QFETCH(int, signal);
    QFETCH(bool, beforeStart);

    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    bool signalled = beforeStart;
    connect(&process, &QProcess::readyRead, this, [&] {
        output += process.readAll();
        if (!signalled && output.contains("Kelvor 96 App v")) {
            signalled = ::kill(pid_t(process.processId()), signal) == 0;
        }
    });
    if (beforeStart) {
        // Blocked, sent to itself, and then the program in its place.
        const QString pendingThenExec = QStringLiteral(
            "import os, signal, sys\n"
            "signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT, signal.SIGTERM, signal.SIGHUP})\n"
            "os.kill(os.getpid(), int(sys.argv[1]))\n"
            "os.execv(sys.argv[2], sys.argv[2:])\n");
        process.start(QStringLiteral("python3"),
                      {QStringLiteral("-c"), pendingThenExec, QString::number(signal), m_program,
                       QStringLiteral("--headless")});
    } else {
        process.start(m_program, QStringList{QStringLiteral("--headless")});
    }
    QVERIFY(process.waitForStarted(qel::test::waitBound()));
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, qel::test::waitBound());
    output += process.readAll();

    QVERIFY2(signalled, output.constData());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, output.right(4000).constData());
    QCOMPARE(process.exitCode(), 0);
    const QByteArray text = programLog();
    QVERIFY2(closesWith(text, "Shutting down cleanly."), text.right(2000).constData());
}

void TestHeadlessStart::aFloodOfSignalsEndsItOnce_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QByteArray>("floodFrom");
    const QList<QPair<const char*, int>> signals_{{"SIGTERM", SIGTERM}, {"Ctrl+C", SIGINT}};
    for (const auto& [name, signal] : signals_) {
        QTest::addRow("%s while the window loads", name) << signal << true << QByteArray("Kelvor 96 App v");
        QTest::addRow("%s once connected", name) << signal << false << QByteArray("Connected to device.");
    }
}

// Signals as fast as they can be sent (a key held down, a script's kill in a
// loop), from the given output line until the program has ended: while it
// loads, while it shuts down and after its loop has ended, when nothing reads
// what they leave. The first ends it in order; the rest change nothing.
void TestHeadlessStart::aFloodOfSignalsEndsItOnce()
{
    QFETCH(int, signal);
    QFETCH(bool, window);
    QFETCH(QByteArray, floodFrom);

    QProcess xvfb;
    QProcess process;
    if (window) {
        const QString display = startXvfb(xvfb, QStringLiteral("1400x900"));
        QVERIFY(!display.isEmpty());
        process.setProcessEnvironment(windowEnvironment(display));
    }
    QByteArray output;
    QVERIFY2(startUntil(process, output, window ? QStringList{} : QStringList{QStringLiteral("--headless")},
                        {floodFrom}),
             output.constData());
    // Thousands at once, then more until the program has been seen to end
    // (a program that no longer answers gets a bounded number).
    const auto pid = pid_t(process.processId());
    int sent = 0;
    while (process.state() != QProcess::NotRunning && sent < 100000) {
        for (int i = 0; i < 2000; ++i, ++sent) {
            ::kill(pid, signal);
        }
        QCoreApplication::processEvents();
    }
    QVERIFY2(
        process.state() == QProcess::NotRunning || process.waitForFinished(qel::test::waitBound()),
        qPrintable(QStringLiteral("no end after %1 signals: %2").arg(sent).arg(QString::fromUtf8(output))));
    output += process.readAll();

    QVERIFY2(process.exitStatus() == QProcess::NormalExit, output.right(4000).constData());
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(output.count("Shutting down"), 1);
    // SIGTERM: cmake/xvfb-exec.sh removes the lock file of the display then.
    xvfb.terminate();
    xvfb.waitForFinished(qel::test::waitBound());
    const QByteArray text = programLog();
    QVERIFY2(closesWith(text, "Shutting down cleanly."), text.right(2000).constData());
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
    QByteArray output;
    QByteArrayList awaited{"UI Load Time", "Connected to device."};
    if (themeEditor) {
        awaited << "Opened the theme editor.";
    }
    QVERIFY2(startUntil(process, output, arguments, awaited), output.right(6000).constData());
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

// Starts a virtual X server of the given size, with further options of the
// server, on a free display, which it writes to stdout (cmake/xvfb-exec.sh:
// also where the socket folder is shared with other tests and runs). Returns
// the display, or an empty text when the server did not start.
QString TestHeadlessStart::startXvfb(QProcess& xvfb, const QString& size, const QStringList& options)
{
    xvfb.start(qel::test::besideProgram(QStringLiteral(QEL_XVFB_EXEC)),
               QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                           QStringLiteral("0"), size + QStringLiteral("x24"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp")} +
                   options);
    if (!xvfb.waitForStarted(qel::test::waitBound())) {
        return {};
    }
    const QDeadlineTimer deadline(qel::test::waitBound());
    while (!xvfb.canReadLine() && xvfb.waitForReadyRead(int(std::max<qint64>(0, deadline.remainingTime())))) {
    }
    if (!xvfb.canReadLine()) {
        return {};
    }
    return QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());
}

// The program's environment for a window on the display.
QProcessEnvironment TestHeadlessStart::windowEnvironment(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    // libxkbcommon-x11 hands strndup a bounded buffer without a terminating
    // zero, which strict string checks take for an overflow.
    QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    asan.replace(QStringLiteral("strict_string_checks=1"), QStringLiteral("strict_string_checks=0"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    return environment;
}

// A window user whose X server goes away (it crashed, the remote session was
// closed): the program ends with its closing lines and nothing for the sanitizers.
void TestHeadlessStart::theWindowEndsInOrderWhenItsDisplayGoes()
{
    QProcess xvfb;
    const QString display = startXvfb(xvfb, QStringLiteral("1400x900"));
    QVERIFY2(!display.isEmpty(), "Xvfb (Debian package xvfb) could not be started");

    QProcess process;
    process.setProcessEnvironment(windowEnvironment(display));
    QByteArray output;
    QVERIFY2(startUntil(process, output, {}, {"UI Load Time", "Connected to device."}),
             output.right(6000).constData());
    // SIGTERM: cmake/xvfb-exec.sh removes the lock file of the display then.
    xvfb.terminate();
    QVERIFY(xvfb.waitForFinished(qel::test::waitBound()));
    QVERIFY(process.waitForFinished(qel::test::waitBound()));
    output += process.readAll();

    QVERIFY2(process.exitStatus() == QProcess::NormalExit, output.right(6000).constData());
    QVERIFY2(!output.contains("Sanitizer") && !output.contains("runtime error"),
             output.right(6000).constData());
    QFile log(QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
              QStringLiteral("/Library/Logs/Zelvat/Kelvor 96 App.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    const QByteArray closing = QByteArrayLiteral("  qel.ostrel: Shutting down with error code ") +
                               QByteArray::number(process.exitCode()) + "\r\n";
    QVERIFY2(text.contains(closing), text.right(2000).constData());
    QVERIFY(text.endsWith("  qel.ostrel: End of log.\r\n"));
}

// An X server resets when its last client leaves, and drops the connections
// still being set up then; one started with -terminate (as a job starts one
// for a single program) ends instead. The program, its only client, shows its
// window all the same: its own look at the display must not be the last
// client that leaves before the window's connection is made.
void TestHeadlessStart::theWindowShowsOnAServerThatEndsWithItsLastClient()
{
    QProcess xvfb;
    const QString display = startXvfb(xvfb, QStringLiteral("1400x900"), {QStringLiteral("-terminate")});
    QVERIFY2(!display.isEmpty(), "Xvfb (Debian package xvfb) could not be started");

    QProcess process;
    process.setProcessEnvironment(windowEnvironment(display));
    QByteArray output;
    QVERIFY2(startUntil(process, output, {}, {"UI Load Time", "Connected to device."}),
             output.right(6000).constData());
    QCOMPARE(xvfb.state(), QProcess::Running);
    process.terminate();
    QVERIFY(process.waitForFinished(qel::test::waitBound()));
    output += process.readAll();
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(output.indexOf("End of log.") > output.indexOf("Shutting down cleanly."));
    // The window's connection was the last: the server ends with it.
    QVERIFY(xvfb.waitForFinished(qel::test::waitBound()));
}

// The geometry of the visible window with the given name, or a null one.
QRect TestHeadlessStart::windowGeometry(const QString& display, const QString& name)
{
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), name,
                   QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")});
    if (!xdotool.waitForFinished(qel::test::waitBound()) || xdotool.exitCode() != 0) {
        return {};
    }
    QMap<QByteArray, int> values;
    for (const QByteArray& line : xdotool.readAllStandardOutput().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0) {
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
        }
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

// As the run script's virtual display shows them, without a window manager:
// the editor at the screen's left edge, the main window on its right, level
// with its top, and not under it.
void TestHeadlessStart::theThemeEditorOpensBesideTheWindow()
{
    QProcess xvfb;
    const QString display = startXvfb(xvfb, QStringLiteral("1700x900"));
    QVERIFY2(!display.isEmpty(), "Xvfb (Debian package xvfb) could not be started");

    QProcess process;
    process.setProcessEnvironment(windowEnvironment(display));
    QByteArray output;
    QVERIFY2(startUntil(process, output, {QStringLiteral("--edit-theme")},
                        {"UI Load Time", "Opened the theme editor."}),
             output.right(6000).constData());

    // Both are mapped by now or soon; the editor is placed as it opens.
    QRect window;
    QRect editor;
    const auto beside = [&] {
        window = windowGeometry(display, QStringLiteral("Kelvor 96 App"));
        editor = windowGeometry(display, QStringLiteral("^Theme Editor$"));
        return !window.isNull() && editor.left() == 0 && window.left() == editor.right() + 1 &&
               window.top() == editor.top();
    };
    // The look that ends the wait is the verdict: on a busy machine the window
    // query can fail now and then, and a second look could fail where the
    // first had found both windows in place.
    const QDeadlineTimer deadline(qel::test::waitBound());
    bool placed = beside();
    while (!placed && !deadline.hasExpired()) {
        QTest::qWait(100);
        placed = beside();
    }
    QVERIFY2(placed, qPrintable(QStringLiteral("window %1,%2 %3x%4, editor %5,%6 %7x%8")
                                    .arg(window.x())
                                    .arg(window.y())
                                    .arg(window.width())
                                    .arg(window.height())
                                    .arg(editor.x())
                                    .arg(editor.y())
                                    .arg(editor.width())
                                    .arg(editor.height())));

    process.terminate();
    QVERIFY(process.waitForFinished(qel::test::waitBound()));
    QCOMPARE(process.exitCode(), 0);
    // SIGTERM: cmake/xvfb-exec.sh removes the lock file of the display then.
    xvfb.terminate();
    xvfb.waitForFinished(qel::test::waitBound());
}

void TestHeadlessStart::theWindowWithoutItsDisplayEndsWithTheReason_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platformVariable");
    QTest::addColumn<QByteArray>("reason");

    const QString unused = unusedDisplay();
    const QByteArray noServer = "Cannot connect to the X display \"" + unused.toLatin1() + "\"";
    const QByteArray noDisplay = "No X display is set (DISPLAY)";
    const QByteArray window = "start with --headless to run without a window.";
    const QByteArray headless =
        "a headless start needs none: choose no platform (QT_QPA_PLATFORM, -platform).";
    QTest::newRow("no server behind the display")
        << unused << QStringList() << QByteArray() << noServer + "; " + window;
    QTest::newRow("no display set") << QString() << QStringList() << QByteArray()
                                    << noDisplay + "; " + window;
    // A server that takes the connection and never answers: the program ends
    // when its bound for the first answer has passed.
    QTest::newRow("server never answers")
        << m_silentDisplay << QStringList() << QByteArray()
        << "The X display \"" + m_silentDisplay.toLatin1() + "\" does not answer within 30 s; " + window;
    // Qt's X11 platform named on the command line, which wins over the environment.
    const QStringList xcb{QStringLiteral("-platform"), QStringLiteral("xcb")};
    QTest::newRow("X11 platform asked for, no server")
        << unused << xcb << QByteArray() << noServer + "; " + window;
    QTest::newRow("X11 platform asked for, no display set")
        << QString() << xcb << QByteArray() << noDisplay + "; " + window;
    // The display named on the command line wins over DISPLAY.
    QTest::newRow("display named, no server") << QString() << QStringList{QStringLiteral("-display"), unused}
                                              << QByteArray() << noServer + "; " + window;
    // A headless start needs no display, unless the X11 platform is chosen for it.
    QTest::newRow("headless, X11 platform asked for, no display set")
        << QString() << QStringList{QStringLiteral("--headless")} + xcb << QByteArray()
        << noDisplay + "; " + headless;
    QTest::newRow("headless, X11 platform in the environment, no server")
        << unused << QStringList{QStringLiteral("--headless")} << QByteArray("xcb")
        << noServer + "; " + headless;
}

// A window asked for where no X server answers: the program says so in its log,
// which gets its closing lines, and ends with a failure status, not an abort.
void TestHeadlessStart::theWindowWithoutItsDisplayEndsWithTheReason()
{
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platformVariable);
    QFETCH(QByteArray, reason);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platformVariable.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platformVariable));
    }
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_program, arguments);
    QVERIFY(process.waitForStarted(qel::test::waitBound()));
    QVERIFY(process.waitForFinished(qel::test::waitBound()));
    const QByteArray output = process.readAll();

    QVERIFY2(process.exitStatus() == QProcess::NormalExit, output.constData());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(output.contains(reason), output.constData());
    QVERIFY2(!output.contains("Reinstalling"), output.constData());
    const QByteArray text = programLog();
    QVERIFY2(text.contains(reason), text.constData());
    QVERIFY2(closesWith(text, "Shutting down with error code 1"), text.right(2000).constData());
}

QTEST_GUILESS_MAIN(TestHeadlessStart)
#include "tst_headlessstart.moc"
