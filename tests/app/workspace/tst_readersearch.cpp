// The controller's search for a reader on a network that keeps announcing
// readers which never finish their start-up: a reader that got further than
// they did is not queued behind every one of them. A reader that starts up
// fast and then stalls does not keep a good reader beside it from being bound,
// whatever it did before it stalled.

#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "ostrelcontext.h"
#include "serialization/serializeable.h"
#include "testtime.h"
#include "workspacecontroller.h"

#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/devicedriver.h"
#include "devices/deviceerrorcode.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using qel::devices::Device;
using qel::devices::DeviceBroker;
using qel::devices::DeviceDriver;
using qel::devices::DeviceInfo;

namespace {

constexpr char DriverUri[] = "com.zelvat.kelvor96.crowd";
const QString GoodLocation = QStringLiteral("10.0.0.1:7000");
// Listed ahead of the good reader.
const QString StallingLocation = QStringLiteral("10.0.0.0:7000");

// What a reader that starts up at once does once it is bound.
enum class Stall
{
    // It leaves a request unanswered: its driver gives it up and ends the
    // connection, saying so by the time-out it leaves as the device's error.
    LeavesRequestUnanswered,
    // It answers one request, then leaves the next unanswered.
    AnswersOnceThenLeavesRequestUnanswered,
    // It drops the connection itself.
    DropsConnection,
    // It answers its start-up and the preparation of a readout, then leaves
    // the readout's trigger unanswered until its driver gives it up.
    HangsAtReadoutTrigger,
    // It reads a plate, then drops the connection itself.
    ReadsThenDropsConnection,
};

// A network reader that opens at once and offers its features once its
// start-up is done, after `startUpMs` (never when negative).
class CrowdReader : public Device
{
public:
    CrowdReader(const DeviceInfo& info, int startUpMs)
        : Device(info, nullptr)
        , m_startUpMs(startUpMs)
    {
    }
    bool open() override
    {
        setOpen(true);
        if (m_startUpMs >= 0) {
            QTimer::singleShot(m_startUpMs, this, [this] {
                if (isOpen()) {
                    addFeature(DF_FirmwareInfo);
                }
            });
        }
        return true;
    }
    void close() override
    {
        removeAllFeatures();
        setOpen(false);
    }
    void update() override {}
    void reset() override {}

protected:
    void executeImpl(DeviceFeature feature) override
    {
        QTimer::singleShot(0, this, [this, feature] { emit executed(feature, false); });
    }

private:
    const int m_startUpMs;
};

// Starts up at once (ahead of any other reader tried beside it) and stalls
// right after.
class StallingReader : public CrowdReader
{
public:
    StallingReader(const DeviceInfo& info, Stall stall)
        : CrowdReader(info, 0)
        , m_stall(stall)
    {
        if (m_stall == Stall::HangsAtReadoutTrigger || m_stall == Stall::ReadsThenDropsConnection) {
            // A reader that reads offers its readout with its other features.
            connect(this, &Device::featuresChanged, this, [this] {
                if (hasFeature(DF_FirmwareInfo) && !hasFeature(DF_LuminescenceMeasurement)) {
                    addFeature(DF_LuminescenceMeasurement);
                }
            });
            return;
        }
        connect(this, &Device::featuresChanged, this, [this] {
            if (!availableFeatures().isEmpty()) {
                QTimer::singleShot(20, this, [this] { endConnection(); });
            }
        });
    }

protected:
    void executeImpl(DeviceFeature feature) override
    {
        const bool readout = feature == DF_LuminescenceMeasurement;
        if (m_stall == Stall::HangsAtReadoutTrigger && readout) {
            QTimer::singleShot(20, this, [this] { endConnection(); });
            return;
        }
        QTimer::singleShot(0, this, [this, feature, readout] {
            emit executed(feature, true);
            if (m_stall == Stall::ReadsThenDropsConnection && readout) {
                endConnection();
            }
        });
    }

private:
    void endConnection()
    {
        if (!isOpen()) {
            return;
        }
        // A driver that gives a reader up closes the connection first and
        // gives its reason right after.
        close();
        if (m_stall != Stall::DropsConnection && m_stall != Stall::ReadsThenDropsConnection) {
            setError(qel::devices::ERROR_DEVICE_TIMEOUT, QString());
        }
    }

