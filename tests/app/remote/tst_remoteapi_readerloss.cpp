// The bound reader goes at every moment around PrepareForReadout and PerformReadout
// while a second reader is listed: each command gets one of its defined answers, and
// every reader object is destroyed on the GUI thread, never on the thread of a command
// that ran meanwhile.

#include "tst_remoteapi.h"

#include "workflows/kelvor96workflow.h"
#include "workspace/workspace.h"

#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using qel::devices::Device;
using qel::devices::DeviceInfo;
using qel::devices::simulator::Outcome;
using Result = RemoteApi::WorkflowResult;
using namespace std::chrono;
using namespace remoteapitest;

namespace {
namespace sim = qel::devices::simulator;

enum class Moment
{
    // The command's thread is held inside the log line of its refusal until the GUI thread
    // has let the reader go, as a slow warning path does: whatever the command read of the
    // reader there would hold its last reference.
    DuringRefusal,
    // The reader goes before the command comes.
    BeforeCommand,
    // The command is sent, and the reader goes before the GUI thread takes up its work.
    AfterCall,
    // The reader goes while the readout runs.
    DuringReadout,
};

class RefusalPause
{
public:
    RefusalPause()
    {
        s_gui = QThread::currentThread();
        s_previous = qInstallMessageHandler(&RefusalPause::handle);
    }
    ~RefusalPause()
    {
        s_armed = false;
        qInstallMessageHandler(s_previous);
    }
    Q_DISABLE_COPY(RefusalPause)

    void arm()
    {
        s_paused = false;
        s_armed = true;
    }
    // Whether a command's thread waits in its refusal.
    bool paused() const { return s_paused; }
    void resume() { s_resume.release(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (QThread::currentThread() != s_gui && text.contains(QLatin1String("rejected")) &&
            s_armed.exchange(false)) {
            s_paused = true;
            s_resume.acquire();
        }
        s_previous(type, context, text);
    }

    static inline std::atomic<bool> s_armed{false};
    static inline std::atomic<bool> s_paused{false};
    static inline QSemaphore s_resume{0};
    static inline QThread* s_gui = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// The thread each reader object the simulator made was destroyed on.
class Destructions
{
public:
    void follow(const QList<Device*>& devices)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (Device* device : devices) {
            if (m_followed.contains(device)) {
                continue;
            }
            m_followed.insert(device);
            // Direct: on the thread that destroys it.
            QObject::connect(
                device, &QObject::destroyed, &m_context,
                [this, device](QObject*) {
                    std::lock_guard<std::mutex> guard(m_mutex);
                    m_followed.remove(device);
                    m_threads.push_back(QThread::currentThread());
                },
                Qt::DirectConnection);
        }
    }
    int elsewhere(QThread* own) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return int(std::count_if(m_threads.begin(), m_threads.end(),
                                 [own](QThread* thread) { return thread != own; }));
    }

private:
    QObject m_context;
    QSet<Device*> m_followed;
    mutable std::mutex m_mutex;
    std::vector<QThread*> m_threads;
};

DeviceInfo simulatedReader(int number)
{
    return DeviceInfo(DeviceInfo::Simulator, QString::fromLatin1(sim::DriverUri),
                      QStringLiteral("simulator:%1").arg(number), QStringLiteral("Kelvor96 Simulator"),
                      QStringLiteral("SIM-000%1").arg(number));
}
} // namespace

void TestRemoteApi::readerLostWhileCommandsRun_data()
{
    QTest::addColumn<bool>("perform");
    QTest::addColumn<int>("moment");
    QTest::addColumn<int>("code");

    QTest::newRow("prepare, during its refusal")
        << false << int(Moment::DuringRefusal) << int(Result::InvalidWorkflowTransition);
    QTest::newRow("perform, during its refusal")
        << true << int(Moment::DuringRefusal) << int(Result::InvalidWorkflowTransition);
    // From the moment the reader went, no reader is connected: PrepareForReadout does not
    // start a readout that can only fail.
    QTest::newRow("prepare, reader gone before")
        << false << int(Moment::BeforeCommand) << int(Result::NoDevice);
    QTest::newRow("perform, reader gone before")
        << true << int(Moment::BeforeCommand) << int(Result::NoDevice);
    QTest::newRow("prepare, reader gone after the call")
        << false << int(Moment::AfterCall) << int(Result::NoDevice);
    QTest::newRow("perform, reader gone after the call")
        << true << int(Moment::AfterCall) << int(Result::NoDevice);
    QTest::newRow("perform, reader gone during the readout")
        << true << int(Moment::DuringReadout) << int(Result::DeviceError);
}

