// The controller's search for a reader on a network that keeps announcing
// readers which never finish their start-up: a reader that got further than
// they did is not queued behind every one of them.

#include "evaluation/evaluation.h"
#include "evaluation/platevalidation.h"
#include "ostrelcontext.h"
#include "serialization/serializeable.h"
#include "testtime.h"
#include "workspacecontroller.h"

#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/devicedriver.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

using qel::devices::Device;
using qel::devices::DeviceBroker;
using qel::devices::DeviceDriver;
using qel::devices::DeviceInfo;

namespace {

constexpr char DriverUri[] = "com.zelvat.kelvor96.crowd";
const QString GoodLocation = QStringLiteral("10.0.0.1:7000");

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
        for (int i = 0; i < 4; ++i) {
            m_crowd << DeviceInfo(DeviceInfo::Network, uri(),
                                  QStringLiteral("10.0.1.%1:7000").arg(m_crowd.size() + 1),
                                  QStringLiteral("crowd"), QString());
        }
        return QList<DeviceInfo>{DeviceInfo(DeviceInfo::Network, uri(), GoodLocation, QStringLiteral("good"),
                                            QStringLiteral("G1"))} +
               m_crowd;
    }
    Device* createDevice(const DeviceInfo& info, bool) const override
    {
        const bool good = info.location() == GoodLocation;
        auto* device = new CrowdReader(info, good ? goodStartUpMs : -1);
        if (good) {
            goodDevices << device;
        }
        return device;
    }

    bool listing = false;
    int goodStartUpMs = 0;
    mutable QList<QPointer<Device>> goodDevices;

private:
    QList<DeviceInfo> m_crowd;
};

} // namespace

class TestReaderSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readerThatGotFurtherIsNotQueuedBehindTheCrowd_data();
    void readerThatGotFurtherIsNotQueuedBehindTheCrowd();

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

int main(int argc, char** argv)
{
    int appArgc = 1;
    QApplication application(appArgc, argv);
    TestReaderSearch test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_readersearch.moc"
