/*
 * Tests of DeviceBroker: loading device plug-ins from a folder tree, the driver registry, the
 * merged and sorted list of available readers, and device creation. The broker's state is
 * process-wide, so the test slots run as one sequence. initTestCase builds a folder holding a text
 * file, a foreign plug-in, and the simulator plug-in in a subfolder. Each later slot relies on
 * what the earlier ones registered, which fixes the expected counts: one simulated reader, then
 * three readers, then four. FakeDriver adds drivers with fixed readers without loading any
 * plug-in.
 */
#include "logcapture.h"

#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/devicedriver.h"
#include "devices/devices.h"
#include "programfolder.h"

#include <QtTest>

#include <QPluginLoader>
#include <QTemporaryDir>

#include <memory>

using namespace qel::devices;

namespace {

// The driver URI the simulator plug-in registers, used both before it is loaded and for creating a
// simulated reader afterwards.
const QString simulatorUri = QStringLiteral("com.zelvat.kelvor96.simulator");

class NullDevice : public Device
{
    Q_OBJECT

public:
    using Device::Device;
    bool open() override { return true; }
    void close() override {}
    void update() override {}
    void reset() override {}

protected:
    void executeImpl(DeviceFeature) override {}
};

// A driver of the test's own: reports fixed readers and makes a device only for USB HID.
class FakeDriver : public DeviceDriver
{
public:
    FakeDriver(QString uri, QList<DeviceInfo> readers)
        : m_uri(std::move(uri))
        , m_readers(std::move(readers))
    {
    }
    QString uri() const override { return m_uri; }
    // Returning nullptr for any interface but USB HID gives createDevice a driver that is
    // registered but refuses the reader.
    Device* createDevice(const DeviceInfo& info, bool) const override
    {
        return info.interface() == DeviceInfo::UsbHid ? new NullDevice(info, nullptr) : nullptr;
    }
    QList<DeviceInfo> availableDevices() override { return m_readers; }

private:
    QString m_uri;
    QList<DeviceInfo> m_readers;
};

bool copyInto(const QString& file, const QString& folder)
{
    // mkpath succeeds when the folder already exists. QFile::copy does not overwrite, so the copy
    // fails if the target file is already there.
    return QDir().mkpath(folder) && QFile::copy(file, folder + QLatin1Char('/') + QFileInfo(file).fileName());
}

} // namespace

// The broker's registries live for the whole process, so the functions below
// build on each other in declaration order.
class TestDeviceBroker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingRegisteredYet();
    void folderScanLoadsOnlyDevicePlugins();
    void sameFolderTwiceLoadsAgain();
    void symbolicLinksAndNonLibrariesAreNotLoaded();
    void availableDevicesAreSorted();
    void laterDriverReplacesEarlier();
    void createDevice_data();
    void createDevice();
    void versionText();

private:
    // Beside the test binary rather than in the temporary folder, which may forbid running code.
    QTemporaryDir m_folder{QCoreApplication::applicationDirPath() + QStringLiteral("/brokerscan-XXXXXX")};
};

void TestDeviceBroker::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // A text file, a foreign plug-in and the simulated reader one level down.
    QFile text(m_folder.filePath("README.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a plug-in\n");
    text.close();
    // The foreign plug-in goes at the top level and the simulator plug-in in a "simulator"
    // subfolder, so the scan has to descend to find the only device plug-in.
    QVERIFY(copyInto(qel::test::besideProgram(QStringLiteral(QEL_FOREIGN_PLUGIN)), m_folder.path()));
    QVERIFY(copyInto(qel::test::besideProgram(QStringLiteral(QEL_SIMULATOR_PLUGIN)),
                     m_folder.filePath("simulator")));
}

void TestDeviceBroker::nothingRegisteredYet()
{
    QVERIFY(DeviceBroker::availableDevices().isEmpty());
    QVERIFY(DeviceBroker::availableDrivers().isEmpty());
    LogCapture log;
    // An unregistered driver logs two warnings, "Unknown driver:" and the failure to create, and
    // nothing else.
    QVERIFY(!DeviceBroker::createDevice(DeviceInfo(DeviceInfo::UsbHid, simulatorUri, "", "", ""), false));
    QCOMPARE(log.count(QtWarningMsg, "Unknown driver:"), 1);
    QCOMPARE(log.count(QtWarningMsg, "Driver \"com.zelvat.kelvor96.simulator\" failed to create a device."),
             1);
    QCOMPARE(log.count(QtWarningMsg, QString()), 2);
}