    const Stall m_stall;
};

// Lists the good reader and, with every listing, a few more readers that
// accept and never finish their start-up, as a discovery table whose places
// keep turning over does.
class CrowdDriver : public DeviceDriver
{
public:
    QString uri() const override { return QString::fromLatin1(DriverUri); }
    QList<DeviceInfo> availableDevices() override
    {
        if (!listing) {
            return {};
        }
        QList<DeviceInfo> stalling;
        if (stall) {
            stalling << DeviceInfo(DeviceInfo::Network, uri(), StallingLocation, QStringLiteral("stalling"),
                                   QStringLiteral("S1"));
        }
        for (int i = 0; crowd && i < 4; ++i) {
            m_crowd << DeviceInfo(DeviceInfo::Network, uri(),
                                  QStringLiteral("10.0.1.%1:7000").arg(m_crowd.size() + 1),
                                  QStringLiteral("crowd"), QString());
        }
        return QList<DeviceInfo>{DeviceInfo(DeviceInfo::Network, uri(), GoodLocation, QStringLiteral("good"),
                                            QStringLiteral("G1"))} +
               stalling + m_crowd;
    }
    Device* createDevice(const DeviceInfo& info, bool) const override
    {
        if (info.location() == StallingLocation) {
            return new StallingReader(info, *stall);
        }
        const bool good = info.location() == GoodLocation;
        auto* device = new CrowdReader(info, good ? goodStartUpMs : -1);
        if (good) {
            goodDevices << device;
        }
        return device;
    }

    bool listing = false;
    // Lists no crowd readers, only the good one and the stalling one.
    bool crowd = true;
    std::optional<Stall> stall;
    int goodStartUpMs = 0;
    mutable QList<QPointer<Device>> goodDevices;

private:
    QList<DeviceInfo> m_crowd;
};

} // namespace

Q_DECLARE_METATYPE(Stall)

class TestReaderSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readerThatGotFurtherIsNotQueuedBehindTheCrowd_data();
    void readerThatGotFurtherIsNotQueuedBehindTheCrowd();
    void goodReaderBoundBesideStallingOne_data();
    void goodReaderBoundBesideStallingOne();

private:
    std::shared_ptr<CrowdDriver> m_driver;
    std::unique_ptr<WorkspaceController> m_controller;
};

void TestReaderSearch::initTestCase()
{
    OstrelContext::instance();
    Serializeable::registerBuiltinTypes();
    Evaluation::registerTypes();
    PlateValidation::registerTypes();
}

void TestReaderSearch::init()
{
    m_driver = std::make_shared<CrowdDriver>();
    DeviceBroker::addDriver(m_driver);
}

void TestReaderSearch::cleanup()
{
    m_controller.reset();
}

void TestReaderSearch::readerThatGotFurtherIsNotQueuedBehindTheCrowd_data()
{
    QTest::addColumn<bool>("lostAfterBinding");
    // Its start-up takes longer than the bound while others wait (a reader on
    // a held-up machine): it gives way once and is bound on its next try.
    QTest::newRow("start-up cut short by its bound") << false;
    // It was bound and its connection was lost: it is bound again.
    QTest::newRow("lost after it was bound") << true;
}

