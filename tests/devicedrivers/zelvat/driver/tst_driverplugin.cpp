// The real plug-in module, loaded by the device library from a "devicedrivers"
// folder: its log lines, metadata, catalogues and driver; and end to end over
// the network: discovery finds the emulator, the device opens and measures.

#include "logcapture.h"
#include "testtime.h"

#include "discoveryresponder.h"
#include "driverrig.h"

#include "devices/device.h"
#include "devices/devicebroker.h"
#include "devices/luminescencemeasurement_config.h"
#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace qel::devices;
using qel::emulator::DiscoveryResponder;
using qel::emulator::ReaderEmulator;

namespace {
// One bound, taken from the shared test-time helper, used for every wait in this case and computed
// once at start-up.
const int Wait = qel::test::waitBound();
constexpr char const* DriverUri = "com.zelvat.kelvor96";
} // namespace

// The plug-in is loaded once, in initTestCase, and every later slot works against what that load
// registered with DeviceBroker. That broker state is shared by the whole process, so the slots
// depend on initTestCase running first.
class TestDriverPlugin : public QObject
{
    Q_OBJECT

private slots:
    // Copies the built module into a fresh devicedrivers folder, so that the broker loads exactly
    // this file. The driver's log lines are captured while the load runs, for
    // logsTheInterfacesAndRegistersTheDriver to compare later.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QDir root(m_folder.path());
        QVERIFY(root.mkdir("devicedrivers"));
        const QString plugin = qel::test::besideProgram(QStringLiteral(QEL_ZELVAT_PLUGIN));
        QString const target = root.filePath("devicedrivers/" + QFileInfo(plugin).fileName());
        QVERIFY(QFile::copy(plugin, target));

