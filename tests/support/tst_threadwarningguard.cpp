// The handler every test program carries ends the program on Qt's warning that an
// object was used from a thread other than its own, whenever it comes: before Qt
// Test logs, after Qt Test's handler has stopped printing, under a test's own
// handler, in a Qt Quick test program, whatever logging rules are set. The
// programs that tests start carry it too, and a test fails on a warning in any
// of them, whatever it does with their output; a program that a test runs
// without the guard stops the configuration.

#include "programfolder.h"
#include "testtime.h"
#include "threadwarningguard.h"

#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {
const char* const ChildVariable = "QEL_GUARD_CHILD";
const char* const GuardVariable = "QEL_THREAD_WARNING_GUARD";
// The guard's line as it ends a program; not printed by this test, whose own
// output would fail it.
using qel::threadguard::Verdict;
const char* const AffinityWarning = "QObject::killTimer: Timers cannot be stopped from another thread";
// More messages of each kind than Qt Test prints (its -maxwarnings, 2,000 unless told).
constexpr int Chatter = 2100;

// Qt's "QObject::killTimer: Timers cannot be stopped from another thread".
void stopTimerFromAnotherThread()
{
    QTimer timer;
    timer.start(1000);
    std::thread([&timer] { timer.stop(); }).join();
}

Q_LOGGING_CATEGORY(LogCGuardChild, "qel.guardchild")

// A user's file name that holds Qt's words, logged as the program logs
// file names, and Qt's words themselves at a level or in a category of ours.
void logWordsAsText()
{
    const QString name = QStringLiteral("/tmp/%1.qella").arg(QLatin1String(AffinityWarning));
    qWarning("Cannot open \"%s\"", qPrintable(name));
    qCWarning(LogCGuardChild).noquote() << name;
    qCWarning(LogCGuardChild, "%s", AffinityWarning);
    qDebug("%s", AffinityWarning);
    qInfo("%s", AffinityWarning);
}

void chatter()
{
    for (int i = 0; i < Chatter; ++i) {
        qDebug("debug line %d", i);
        qInfo("info line %d", i);
        qWarning("warning line %d", i);
    }
}
} // namespace

// What the program does as the child of the test: one test function that
// warns after what its mode names.
class GuardChild : public QObject
{
    Q_OBJECT

public:
    explicit GuardChild(QByteArray mode)
        : m_mode(std::move(mode))
    {
    }

private slots:
    void provoke()
    {
        if (m_mode.startsWith("chatter")) {
            chatter();
        } else if (m_mode == "own handler") {
            // A test's handler that records and passes nothing on.
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        } else if (m_mode == "ignored") {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("killTimer")));
        } else if (m_mode.startsWith("quiet")) {
            // As the fuzz programs keep quiet.
            QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
            qWarning("a warning the rules drop");
        } else if (m_mode == "words") {
            logWordsAsText();
        }
        if (m_mode != "chatter only" && m_mode != "quiet only" && m_mode != "words") {
            stopTimerFromAnotherThread();
        }
    }

private:
    const QByteArray m_mode;
};

// What a child process left: how it ended, its output, and the guard's report file.
struct Ended
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QByteArray output;
    QByteArray report;

    bool hasVerdict() const { return output.contains(Verdict); }
    QString describe() const
    {
        // The output is not shown: the guard's words in it would fail this test's run.
        return QStringLiteral("exit status %1, code %2, verdict in the output: %3, report: %4 bytes")
            .arg(status)
            .arg(code)
            .arg(hasVerdict())
            .arg(report.size());
    }
};