void TestReaderSearch::readerThatGotFurtherIsNotQueuedBehindTheCrowd()
{
    QFETCH(bool, lostAfterBinding);
    const int bound = 200;
    m_driver->goodStartUpMs = lostAfterBinding ? 0 : bound * 3 / 2;
    m_controller = std::make_unique<WorkspaceController>();
    // Failures are remembered longer than the test waits: a reader that comes
    // back only once its failures are forgotten is not bound here.
    m_controller->setReaderTrials(2, std::chrono::milliseconds(bound), std::chrono::hours(1));
    m_driver->listing = true;
    const auto workspace = m_controller->workspace();
    const auto goodBound = [&] {
        const auto device = workspace->currentDevice();
        return device && device->isOpen() && device->location() == GoodLocation;
    };

    if (lostAfterBinding) {
        QTRY_VERIFY_WITH_TIMEOUT(goodBound(), qel::test::waitBound());
        QCOMPARE(m_driver->goodDevices.size(), 1);
        workspace->currentDevice()->close();
    } else {
        // Its first start-up is cut short while crowd readers wait.
        QTRY_VERIFY_WITH_TIMEOUT(!m_driver->goodDevices.isEmpty() && !m_driver->goodDevices.first(),
                                 qel::test::waitBound());
        QVERIFY(!workspace->currentDevice());
    }
    // However many crowd readers have come meanwhile, it is tried again and bound.
    QTRY_VERIFY_WITH_TIMEOUT(goodBound(), qel::test::waitBound());
    QCOMPARE(m_driver->goodDevices.size(), 2);
}

void TestReaderSearch::goodReaderBoundBesideStallingOne_data()
{
    QTest::addColumn<Stall>("stall");
    // How many readers are tried side by side.
    QTest::addColumn<int>("trials");
    QTest::newRow("request left unanswered") << Stall::LeavesRequestUnanswered << 128;
    QTest::newRow("connection dropped") << Stall::DropsConnection << 128;
    // Bound again and again, it keeps failing after doing some work: it waits
    // behind the good reader, whatever it did before it failed.
    QTest::newRow("hangs at the readout trigger after preparing") << Stall::HangsAtReadoutTrigger << 128;
    QTest::newRow("reads a plate, then drops the connection") << Stall::ReadsThenDropsConnection << 128;
    // One reader at a time, in the order they wait: a reader given up after
    // some work comes back at once, but not ahead of a reader never tried.
    QTest::newRow("one at a time, request left unanswered") << Stall::LeavesRequestUnanswered << 1;
    QTest::newRow("one at a time, request left unanswered after an answer")
        << Stall::AnswersOnceThenLeavesRequestUnanswered << 1;
}

void TestReaderSearch::goodReaderBoundBesideStallingOne()
{
    QFETCH(Stall, stall);
    QFETCH(int, trials);
    // The good reader takes longer to start up than the stalling one and is
    // listed after it: the stalling one is bound first.
    m_driver->goodStartUpMs = 100;
    m_driver->crowd = false;
    m_driver->stall = stall;
    m_controller = std::make_unique<WorkspaceController>();
    m_controller->setReaderTrials(trials, std::chrono::seconds(6), std::chrono::hours(1));
    const auto workspace = m_controller->workspace();
    int stallingBound = 0;
    QObject watch;
    connect(workspace.data(), &Workspace::currentDeviceChanged, &watch,
            [&stallingBound, stall](const QSharedPointer<Device>& device) {
                if (!device || device->location() != StallingLocation) {
                    return;
                }
                ++stallingBound;
                switch (stall) {
                case Stall::AnswersOnceThenLeavesRequestUnanswered:
                    device->execute(Device::DF_FirmwareInfo);
                    break;
                case Stall::HangsAtReadoutTrigger:
                case Stall::ReadsThenDropsConnection:
                    // Prepared, then read (or triggered).
                    device->execute(Device::DF_FirmwareInfo);
                    device->execute(Device::DF_LuminescenceMeasurement);
                    break;
                default:
                    break;
                }
            });
    const auto goodBound = [&] {
        const auto device = workspace->currentDevice();
        return device && device->isOpen() && device->location() == GoodLocation;
    };
    m_driver->listing = true;

    // Each pass takes a poll (2 s): the good reader is bound within a pass or
    // two of the first, not after the stalling one has taken its place again
    // and again.
    QTRY_VERIFY_WITH_TIMEOUT(goodBound() || stallingBound > 3, qel::test::waitBound());
    QVERIFY2(goodBound(),
             qPrintable(QStringLiteral("the stalling reader was bound %1 times").arg(stallingBound)));
    QVERIFY(stallingBound >= 1);
    QVERIFY(stallingBound <= 2);
}

int main(int argc, char** argv)
{
    int appArgc = 1;
    QApplication application(appArgc, argv);
    TestReaderSearch test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_readersearch.moc"