void TestDeviceBroker::folderScanLoadsOnlyDevicePlugins()
{
    LogCapture log;
    DeviceBroker::loadAllDevicePlugins(m_folder.path());

    const QStringList failures = log.matching(QtWarningMsg, "Failed to load device plugin");
    // Both the text file and the foreign plug-in fail with a warning, and these are the only
    // warnings. The simulator plug-in, one level down, is the only one loaded.
    QCOMPARE(failures.size(), 2);
    QVERIFY2(failures.at(0).contains("README.txt") || failures.at(1).contains("README.txt"),
             qPrintable(failures.join('\n')));
    QVERIFY(failures.join('\n').contains("libQelForeignTestPlugin"));
    QCOMPARE(log.count(QtWarningMsg, QString()), 2);

    const QStringList loaded = log.matching(QtInfoMsg, "Loaded device plugin");
    QCOMPARE(loaded.size(), 1);
    // The info line ends with the plug-in's path and its metadata: manufacturer, URL, resource id
    // and version, each on a tab-indented line.
    QVERIFY2(loaded.first().endsWith("libQelSimulatorPlugin.so\" \n\tManufacturer: Zelvat \n\tURL: "
                                     "https://zelvat.example/simulator \n\tResource ID: com.zelvat.simulator "
                                     "\n\tVersion: 1.0.0"),
             qPrintable(loaded.first()));

    QCOMPARE(DeviceBroker::availableDrivers(), QStringList{simulatorUri});
    const QList<DeviceBroker::PluginInfo> plugins = DeviceBroker::loadedPlugins();
    QCOMPARE(plugins.size(), 1);
    QCOMPARE(plugins.first().path, m_folder.filePath("simulator/libQelSimulatorPlugin.so"));
    QCOMPARE(plugins.first().manufacturer, QStringLiteral("Zelvat"));
    QCOMPARE(plugins.first().url, QUrl("https://zelvat.example/simulator"));
    QCOMPARE(plugins.first().resourceId, QStringLiteral("com.zelvat.simulator"));
    QCOMPARE(plugins.first().version, QStringLiteral("1.0.0"));

    // The text file never reached a loader; the foreign plug-in keeps its loader.
    QCOMPARE(DeviceBroker::LOADERS.size(), 2);
    // The single reader is the simulator's default one.
    QCOMPARE(DeviceBroker::availableDevices().size(), 1);
}

void TestDeviceBroker::sameFolderTwiceLoadsAgain()
{
    LogCapture log;
    // A second scan loads the simulator again and adds a second plugin entry, but its driver
    // replaces the first under the same URI, so drivers and readers do not double.
    DeviceBroker::loadAllDevicePlugins(m_folder.path());
    QCOMPARE(log.count(QtInfoMsg, "Loaded device plugin"), 1);
    QCOMPARE(DeviceBroker::loadedPlugins().size(), 2);
    QCOMPARE(DeviceBroker::availableDrivers(), QStringList{simulatorUri});
    QCOMPARE(DeviceBroker::availableDevices().size(), 1);
}

void TestDeviceBroker::symbolicLinksAndNonLibrariesAreNotLoaded()
{
    QTemporaryDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/brokerlinks-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString plugin = qel::test::besideProgram(QStringLiteral(QEL_FOREIGN_PLUGIN));
    QVERIFY(QFile::link(plugin, folder.filePath("libLinked.so")));
    QVERIFY(QDir().mkpath(folder.filePath("sub")));
    QVERIFY(QFile::link(QFileInfo(plugin).absolutePath(), folder.filePath("sub/linkedfolder")));
    QVERIFY(QFile::copy(plugin, folder.filePath(".libHidden.so")));
    const int loaders = DeviceBroker::LOADERS.size();

    LogCapture log;
    // A symbolic link to a file, a linked folder, and a file whose name starts with a dot are all
    // skipped without a warning or a loader.
    DeviceBroker::loadAllDevicePlugins(folder.path());
    QCOMPARE(log.count(QtWarningMsg, QString()), 0);
    QCOMPARE(DeviceBroker::LOADERS.size(), loaders);

    // Asked directly, the broker refuses what it would not scan, without a loader.
    QVERIFY(!DeviceBroker::loadPlugin(folder.filePath("libLinked.so")));
    QVERIFY(!DeviceBroker::loadPlugin(m_folder.filePath("README.txt")));
    QVERIFY(!DeviceBroker::loadPlugin(m_folder.filePath("simulator")));
    // Direct loading refuses a link, a non-library, a folder and a missing file, with one warning
    // each and no loader kept.
    QVERIFY(!DeviceBroker::loadPlugin(m_folder.filePath("missing.so")));
    QCOMPARE(log.count(QtWarningMsg, "Failed to load device plugin"), 4);
    QCOMPARE(DeviceBroker::LOADERS.size(), loaders);
}