void TestRemoteApi::readerLostWhileCommandsRun()
{
    QFETCH(bool, perform);
    QFETCH(int, moment);
    QFETCH(int, code);

    // Two readers: whichever is bound goes, and the other one is bound next. Each goes as a
    // network reader does, its features still listed while it is away.
    m_api.reset();
    m_controller.reset();
    sim::SimulatorControl* simulator = sim::findSimulator();
    simulator->setReaders({simulatedReader(1), simulatedReader(2)});
    m_controller = std::make_unique<WorkspaceController>();
    m_api = std::make_unique<RemoteApi>(m_controller.get());
    RefusalPause pause;
    Destructions destructions;
    QThread* const gui = QThread::currentThread();
    QCOMPARE(m_api->lock(Id, milliseconds(0)), RemoteApi::LockResult::Ok);

    const auto connected = [this] {
        const auto device = m_controller->workspace()->currentDevice();
        return device && device->isOpen() &&
               device->availableFeatures().contains(Device::DF_LuminescenceMeasurement);
    };
    constexpr int Rounds = 4;
    for (int round = 0; round < Rounds; ++round) {
        QTRY_VERIFY_WITH_TIMEOUT(connected(), Wait);
        Result result;
        if (moment != int(Moment::DuringRefusal)) {
            AWAIT(m_api->loadWorkspace(QUrl::fromLocalFile(m_assay), Id), result);
            QCOMPARE(result.code, Result::Ok);
            if (perform) {
                AWAIT(m_api->prepareForReadout(Id), result);
                QCOMPARE(result.code, Result::Ok);
            }
        }
        destructions.follow(simulator->devices());
        QPointer<Device> bound = m_controller->workspace()->currentDevice().data();
        auto* control = sim::control(bound.data());
        QVERIFY(control);

        RemoteApi::ResultPromise promise;
        const auto command = [this, perform, &promise] {
            promise = perform ? m_api->performReadout(Id) : m_api->prepareForReadout(Id);
        };
        switch (Moment(moment)) {
        case Moment::DuringRefusal: {
            pause.arm();
            std::atomic<bool> returned{false};
            std::thread caller([&command, &returned] {
                command();
                returned = true;
            });
            // A command that checks on the GUI thread is refused there: its thread returns.
            QTRY_VERIFY_WITH_TIMEOUT(pause.paused() || returned, Wait);
            control->simulateConnectionLoss();
            QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice().data() != bound.data(), Wait);
            if (pause.paused()) {
                pause.resume();
            }
            caller.join();
            break;
        }
        case Moment::BeforeCommand: {
            control->simulateConnectionLoss();
            std::thread caller(command);
            caller.join();
            break;
        }
        case Moment::AfterCall: {
            std::thread caller(command);
            caller.join();
            control->simulateConnectionLoss();
            break;
        }
        case Moment::DuringReadout: {
            Outcome held;
            held.hold = true;
            control->enqueueOutcome(Device::DF_LuminescenceMeasurement, held);
            std::thread caller(command);
            caller.join();
            QTRY_COMPARE_WITH_TIMEOUT(control->runningFeature(), Device::DF_LuminescenceMeasurement, Wait);
            control->simulateConnectionLoss();
            break;
        }
        }
        AWAIT(promise, result);
        QVERIFY2(
            result.code == code,
            qPrintable(QStringLiteral("round %1: %2 %3").arg(round).arg(result.code).arg(result.message)));
        // The reader that went is let go, and the other one is bound.
        QTRY_VERIFY_WITH_TIMEOUT(m_controller->workspace()->currentDevice().data() != bound.data(), Wait);
        destructions.follow(simulator->devices());
        QCOMPARE(destructions.elsewhere(gui), 0);
    }
    m_api.reset();
    m_controller.reset();
    QCOMPARE(destructions.elsewhere(gui), 0);
}
