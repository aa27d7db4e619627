// The places a reader's id is announced from, through the driver and its
// discovery: forged or broken records, copies on other ports and addresses,
// copies that are readers of their own. Each place gets its turn, and the
// reader itself is bound in the end. Discovery broadcasts: these tests run
// only inside the private network namespace of the test runner.

#include "driverrig.h"
#include "fakehidbackend.h"
#include "hostilepeers.h"
#include "testtime.h"

#include "hidbackend.h"
#include "network/nodediscoveryhelper.h"
#include "plugin/kelvor96driver.h"

#include "devices/device.h"

#include <QSignalSpy>
#include <QtTest>

using namespace qel::devices;
using namespace qel::devices::zelvat;
using qel::emulator::ReaderEmulator;
using qel::test::DiscoveryPeers;

namespace {
const int Wait = qel::test::waitBound();
const QString Id = QStringLiteral("K96-place");
// The serial number the emulator reports.
const QString Serial = QStringLiteral("K96-000123");

QJsonObject announcement(quint16 port)
{
    return qel::test::record(Id, port, Serial);
}

QString locationOf(ReaderEmulator const& reader)
{
    return QStringLiteral("127.0.0.1:%1").arg(reader.port());
}

// The driver and its discovery, and a search for the reader announced as Id
// done as the program does it: the place listed is tried, one that fails
// makes way for the next listed, and a place tried already waits for the
// next scan.
struct Search
{
    Search()
        : driver(discovery)
    {
        setHidBackend(std::make_shared<qel::test::FakeHidBackend>());
    }
    ~Search() { setHidBackend(nullptr); }

    // The reader the driver lists for Id; its location is empty when none.
    DeviceInfo listed()
    {
        for (DeviceInfo const& info : driver.availableDevices()) {
            if (info.interface() == DeviceInfo::Network && info.serial() == Serial)
                return info;
        }
        return {};
    }

