// The application's firmware updater against the real driver and the reader
// emulator with its bootloader: the published package is fetched from an HTTPS
// server of the test's own, flashed over the fake USB bus, and the reader comes
// back with the published version. A reader reached over the network is not
// offered the update.

#include "firmwarepackage.h"
#include "firmwarerig.h"
#include "httpsserver.h"
#include "networkreader.h"
#include "update/deviceupdater.h"

#include "emulatedbootloader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace qel::devices;
using namespace qel::test;

namespace {
constexpr int Wait = 60000;
// What the emulated reader runs before an update (its standard model).
constexpr uint32_t InstalledSystem = 100;
constexpr uint32_t InstalledStm = 10203;
constexpr uint32_t Published = InstalledSystem + 1;

// Holds the reader for the updater, which keeps only a weak link; the test owns it.
QSharedPointer<Device> borrowed(Device* device)
{
    return QSharedPointer<Device>(device, [](Device*) {});
}
} // namespace

class TestDeviceUpdateEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void usbReaderIsUpdatedAndThenUpToDate();
    void networkReaderIsNotOfferedTheUpdate();

private:
    void publish(QByteArray const& package);
    void setUp(DeviceUpdater& updater);

    HttpsServer m_server;
    QTemporaryDir m_dir;
};

void TestDeviceUpdateEndToEnd::initTestCase()
{
    // The traffic of whole transfers would drown the test's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.devices.zelvat.*.debug=false"));
    if (!QSslSocket::supportsSsl())
        QSKIP("No TLS library.");
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.start());
}

void TestDeviceUpdateEndToEnd::publish(QByteArray const& package)
{
    m_server.route(QStringLiteral("/device-updates/info.json"),
                   QStringLiteral("{\"kelv96\": {\"version\": \"%1\", \"file\": \"kelvor96-%1.zip\"}}")
                       .arg(Published)
                       .toUtf8());
    m_server.route(QStringLiteral("/device-updates/kelvor96-%1.zip").arg(Published), package);
}

void TestDeviceUpdateEndToEnd::setUp(DeviceUpdater& updater)
{
    updater.setBaseUrl(QUrl(m_server.base() + QStringLiteral("/device-updates/")));
    updater.setSslConfiguration(m_server.clientConfiguration());
    updater.setDownloadFolder(m_dir.path());
}

void TestDeviceUpdateEndToEnd::usbReaderIsUpdatedAndThenUpToDate()
{
    FirmwareRig rig;
    QVERIFY(rig.device->open());
    QTRY_VERIFY_WITH_TIMEOUT(rig.device->hasFeature(Device::DF_FirmwareUpdate), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(rig.device->descriptor(Device::DF_FirmwareInfo).toUInt(), InstalledSystem,
                              Wait);

    Package package;
    package.manifest.insert("version", static_cast<qint64>(Published));
    package.addStm("stm-rev-c", InstalledStm + 1, "stm-c.bin",
                   stmImage(InstalledStm + 1, "stm-rev-c", 3000, Published));
    QString const path = m_dir.filePath(QStringLiteral("package.zip"));
    QVERIFY(package.write(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    publish(file.readAll());

    DeviceUpdater updater;
    setUp(updater);
    QSharedPointer<Device> const reader = borrowed(rig.device.get());
    updater.setDevice(reader);
    QVERIFY(updater.updatable());
    QCOMPARE(updater.deviceVersion(), QString::number(InstalledSystem));
    updater.refresh();
    QTRY_COMPARE_WITH_TIMEOUT(updater.status(), DeviceUpdater::UpdateAvailable, Wait);
    QCOMPARE(updater.availableDeviceVersion(), QString::number(Published));

    QSignalSpy progress(&updater, &DeviceUpdater::currentProgressChanged);
    updater.execute();
    QCOMPARE(updater.status(), DeviceUpdater::UpdateInProgress);
    QTRY_VERIFY_WITH_TIMEOUT(updater.status() != DeviceUpdater::UpdateInProgress, Wait);
    QVERIFY2(updater.status() != DeviceUpdater::Error, qPrintable(updater.errorTrId()));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(updater.currentProgress(), updater.maxProgress());
    QCOMPARE(rig.bootloader->installedImages().size(), 1);
    QCOMPARE(rig.emulator->model().versions[0], Published);
    QTRY_COMPARE_WITH_TIMEOUT(updater.deviceVersion(), QString::number(Published), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(updater.status(), DeviceUpdater::NoUpdateAvailable, Wait);

    // Asked again, the server's version is the reader's: nothing to offer.
    updater.refresh();
    QCOMPARE(updater.status(), DeviceUpdater::CheckInProgress);
    QTRY_COMPARE_WITH_TIMEOUT(updater.status(), DeviceUpdater::NoUpdateAvailable, Wait);
    updater.setDevice({});
}

void TestDeviceUpdateEndToEnd::networkReaderIsNotOfferedTheUpdate()
{
    NetworkReader network;
    new qel::emulator::EmulatedBootloader(*network.emulator);
    QVERIFY(network.open());
    QTRY_COMPARE_WITH_TIMEOUT(network.device->descriptor(Device::DF_FirmwareInfo).toUInt(), InstalledSystem,
                              Wait);
    publish(QByteArray("package"));

    DeviceUpdater updater;
    setUp(updater);
    QSharedPointer<Device> const reader = borrowed(network.device.get());
    updater.setDevice(reader);
    updater.refresh();
    QTRY_COMPARE_WITH_TIMEOUT(updater.status(), DeviceUpdater::UpdateAvailable, Wait);
    // The settings screen asks for USB instead; the update itself is refused.
    QVERIFY(!updater.updatable());
    int const requests = m_server.requests().size();
    updater.execute();
    QCOMPARE(updater.status(), DeviceUpdater::UpdateAvailable);
    QCOMPARE(m_server.requests().size(), requests);
    QVERIFY(network.emulator->fromHost(0x0100).isEmpty());
    updater.setDevice({});
}

QTEST_GUILESS_MAIN(TestDeviceUpdateEndToEnd)
#include "tst_deviceupdateendtoend.moc"
