// A Qt Quick test program as the QML tests are made, for the guard's test
// (tst_threadwarningguard): its QML test logs past Qt Test's limit of messages
// and then has a timer stopped from another thread, unless QEL_GUARD_CHILD is
// "chatter only".
#include "quicktestmain.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

#include <thread>

class Provoker : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool warns() const { return qgetenv("QEL_GUARD_CHILD") != "chatter only"; }
    Q_INVOKABLE void stopTimerFromAnotherThread() const
    {
        QTimer timer;
        timer.start(1000);
        std::thread([&timer] { timer.stop(); }).join();
    }
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("provoker"), &m_provoker);
    }

private:
    Provoker m_provoker;
};

QEL_QUICK_TEST_MAIN_WITH_SETUP(guardquickchild, Setup)
#include "guardquickchild.moc"