    bool scanEnd()
    {
        QSignalSpy scanned(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        discovery.rescan();
        return scanned.wait(Wait);
    }

    // The reader that started up, null when none did within `trials` tries.
    std::unique_ptr<Device> bind(int trials)
    {
        QSet<QString> sinceScan;
        for (int scans = 0; tried.size() < trials && scans <= trials;) {
            DeviceInfo const info = listed();
            if (info.location().isEmpty() || sinceScan.contains(info.location())) {
                if (!scanEnd())
                    return {};
                sinceScan.clear();
                ++scans;
                continue;
            }
            sinceScan.insert(info.location());
            tried << info.location();
            std::unique_ptr<Device> device(driver.createDevice(info, false));
            if (!device || !device->open())
                continue;
            (void)QTest::qWaitFor(
                [&device]() { return !device->isOpen() || !device->availableFeatures().isEmpty(); }, Wait);
            if (device->isOpen() && !device->availableFeatures().isEmpty())
                return device;
        }
        return {};
    }

    NodeDiscoveryHelper discovery;
    Kelvor96Driver driver;
    QStringList tried;
};

enum class Form
{
    Field,        // the reader's record with one field forged
    OtherService, // a record of another service from the reader's own place
};
} // namespace

class TestReaderPlaces : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
            QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
    }

    void unusableRecordTakesNoPlace_data()
    {
        QTest::addColumn<QString>("key");
        // Undefined: the key is left out.
        QTest::addColumn<QJsonValue>("value");
        // Sent from the reader's own address and port, after the reader's record.
        QTest::addColumn<bool>("fromTheReader");
        QJsonValue const service(QStringLiteral("device:com.zelvat.oramix96"));
        QTest::newRow("another service first") << "service" << service << false;
        QTest::newRow("port not a number first") << "port" << QJsonValue("x") << false;
        QTest::newRow("port past 65535 first") << "port" << QJsonValue(70000) << false;
        QTest::newRow("port 0 first") << "port" << QJsonValue(0) << false;
        QTest::newRow("no port first") << "port" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no service first") << "service" << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("another service from the reader's place") << "service" << service << true;
    }

    // A record the driver cannot use is refused when it is read: it neither
    // stands for the node nor replaces the reader's record.
    void unusableRecordTakesNoPlace()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, fromTheReader);
        std::unique_ptr<ReaderEmulator> const reader = qel::test::luminescenceReader();
        QVERIFY(reader->listen());
        QJsonObject forged = announcement(reader->port());
        if (value.isUndefined())
            forged.remove(key);
        else
            forged.insert(key, value);
        DiscoveryPeers peers;
        peers.readers << announcement(reader->port());
        peers.senders << forged;
        // From another machine, or from the reader's own address.
        if (!fromTheReader)
            peers.senderAddresses << qel::test::loopbackHost(0);
        peers.sendersAtOnce = true;
        peers.sendersFirst = !fromTheReader;
        QVERIFY(peers.bind());

        Search search;
        QVERIFY(search.scanEnd());
        QJsonObject const kept = search.discovery.knownHosts().value(Id);
        QCOMPARE(kept.value("port").toInt(), int(reader->port()));
        QCOMPARE(kept.value("service").toString(), QStringLiteral("device:com.zelvat.kelvor96"));
        std::unique_ptr<Device> const bound = search.bind(2);
        QVERIFY2(bound, qPrintable(search.tried.join(", ")));
        QCOMPARE(bound->location(), locationOf(*reader));
    }

    void everyPlaceGetsItsTurn_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<bool>("ownAddresses");
        QTest::newRow("four refusing ports of one sender") << 4 << false;
        QTest::newRow("forty refusing addresses") << 40 << true;
    }

    // Places announced for the reader's id before the reader itself, all
    // refusing: each is tried once, and the reader gets its turn.
    void everyPlaceGetsItsTurn()
    {
        QFETCH(int, places);
        QFETCH(bool, ownAddresses);
        std::unique_ptr<ReaderEmulator> const reader = qel::test::luminescenceReader();
        QVERIFY(reader->listen());
        DiscoveryPeers peers;
        peers.readers << announcement(reader->port());
        for (int i = 0; i < places; ++i) {
            // Nothing listens on these ports: connections are refused.
            peers.senders << announcement(ownAddresses ? 20999 : quint16(1 + i));
            if (ownAddresses)
                peers.senderAddresses << qel::test::loopbackHost(i);
        }
        peers.sendersAtOnce = true;
        peers.sendersFirst = true;
        QVERIFY(peers.bind());

        Search search;
        QVERIFY(search.scanEnd());
        std::unique_ptr<Device> const bound = search.bind(places + 4);
        QVERIFY2(bound, qPrintable(search.tried.join(", ")));
        QCOMPARE(bound->location(), locationOf(*reader));
        QVERIFY2(search.tried.size() <= places + 1, qPrintable(search.tried.join(", ")));
    }

    void readerComesBackFirstAfterARestart_data()
    {
        QTest::addColumn<bool>("otherService");
        QTest::newRow("refusing copy") << false;
        QTest::newRow("copy of another service") << true;
    }

    // The reader is bound, goes away and comes back on the same port; a copy
    // answered behind it all the time. The reader is listed again first.
    void readerComesBackFirstAfterARestart()
    {
        QFETCH(bool, otherService);
        std::unique_ptr<ReaderEmulator> const reader = qel::test::luminescenceReader();
        QVERIFY(reader->listen());
        DiscoveryPeers peers;
        peers.readers << announcement(reader->port());
        QJsonObject copy = announcement(qel::test::closedPort());
        if (otherService)
            copy.insert("service", "device:com.zelvat.oramix96");
        peers.senders << copy;
        peers.senderAddresses << qel::test::loopbackHost(0);
        peers.sendersAtOnce = true;
        QVERIFY(peers.bind());

        Search search;
        QVERIFY(search.scanEnd());
        std::unique_ptr<Device> bound = search.bind(2);
        QVERIFY(bound);
        QCOMPARE(bound->location(), locationOf(*reader));
        bound.reset();

        // Away until discovery has let go of its place.
        peers.readersAnswer = false;
        for (int scan = 0; search.listed().location() == locationOf(*reader); ++scan) {
            QVERIFY(scan < 8);
            QVERIFY(search.scanEnd());
        }
        peers.readersAnswer = true;
        QVERIFY(search.scanEnd());
        QCOMPARE(search.listed().location(), locationOf(*reader));
        search.tried.clear();
        bound = search.bind(1);
        QVERIFY(bound);
        QCOMPARE(bound->location(), locationOf(*reader));
    }

    // A reader that answers first with the reader's id and serial number is
    // a reader of its own: it reports another serial number, or drops each
    // connection soon after its start-up. It goes behind the reader, which
    // is bound.
    void copyThatIsAnotherReaderGoesBehind_data()
    {
        QTest::addColumn<bool>("reportsAnotherSerial");
        QTest::newRow("reports another serial number") << true;
        QTest::newRow("drops soon after its start-up") << false;
    }

    void copyThatIsAnotherReaderGoesBehind()
    {
        QFETCH(bool, reportsAnotherSerial);
        std::unique_ptr<ReaderEmulator> const reader = qel::test::luminescenceReader();
        QVERIFY(reader->listen());
        std::unique_ptr<ReaderEmulator> const copy = qel::test::luminescenceReader();
        if (reportsAnotherSerial)
            copy->setDataFieldValue(3, QByteArrayLiteral("KPZ"));
        QVERIFY(copy->listen());
        DiscoveryPeers peers;
        peers.readers << announcement(reader->port());
        peers.senders << announcement(copy->port());
        peers.sendersAtOnce = true;
        peers.sendersFirst = true;
        QVERIFY(peers.bind());

        Search search;
        QVERIFY(search.scanEnd());
        std::unique_ptr<Device> bound = search.bind(3);
        QVERIFY2(bound, qPrintable(search.tried.join(", ")));
        if (!reportsAnotherSerial) {
            // The copy came first and started up; then it drops the connection.
            QCOMPARE(bound->location(), locationOf(*copy));
            copy->disconnectClient();
            QTRY_VERIFY_WITH_TIMEOUT(!bound->isOpen(), Wait);
            bound = search.bind(search.tried.size() + 3);
            QVERIFY2(bound, qPrintable(search.tried.join(", ")));
        }
        QCOMPARE(bound->location(), locationOf(*reader));
        QCOMPARE(search.tried.count(locationOf(*copy)), 1);
    }
};

QTEST_GUILESS_MAIN(TestReaderPlaces)
#include "tst_readerplaces.moc"
