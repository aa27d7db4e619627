// The handler every test program carries ends the program on Qt's warning that an
// object was used from a thread other than its own, whenever it comes: before Qt
// Test logs, after Qt Test's handler has stopped printing, under a test's own
// handler, in a Qt Quick test program.

#include "programfolder.h"
#include "testtime.h"
#include "threadwarningguard.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {
const char* const ChildVariable = "QEL_GUARD_CHILD";
// More messages of each kind than Qt Test prints (its -maxwarnings, 2,000 unless told).
constexpr int Chatter = 2100;

// Qt's "QObject::killTimer: Timers cannot be stopped from another thread".
void stopTimerFromAnotherThread()
{
    QTimer timer;
    timer.start(1000);
    std::thread([&timer] { timer.stop(); }).join();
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
        }
        if (m_mode != "chatter only") {
            stopTimerFromAnotherThread();
        }
    }

private:
    const QByteArray m_mode;
};

class TestThreadWarningGuard : public QObject
{
    Q_OBJECT

private slots:
    void knowsQtsWarnings_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("affinity");
        QTest::newRow("killTimer") << "QObject::killTimer: Timers cannot be stopped from another thread"
                                   << true;
        QTest::newRow("startTimer") << "QObject::startTimer: Timers cannot be started from another thread"
                                    << true;
        QTest::newRow("destructor") << "QObject::~QObject: Timers cannot be stopped from another thread"
                                    << true;
        QTest::newRow("children")
            << "QObject: Cannot create children for a parent that is in a different thread." << true;
        QTest::newRow("parent")
            << "QObject::setParent: Cannot set parent, new parent is in a different thread" << true;
        QTest::newRow("other warning") << "QObject::connect: No such signal Foo::bar()" << false;
    }
    void knowsQtsWarnings()
    {
        QFETCH(QString, message);
        QFETCH(bool, affinity);
        QCOMPARE(qel::test::isThreadAffinityWarning(message), affinity);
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
        QTest::addColumn<bool>("warns");
        const QString quick = qel::test::besideProgram(QStringLiteral(QEL_GUARD_QUICK_CHILD));
        QTest::newRow("before Qt Test logs") << QString() << QByteArray("before Qt Test") << true;
        QTest::newRow("after Qt Test's limit of messages") << QString() << QByteArray("chatter") << true;
        QTest::newRow("under a test's own handler") << QString() << QByteArray("own handler") << true;
        QTest::newRow("expected by the test") << QString() << QByteArray("ignored") << true;
        QTest::newRow("after the test functions") << QString() << QByteArray("after Qt Test") << true;
        QTest::newRow("Qt Quick test after Qt Test's limit") << quick << QByteArray("chatter") << true;
        // The children pass where nothing warns of a thread.
        QTest::newRow("messages alone") << QString() << QByteArray("chatter only") << false;
        QTest::newRow("Qt Quick test's messages alone") << quick << QByteArray("chatter only") << false;
    }
    void endsTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, mode);
        QFETCH(bool, warns);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), QString::fromLatin1(mode));
        child.setProcessEnvironment(environment);
        child.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program, {});
        QVERIFY(child.waitForFinished(qel::test::waitBound()));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        // Not printed: the words themselves would fail this test's run.
        const bool failed = output.contains("FAIL! An object was used from a thread other than its own");
        QVERIFY2(failed == warns, qPrintable(QStringLiteral("exit status %1, code %2, guard's line: %3")
                                                 .arg(child.exitStatus())
                                                 .arg(child.exitCode())
                                                 .arg(failed)));
        if (warns) {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
        }
        if (mode.startsWith("chatter")) {
            QVERIFY(output.contains("Maximum amount of warnings exceeded"));
        }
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