        // Created before the load, so that the lines the load logs fall within the capture.
        LogCapture log;
        DeviceBroker::loadAllDevicePlugins(root.filePath("devicedrivers"));
        for (auto const& message : log.messages()) {
            // Only lines of the driver category are kept, so the later comparison sees nothing
            // else.
            if (message.category == QLatin1String("qel.devices.driver"))
                m_driverLines << message.text;
        }
    }

    void logsTheInterfacesAndRegistersTheDriver()
    {
        // The lines are compared as a whole list: an extra, missing or reordered line fails the
        // test as surely as a changed one.
        QStringList const expected{"Available Zelvat device interfaces:",
                                   "\t [ ] Orx96 Serial",
                                   "\t [ ] Orx96 Hid",
                                   "\t [ ] OrxOne",
                                   "\t [ ] Development",
                                   "\t [x] Kelv96",
                                   "\t [x] Network"};
        QCOMPARE(m_driverLines, expected);
        // The broker offers exactly one driver, the one this module registers.
        QCOMPARE(DeviceBroker::availableDrivers(), QStringList{DriverUri});
    }

    void metadataAndCatalogues()
    {
        auto const plugins = DeviceBroker::loadedPlugins();
        // Exactly one plug-in is loaded, since the folder holds only the copied module.
        QCOMPARE(plugins.size(), 1);
        QCOMPARE(plugins.front().version, QStringLiteral("1.5.0"));
        QCOMPARE(plugins.front().resourceId, QStringLiteral("com.zelvat"));
        QVERIFY(!plugins.front().manufacturer.isEmpty());
        QVERIFY(plugins.front().url.isValid());

        // Each language's catalogue must be present in the Qt resource tree under the com.zelvat
        // prefix; QVERIFY2 names the language that is missing.
        for (auto const language : {"de", "en", "es", "fr", "ja", "ko", "pt", "zh_CN"})
            QVERIFY2(QFile::exists(QStringLiteral(":/qel/devices/com.zelvat/plugin_%1.qm").arg(language)),
                     language);
        // Finding a file is not enough: one lookup per catalogue checks that it holds real
        // translations, keyed by the plug-in's prefixed ids with no context.
        QTranslator german;
        QVERIFY(german.load(":/qel/devices/com.zelvat/plugin_de.qm"));
        QCOMPARE(german.translate(nullptr, "com.zelvat-UNKNOWN_ERROR"), QStringLiteral("Unbekannter Fehler"));
        QTranslator english;
        QVERIFY(english.load(":/qel/devices/com.zelvat/plugin_en.qm"));
        QCOMPARE(english.translate(nullptr, "com.zelvat-Kelv96-mismatched-luminescence-measurement-report"),
                 QStringLiteral("Mismatch between configuration and measurement."));
        QCOMPARE(english.translate(nullptr, "com.zelvat-Orx96-ERROR_TEMPERATURE"),
                 QStringLiteral("Device temperature is out of specification range"));
    }

    // Each row is a DeviceInfo the driver must refuse: an interface other than Network, or a
    // Network location that is not host:port. The IPv6 row has colons but no brackets, so its host
    // and port are ambiguous.
    void createDeviceRefusesOtherInterfacesAndBadLocations_data()
    {
        QTest::addColumn<int>("interface");
        QTest::addColumn<QString>("location");
        QTest::newRow("simulator") << int(DeviceInfo::Simulator) << "127.0.0.1:7311";
        QTest::newRow("serial") << int(DeviceInfo::Serial) << "/dev/ttyS0";
        QTest::newRow("no port") << int(DeviceInfo::Network) << "127.0.0.1";
        QTest::newRow("bare IPv6") << int(DeviceInfo::Network) << "fe80::1:7311";
    }

    void createDeviceRefusesOtherInterfacesAndBadLocations()
    {
        QFETCH(int, interface);
        QFETCH(QString, location);
        DeviceInfo const info(DeviceInfo::Interface(interface), DriverUri, location, "Reader", "S");
        // createDevice returns null on refusal; the unique_ptr deletes a device should one be
        // made.
        std::unique_ptr<Device> device(DeviceBroker::createDevice(info, false));
        QVERIFY(!device);
    }

    void unreachableNetworkReaderReportsADisconnect()
    {
        // The socket's report carries the reason. The device handler reports the
        // same disconnect once more without one when it has wound the connection
        // down; on a slow machine that can come before the check below.
        QString firstReason;
        bool reported = false;
        // Nothing listens on port 1 of loopback: the connection is refused.
        DeviceInfo const info(DeviceInfo::Network, DriverUri, "127.0.0.1:1", "Zelvat Kelvor 96", "S");
        std::unique_ptr<Device> device(DeviceBroker::createDevice(info, false));
        QVERIFY(device);
        Device* const created = device.get();
        // The lambda's context is the device itself, so the connection ends with it. Only the
        // first report with code 0x8009 is recorded; later repeats leave firstReason as it was.
        connect(created, &Device::errorChanged, created, [&, created]() {
            if (!reported && created->errorCode() == 0x8009) {
                reported = true;
                firstReason = created->errorAdditionalInfoTrId();
            }
        });
        // QTRY spins the event loop, which lets the refused connection be noticed and the signal
        // arrive.
        QTRY_VERIFY_WITH_TIMEOUT(reported, Wait);
        QVERIFY2(!firstReason.isEmpty(), "the disconnect came without its reason");
    }

    void measuresOverTheNetwork()
    {
        if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
            QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
        // The emulator must listen before the discovery record is built, because the record
        // carries its port.
        auto reader = qel::test::luminescenceReader();
        ReaderEmulator& emulator = *reader;
        QVERIFY(emulator.listen());
        DiscoveryResponder responder;
        responder.setRecord(DiscoveryResponder::nodeRecord("K96-NET", emulator.port(), "K96-000123"));
        QVERIFY(responder.bind());

        // Returns the first network entry of a listing, or a default-constructed DeviceInfo when
        // there is none.
        auto networkReader = []() {
            for (auto const& info : DeviceBroker::availableDevices())
                if (info.interface() == DeviceInfo::Network)
                    return info;
            return DeviceInfo();
        };
        // Each listing starts a scan; the answer shows in a later listing.
        QTRY_VERIFY_WITH_TIMEOUT(networkReader().interface() == DeviceInfo::Network, Wait);
        DeviceInfo const info = networkReader();
        QCOMPARE(info.driver(), QString(DriverUri));
        // The location pairs loopback with the port the record announced, which is the emulator's
        // port.
        QCOMPARE(info.location(), QStringLiteral("127.0.0.1:%1").arg(emulator.port()));
        QCOMPARE(info.name(), QStringLiteral("Zelvat Kelvor 96"));
        QCOMPARE(info.serial(), QStringLiteral("K96-000123"));

        std::unique_ptr<Device> device(DeviceBroker::createDevice(info, false));
        QVERIFY(device);
        // The device connects on creation: the emulator sees its client before open() is called.
        QTRY_VERIFY_WITH_TIMEOUT(emulator.hasClient(), Wait);
        QVERIFY(device->open());
        QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_LuminescenceMeasurement), Wait);
        // The listing named the reader "Zelvat Kelvor 96"; after opening, the device's name
        // becomes "Zelvat Kelvor96", so the test waits for that change.
        QTRY_COMPARE_WITH_TIMEOUT(device->name(), QStringLiteral("Zelvat Kelvor96"), Wait);

        LuminescenceMeasurement_config config;
        // Only the integration time is set; the wells keep the config's default.
        config.setIntegrationTime(std::chrono::milliseconds(100));
        device->setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(config));
        QSignalSpy executed(device.get(), &Device::executed);
        device->execute(Device::DF_LuminescenceMeasurement);
        QVERIFY(executed.wait(Wait));
        // executed carries (feature, ok, values): the values are one float per well of the 96-well
        // plate, each equal to the emulator's plate map.
        QCOMPARE(executed.at(0).at(0).value<Device::DeviceFeature>(), Device::DF_LuminescenceMeasurement);
        QVERIFY(executed.at(0).at(1).toBool());
        auto const values = executed.at(0).at(2).value<QList<float>>();
        QCOMPARE(values.size(), 96);
        for (int well = 0; well < 96; ++well)
            QCOMPARE(values.at(well), emulator.model().plateMap.at(well));
        // Error code 0 confirms that the run left no error behind.
        QCOMPARE(device->errorCode(), 0);
    }

private:
    QTemporaryDir m_folder;
    QStringList m_driverLines;
};

QTEST_GUILESS_MAIN(TestDriverPlugin)
#include "tst_driverplugin.moc"