void TestDeviceBroker::availableDevicesAreSorted()
{
    const DeviceInfo network(DeviceInfo::Network, "com.test.a", "10.0.0.1:4000", "A", "1");
    const DeviceInfo usb(DeviceInfo::UsbHid, "com.test.b", "usb-1", "Z", "9");
    // The network reader's driver is registered first. The simulator and its one reader from the
    // scan are still present.
    DeviceBroker::registerDriver<FakeDriver>(QStringLiteral("com.test.a"), QList<DeviceInfo>{network});
    DeviceBroker::registerDriver<FakeDriver>(QStringLiteral("com.test.b"), QList<DeviceInfo>{usb});

    const QList<DeviceInfo> devices = DeviceBroker::availableDevices();
    QCOMPARE(devices.size(), 3);
    // The order follows the interface, simulator then USB HID then network, not the order of
    // registration or the driver names.
    QCOMPARE(devices.at(0).interface(), DeviceInfo::Simulator);
    QCOMPARE(devices.at(1), usb);
    QCOMPARE(devices.at(2), network);
}

void TestDeviceBroker::laterDriverReplacesEarlier()
{
    auto first = std::make_shared<FakeDriver>(QStringLiteral("com.test.c"), QList<DeviceInfo>{});
    std::weak_ptr<FakeDriver> watch = first;
    // The broker holds the only reference to the first driver once it is moved in, so replacing it
    // under the same URI destroys it, and watch then expires.
    DeviceBroker::addDriver(std::move(first));
    DeviceBroker::addDriver(std::make_shared<FakeDriver>(
        QStringLiteral("com.test.c"),
        QList<DeviceInfo>{DeviceInfo(DeviceInfo::Serial, "com.test.c", "", "", "")}));
    QVERIFY(watch.expired());
    QCOMPARE(DeviceBroker::availableDrivers().count(QStringLiteral("com.test.c")), 1);
    // The three readers from before plus the replacement's serial reader; the first driver of this
    // URI offered none.
    QCOMPARE(DeviceBroker::availableDevices().size(), 4);
}

void TestDeviceBroker::createDevice_data()
{
    QTest::addColumn<DeviceInfo>("info");
    QTest::addColumn<bool>("created");
    QTest::addColumn<int>("unknownDriverWarnings");
    QTest::addColumn<int>("failureWarnings");

    // An empty driver name counts as an unknown driver. Only the "driver refuses the interface"
    // row reaches a registered driver that returns nullptr, so it gets the failure warning without
    // the unknown-driver one.
    QTest::newRow("empty driver") << DeviceInfo(DeviceInfo::UsbHid, "", "l", "n", "s") << false << 1 << 1;
    QTest::newRow("unregistered driver")
        << DeviceInfo(DeviceInfo::UsbHid, "com.nobody", "l", "n", "s") << false << 1 << 1;
    QTest::newRow("driver refuses the interface")
        << DeviceInfo(DeviceInfo::Network, "com.test.a", "l", "n", "s") << false << 0 << 1;
    QTest::newRow("driver makes the device")
        << DeviceInfo(DeviceInfo::UsbHid, "com.test.a", "l", "n", "s") << true << 0 << 0;
    QTest::newRow("simulated reader")
        << DeviceInfo(DeviceInfo::Simulator, simulatorUri, "simulator:1", "Kelvor96 Simulator", "SIM-0001")
        << true << 0 << 0;
}

void TestDeviceBroker::createDevice()
{
    QFETCH(DeviceInfo, info);
    QFETCH(bool, created);
    QFETCH(int, unknownDriverWarnings);
    QFETCH(int, failureWarnings);

    LogCapture log;
    // The created device has no parent, so the caller owns it and the unique_ptr deletes it.
    std::unique_ptr<Device> device(DeviceBroker::createDevice(info, false));
    QCOMPARE(bool(device), created);
    if (device) {
        QCOMPARE(device->deviceInfo(), info);
        QVERIFY(!device->parent());
    }
    // Every request is logged once at info level, whether or not a device is made.
    QCOMPARE(log.count(QtInfoMsg, "Creating device:"), 1);
    QCOMPARE(log.count(QtWarningMsg, "Unknown driver:"), unknownDriverWarnings);
    // Of the captured warnings, only the failure message begins with "Driver ", so this counts
    // failures alone.
    const QStringList failures = log.matching(QtWarningMsg, "Driver ");
    QCOMPARE(failures.size(), failureWarnings);
    if (failureWarnings) {
        QCOMPARE(failures.first(),
                 QStringLiteral("Driver \"%1\" failed to create a device.").arg(info.driver()));
    }
}

void TestDeviceBroker::versionText()
{
    // version() must read "v1.4.0" followed by eight lowercase hex digits in parentheses.
    QVERIFY2(QRegularExpression("^v1\\.4\\.0 \\([0-9a-f]{8}\\)$").match(version()).hasMatch(),
             qPrintable(version()));
}

QTEST_GUILESS_MAIN(TestDeviceBroker)
#include "tst_devicebroker.moc"