class TestThreadWarningGuard : public QObject
{
    Q_OBJECT

private slots:
    void knowsQtsWarnings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("affinity");
        const int warning = QtWarningMsg;
        const QByteArray qt("default");
        QTest::newRow("killTimer") << warning << qt << AffinityWarning << true;
        QTest::newRow("startTimer") << warning << qt
                                    << "QObject::startTimer: Timers cannot be started from another thread"
                                    << true;
        QTest::newRow("destructor") << warning << qt
                                    << "QObject::~QObject: Timers cannot be stopped from another thread"
                                    << true;
        QTest::newRow("children")
            << warning << qt
            << "QObject: Cannot create children for a parent that is in a different thread.\n"
               "(Parent is QObject(0x6020000000f0), parent's thread is QThread(0x60b000000040), "
               "current thread is QThread(0x60b000001a40)"
            << true;
        QTest::newRow("parent")
            << warning << qt << "QObject::setParent: Cannot set parent, new parent is in a different thread"
            << true;
        QTest::newRow("moveToThread")
            << warning << qt
            << "QObject::moveToThread: Current thread (0x1) is not the object's thread (0x2).\n"
               "Cannot move to target thread (0x3)\n"
            << true;
        QTest::newRow("socket notifier")
            << warning << qt
            << "QSocketNotifier: Socket notifiers cannot be enabled or disabled from another thread" << true;
        QTest::newRow("pixmap") << warning << qt
                                << "QPixmap: It is not safe to use pixmaps outside the GUI thread" << true;
        QTest::newRow("in a category of Qt's")
            << warning << QByteArray("qt.core.qobject") << AffinityWarning << true;
        QTest::newRow("critical") << int(QtCriticalMsg) << qt << AffinityWarning << true;
        QTest::newRow("other warning")
            << warning << qt << "QObject::connect: No such signal Foo::bar()" << false;
        // Text that holds the words is no warning of Qt's.
        QTest::newRow("file name holding the words")
            << warning << qt << QStringLiteral("Cannot open \"/tmp/%1.qella\"").arg(AffinityWarning) << false;
        QTest::newRow("words at the end of a text")
            << warning << qt << QStringLiteral("x %1").arg(AffinityWarning) << false;
        QTest::newRow("part of the words")
            << warning << qt << "Timers cannot be stopped from another thread" << false;
        QTest::newRow("words in a category of ours")
            << warning << QByteArray("qel.ostrel") << AffinityWarning << false;
        QTest::newRow("words as a debug message") << int(QtDebugMsg) << qt << AffinityWarning << false;
        QTest::newRow("words as information") << int(QtInfoMsg) << qt << AffinityWarning << false;
    }
    void knowsQtsWarnings()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, category);
        QFETCH(QString, message);
        QFETCH(bool, affinity);
        QCOMPARE(qel::threadguard::isThreadAffinityWarning(QtMsgType(type), category.constData(), message),
                 affinity);
    }

    // A test's handler goes under the guard and gets every other message;
    // each install returns the handler it replaced, as Qt's does.
    void handlersGoUnderTheGuard()
    {
        static QStringList seen;
        const auto record = [](QtMsgType, const QMessageLogContext&, const QString& message) {
            seen << message;
        };
        const QtMessageHandler before = qInstallMessageHandler(record);
        qWarning("recorded");
        QVERIFY(qInstallMessageHandler(before) == QtMessageHandler(record));
        QVERIFY(qInstallMessageHandler(before) == before);
        QCOMPARE(seen, QStringList{QStringLiteral("recorded")});
    }

    void endsTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<bool>("warns");
        const QString quick = qel::test::besideProgram(QStringLiteral(QEL_GUARD_QUICK_CHILD));
        const QByteArray none;
        const QByteArray defaultOff("default.warning=false");
        const QByteArray warningsOff("*.warning=false");
        QTest::newRow("before Qt Test logs") << QString() << QByteArray("before Qt Test") << none << true;
        QTest::newRow("after Qt Test's limit of messages")
            << QString() << QByteArray("chatter") << none << true;
        QTest::newRow("under a test's own handler") << QString() << QByteArray("own handler") << none << true;
        QTest::newRow("expected by the test") << QString() << QByteArray("ignored") << none << true;
        QTest::newRow("after the test functions") << QString() << QByteArray("after Qt Test") << none << true;
        QTest::newRow("Qt Quick test after Qt Test's limit")
            << quick << QByteArray("chatter") << none << true;
        QTest::newRow("default warnings off by the environment")
            << QString() << QByteArray("before Qt Test") << defaultOff << true;
        QTest::newRow("all warnings off by the environment, in a test function")
            << QString() << QByteArray("provoke") << warningsOff << true;
        QTest::newRow("every category off by the program")
            << QString() << QByteArray("quiet") << none << true;
        QTest::newRow("Qt Quick test with warnings off")
            << quick << QByteArray("chatter") << warningsOff << true;
        // The children pass where nothing warns of a thread.
        QTest::newRow("messages alone") << QString() << QByteArray("chatter only") << none << false;
        QTest::newRow("Qt Quick test's messages alone")
            << quick << QByteArray("chatter only") << none << false;
        QTest::newRow("messages alone, warnings off")
            << QString() << QByteArray("chatter only") << defaultOff << false;
        QTest::newRow("every category off, nothing else")
            << QString() << QByteArray("quiet only") << none << false;
        QTest::newRow("Qt's words logged as text") << QString() << QByteArray("words") << none << false;
    }
    void endsTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, rules);
        QFETCH(bool, warns);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), QString::fromLatin1(mode));
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!rules.isEmpty()) {
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(rules));
        }
        const Ended ended =
            run(program.isEmpty() ? QCoreApplication::applicationFilePath() : program, {}, environment);
        QVERIFY2(ended.hasVerdict() == warns, qPrintable(ended.describe()));
        // The report goes where the variable says, for the test runner.
        QCOMPARE(ended.report.contains(Verdict), warns);
        if (warns) {
            QCOMPARE(ended.status, QProcess::CrashExit);
        } else {
            QCOMPARE(ended.status, QProcess::NormalExit);
            QCOMPARE(ended.code, 0);
        }
        if (mode.startsWith("chatter") && rules.isEmpty()) {
            QVERIFY(ended.output.contains("Maximum amount of warnings exceeded"));
        } else if (mode.startsWith("chatter")) {
            // The rules that turn warnings off still hold for every other warning.
            QVERIFY(!ended.output.contains("warning line 1"));
        }
        if (mode.startsWith("quiet")) {
            QVERIFY(!ended.output.contains("a warning the rules drop"));
        }
        if (mode == "words") {
            QVERIFY(ended.output.contains(".qella"));
        }
    }

    // A test fails on a thread warning in any program it starts, through the
    // test runner, whatever the test does with the program's output and exit
    // status (the SiLA and start-up tests keep them to themselves). The
    // warning is given by a library preloaded into that program alone.
    void failsTheTestOfAnyProgram_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("moment");
        QTest::addColumn<bool>("warns");
        const QString app = qel::test::besideProgram(QStringLiteral(QEL_APP_PROGRAM));
        const QString emulator = qel::test::besideProgram(QStringLiteral(QEL_EMULATOR_PROGRAM));
        const QString fuzz = qel::test::besideProgram(QStringLiteral(QEL_FUZZ_PROGRAM));
        // A test that runs the program, hides its output and passes whatever happened.
        const auto hidden = [](const QString& program, const QStringList& arguments) {
            return QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                               QStringLiteral("\"$0\" \"$@\" >/dev/null 2>&1; exit 0"), program} +
                   arguments;
        };
        const QStringList version{QStringLiteral("--version")};
        const QStringList help{QStringLiteral("--help")};
        const QStringList fuzzRun{QStringLiteral("-runs=0"), QStringLiteral("-max_total_time=0")};
        const QByteArray start("start");
        const QByteArray afterRules("after logging rules");
        QTest::newRow("application") << (QStringList{app} + version) << QByteArray("Kelvor96App") << start
                                     << true;
        QTest::newRow("application, output and status kept by the test")
            << hidden(app, version) << QByteArray("Kelvor96App") << start << true;
        QTest::newRow("emulator, output and status kept by the test")
            << hidden(emulator, help) << QByteArray("qel-reader-emulator") << start << true;
        QTest::newRow("fuzz program after its quiet logging")
            << (QStringList{fuzz} + fuzzRun) << QByteArray("fuzz_formula") << afterRules << true;
        QTest::newRow("application alone") << (QStringList{app} + version) << QByteArray() << start << false;
        QTest::newRow("application alone, kept by the test")
            << hidden(app, version) << QByteArray() << start << false;
        QTest::newRow("emulator alone") << hidden(emulator, help) << QByteArray() << start << false;
        QTest::newRow("fuzz program alone")
            << (QStringList{fuzz} + fuzzRun) << QByteArray() << afterRules << false;
    }
    void failsTheTestOfAnyProgram()
    {
        QFETCH(QStringList, command);
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, moment);
        QFETCH(bool, warns);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"),
                           qel::test::besideProgram(QStringLiteral(QEL_GUARD_PROVOKE_LIBRARY)));
        // The preloaded library has no sanitizer runtime of its own.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":verify_asan_link_order=0"));
        environment.insert(QStringLiteral("QEL_GUARD_PROVOKE_IN"), QString::fromLatin1(program));
        environment.insert(QStringLiteral("QEL_GUARD_PROVOKE"), QString::fromLatin1(moment));
        const QString runner = qel::test::besideProgram(QStringLiteral(QEL_RUN_TEST));
        const Ended ended = run(runner, command, environment);
        QVERIFY2(ended.hasVerdict() == warns, qPrintable(ended.describe()));
        if (warns) {
            QVERIFY(
                ended.output.contains("Cannot create children for a parent that is in a different thread"));
            QVERIFY(ended.output.contains("A program of the test ended on a thread warning"));
            QCOMPARE(ended.status, QProcess::NormalExit);
            QCOMPARE(ended.code, 1);
        } else {
            QCOMPARE(ended.status, QProcess::NormalExit);
            QCOMPARE(ended.code, 0);
        }
    }

    // The configuration stops at a program with Qt that a test runs without
    // the guard, whatever the test's name and however it runs the program.
    void stopsTheConfiguration_data()
    {
        QTest::addColumn<QString>("declarations");
        QTest::addColumn<bool>("stops");
        const QString withQt = QStringLiteral("target_link_libraries(program PRIVATE Qt5::Core)\n");
        QTest::newRow("run under another test's name")
            << withQt + QStringLiteral("add_test(NAME check_something COMMAND program)\n") << true;
        QTest::newRow("run as a script's argument")
            << withQt +
                   QStringLiteral(
                       "add_test(NAME wire COMMAND /usr/bin/python3 wire.py --app $<TARGET_FILE:program>)\n")
            << true;
        QTest::newRow("started by a test program")
            << withQt + QStringLiteral("add_executable(starter main.cpp)\n"
                                       "target_link_libraries(starter PRIVATE qel_testguard)\n"
                                       "add_dependencies(starter program)\n"
                                       "add_test(NAME starter COMMAND $<TARGET_FILE:starter>)\n")
            << true;
        QTest::newRow("Qt through a library")
            << QStringLiteral("add_library(area INTERFACE)\n"
                              "target_link_libraries(area INTERFACE Qt5::Core)\n"
                              "target_link_libraries(program PRIVATE area)\n"
                              "add_test(NAME area_check COMMAND runner.sh $<TARGET_FILE:program> --fast)\n")
            << true;
        QTest::newRow("with the guard")
            << QStringLiteral("target_link_libraries(program PRIVATE Qt5::Core qel_threadguard)\n"
                              "add_test(NAME check_something COMMAND program)\n")
            << false;
        QTest::newRow("without Qt") << QStringLiteral("add_test(NAME check_something COMMAND program)\n")
                                    << false;
        QTest::newRow("not run by a test") << withQt << false;
    }
    void stopsTheConfiguration()
    {
        QFETCH(QString, declarations);
        QFETCH(bool, stops);
        QTemporaryDir project;
        QVERIFY(project.isValid());
        QFile lists(project.filePath(QStringLiteral("CMakeLists.txt")));
        QVERIFY(lists.open(QIODevice::WriteOnly));
        lists.write("cmake_minimum_required(VERSION 3.21)\n"
                    "project(guardcheck CXX)\n"
                    "list(APPEND CMAKE_MODULE_PATH \"" +
                    qel::test::besideProgram(QStringLiteral(QEL_CMAKE_HELPERS)).toUtf8() +
                    "\")\n"
                    "include(QelHelpers)\n"
                    "find_package(Qt5 5.15 REQUIRED COMPONENTS Core)\n"
                    "enable_testing()\n"
                    "file(WRITE \"${CMAKE_CURRENT_SOURCE_DIR}/main.cpp\" \"int main() { return 0; }\\n\")\n"
                    // Stand in for the guard's libraries: the check looks at what a program links.
                    "add_library(qel_threadguard INTERFACE)\n"
                    "add_library(qel_testguard INTERFACE)\n"
                    "add_executable(program main.cpp)\n" +
                    declarations.toUtf8() + "qel_check_test_programs()\n");
        lists.close();
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral("cmake"),
                    {QStringLiteral("-S"), project.path(), QStringLiteral("-B"),
                     project.filePath(QStringLiteral("build")), QStringLiteral("-DQEL_USE_LLD=OFF")});
        QVERIFY(cmake.waitForFinished(qel::test::waitBound()));
        // CMake wraps its messages.
        const QByteArray output = cmake.readAll().simplified();
        const bool stopped = output.contains("lacks the thread-warning guard");
        QVERIFY2(stopped == stops, output.constData());
        QCOMPARE(cmake.exitCode() != 0, stops);
        if (stops) {
            QVERIFY2(output.contains("The program program, which the test"), output.constData());
        }
    }

private:
    // Runs the program with the guard's report going to a file of this run.
    static Ended run(const QString& program, const QStringList& arguments, QProcessEnvironment environment)
    {
        QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("thread-warnings"));
        environment.insert(QString::fromLatin1(GuardVariable), report);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(program, arguments);
        Ended ended;
        if (!child.waitForFinished(qel::test::waitBound())) {
            qWarning("%s did not end", qPrintable(program));
            child.kill();
            child.waitForFinished();
        }
        ended.status = child.exitStatus();
        ended.code = child.exitCode();
        ended.output = child.readAll();
        QFile file(report);
        if (file.open(QIODevice::ReadOnly)) {
            ended.report = file.readAll();
        }
        return ended;
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    const QByteArray mode = qgetenv(ChildVariable);
    if (mode.isEmpty()) {
        TestThreadWarningGuard test;
        return QTest::qExec(&test, argc, argv);
    }
    if (mode == "before Qt Test") {
        stopTimerFromAnotherThread();
        return 0;
    }
    GuardChild child(mode);
    const int result = QTest::qExec(&child, argc, argv);
    if (mode == "after Qt Test") {
        stopTimerFromAnotherThread();
    }
    return result;
}

#include "tst_threadwarningguard.moc"
