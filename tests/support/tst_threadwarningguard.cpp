// The handler every test program carries ends the program on Qt's warning that an
// object was used from a thread other than its own.

#include "testtime.h"
#include "threadwarningguard.h"

#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {
const char* const ChildVariable = "QEL_GUARD_CHILD";
}

class TestThreadWarningGuard : public QObject
{
    Q_OBJECT

public:
    TestThreadWarningGuard()
    {
        // As the child: a timer of this thread stopped from another one, before Qt Test
        // logs, so that the guard's own handler takes the warning.
        if (qEnvironmentVariableIsSet(ChildVariable)) {
            QTimer timer;
            timer.start(1000);
            std::thread([&timer] { timer.stop(); }).join();
            std::exit(0);
        }
    }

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

    void endsTheProgram()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(qel::test::waitBound()));
        const QByteArray output = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Not printed: the words themselves would fail this test's run.
        QVERIFY(output.contains("FAIL! An object was used from a thread other than its own"));
    }
};

QTEST_GUILESS_MAIN(TestThreadWarningGuard)
#include "tst_threadwarningguard.moc"
