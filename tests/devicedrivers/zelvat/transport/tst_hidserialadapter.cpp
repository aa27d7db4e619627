// The USB HID adapter over the fake bus, bridged to the reader emulator.

#include "fakehidbackend.h"
#include "testtime.h"

#include "hidserialadapter.h"
#include "readeremulator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using qel::devices::DeviceInfo;
using qel::devices::zelvat::HidDeviceEntry;
using qel::devices::zelvat::HidSerialAdapter;
using qel::emulator::Frame;
using qel::emulator::ReaderEmulator;
using qel::test::FakeHidBackend;

namespace {
// Upper bound for every QTRY timeout and signal-spy wait below, read once from the shared
// test-time helper.
const int Wait = qel::test::waitBound();
}

// Drives HidSerialAdapter through a FakeHidBackend whose plugged reader is tied to a
// ReaderEmulator's port, so reports the adapter writes show up on the bus and frames the emulator
// sends come back as adapter input.
class TestHidSerialAdapter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeFraming_data();
    void writeFraming();
    void readsWholeReportsInPieces();
    void listing_data();
    void listing();
    void unplugClosesWithTheError();
    void destroyingAnOpenAdapterClosesSilently();
    void openFailsWithoutADevice();

private:
    // Returns an adapter opened read-write on "/dev/hidraw7", the path init plugs in, or null when
    // opening fails; every caller QVERIFYs the result before using it.
    std::unique_ptr<HidSerialAdapter> openAdapter();

    // Both are rebuilt for each test function by init and released by cleanup; bus is a shared_ptr
    // because it is also handed to setHidBackend.
    std::unique_ptr<ReaderEmulator> emulator;
    std::shared_ptr<FakeHidBackend> bus;
};

void TestHidSerialAdapter::init()
{
    emulator = std::make_unique<ReaderEmulator>();
    QVERIFY(emulator->listen());
    bus = std::make_shared<FakeHidBackend>();
    // The reader every test opens through openAdapter; the emulator's port is passed so this
    // device's traffic is bridged to the emulator.
    bus->plug(FakeHidBackend::reader("/dev/hidraw7", L"K96-000123"), emulator->port());
    // Installed globally, so HidSerialAdapter and availableHidDevices both go through this fake
    // bus.
    qel::devices::zelvat::setHidBackend(bus);
}

void TestHidSerialAdapter::cleanup()
{
    // Cleared first, so the global backend no longer refers to this bus when the emulator and then
    // the bus are released.
    qel::devices::zelvat::setHidBackend(nullptr);
    emulator.reset();
    bus.reset();
}

std::unique_ptr<HidSerialAdapter> TestHidSerialAdapter::openAdapter()
{
    auto adapter = std::make_unique<HidSerialAdapter>();
    adapter->setUsbDevice(QStringLiteral("/dev/hidraw7"));
    if (!adapter->open(QIODevice::ReadWrite))
        return nullptr;
    return adapter;
}

void TestHidSerialAdapter::writeFraming_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("entries");
    // Writes are cut into 64-byte reports: 64 bytes fill one, 100 bytes need two with the second
    // padded by 2 * 64 - 100 = 28 zeros, and an empty write sends none.
    QTest::newRow("one report") << 64 << 1;
    QTest::newRow("one and a half") << 100 << 2;
    QTest::newRow("nothing") << 0 << 0;
}

void TestHidSerialAdapter::writeFraming()
{
    QFETCH(int, length);
    QFETCH(int, entries);
    auto adapter = openAdapter();
    QVERIFY(adapter);
    QByteArray data(length, '\0');
    // Letters A to Z repeating, so a chunk sent out of place or twice would fail the comparison.
    for (int i = 0; i < length; ++i)
        data[i] = static_cast<char>(0x41 + i % 26);
    QCOMPARE(adapter->write(data), qint64(length));
    // A marker report after the data shows that everything before it went out.
    QByteArray const marker(64, '\x7E');
    adapter->write(marker);
    // The marker adds exactly one entry after the data entries, so reaching entries + 1 means all
    // data reports were written.
    QTRY_COMPARE_WITH_TIMEOUT(bus->writes().size(), entries + 1, Wait);
    QVector<QByteArray> const writes = bus->writes();
    QByteArray sent;
    for (int i = 0; i < entries; ++i) {
        // Every bus entry is 65 bytes: a leading zero byte, then the 64-byte report.
        QCOMPARE(writes[i].size(), 65);
        QCOMPARE(writes[i].at(0), '\0');
        sent += writes[i].mid(1);
    }
    QCOMPARE(sent.left(length), data);
    // The tail after the data is zero-filled; for length 100 that is 28 bytes, for length 64 none.
    QCOMPARE(sent.mid(length), QByteArray(entries * 64 - length, '\0'));
    QCOMPARE(writes.last(), QByteArray(1, '\0') + marker);
}

void TestHidSerialAdapter::readsWholeReportsInPieces()
{
    auto adapter = openAdapter();
    QVERIFY(adapter);
    QSignalSpy ready(adapter.get(), &QIODevice::readyRead);
    // Frames sent before the adapter's connection reaches the emulator would have no client to go
    // to.
    QTRY_VERIFY_WITH_TIMEOUT(emulator->hasClient(), Wait);
    Frame first = Frame::withId(0x0300);
    first.b[10] = 1;
    Frame second = Frame::withId(0x0310);
    second.b[10] = 2;
    emulator->sendRaw(first);
    emulator->sendRaw(second);
    // Two 64-byte frames, 128 bytes in all.
    QTRY_COMPARE_WITH_TIMEOUT(adapter->bytesAvailable(), qint64(128), Wait);
    // The reading thread posts readyRead after it buffered the report: the
    // bytes can be counted here before that event is delivered.
    QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), Wait);
    // Reads cross report boundaries freely: 10 bytes leave 118, the next 54 finish the first
    // frame, and the next 64 are exactly the second.
    QByteArray const head = adapter->read(10);
    QCOMPARE(head, first.toBytes().left(10));
    QCOMPARE(adapter->bytesAvailable(), qint64(118));
    QCOMPARE(adapter->read(54), first.toBytes().mid(10));
    QCOMPARE(adapter->read(64), second.toBytes());
}

void TestHidSerialAdapter::listing_data()
{
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name"); // empty: not listed

    QTest::newRow("named reader") << "Zelvat"
                                  << "Kelvor96"
                                  << "K1"
                                  << ""
                                  << "Zelvat Kelvor96";
    // With neither manufacturer nor product string, the name falls back to the vendor and product
    // ids in hex.
    QTest::newRow("only a serial number") << ""
                                          << ""
                                          << "K2"
                                          << ""
                                          << "Unidentified Device (0x16d0:0x119b)";
    // Without even a serial number the device is not listed at all.
    QTest::newRow("no strings at all") << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("filter matches") << "Zelvat"
                                    << "Kelvor96"
                                    << "K3"
                                    << "lvor"
                                    << "Zelvat Kelvor96";
    QTest::newRow("filter is case-sensitive") << "Zelvat"
                                              << "Kelvor96"
                                              << "K4"
                                              << "LVOR"
                                              << "";
}

void TestHidSerialAdapter::listing()
{
    QFETCH(QString, manufacturer);
    QFETCH(QString, product);
    QFETCH(QString, serial);
    QFETCH(QString, filter);
    QFETCH(QString, name);
    // Starts from an empty bus, so only the two devices plugged below can appear.
    bus->unplugAll();
    HidDeviceEntry entry = FakeHidBackend::reader("/dev/hidraw3", serial.toStdWString());
    entry.manufacturer = manufacturer.toStdWString();
    entry.product = product.toStdWString();
    bus->plug(entry, emulator->port());
    // Another vendor's device is never listed.
    HidDeviceEntry keyboard = entry;
    // Same strings and serial, but another vendor id and its own path, so only the vendor id keeps
    // it out.
    keyboard.vendorId = 0x046D;
    keyboard.path = "/dev/hidraw0";
    bus->plug(keyboard, emulator->port());

    // Only devices with vendor id 0x16D0 and product id 0x119B are wanted; the filter must occur
    // in the name, matched case-sensitively.
    QList<DeviceInfo> const listed =
        qel::devices::zelvat::availableHidDevices(0x16D0, 0x119B, "driver-uri", filter);
    if (name.isEmpty()) {
        QVERIFY(listed.isEmpty());
        return;
    }
    QCOMPARE(listed.size(), 1);
    DeviceInfo const& info = listed.first();
    QCOMPARE(info.name(), name);
    QCOMPARE(info.serial(), serial);
    QCOMPARE(info.interface(), DeviceInfo::UsbHid);
    QCOMPARE(info.driver(), QStringLiteral("driver-uri"));
    // The ids appear in decimal: 0x16D0 is 5840 and 0x119B is 4507, alongside the device path.
    QCOMPARE(info.location(), QStringLiteral(R"({"path":"/dev/hidraw3","pid":4507,"vid":5840})"));
}

void TestHidSerialAdapter::unplugClosesWithTheError()
{
    auto adapter = openAdapter();
    QVERIFY(adapter);
    // Created before the unplug, so the close it causes is caught.
    QSignalSpy closing(adapter.get(), &QIODevice::aboutToClose);
    bus->unplug("/dev/hidraw7");
    QVERIFY(closing.wait(Wait));
    QVERIFY(!adapter->isOpen());
    QCOMPARE(adapter->errorString(),
             QStringLiteral("Error while reading from USB device: The device has been disconnected"));
    // Once closed by the unplug, writes are refused with -1.
    QCOMPARE(adapter->write(QByteArray(64, '\0')), qint64(-1));
}

void TestHidSerialAdapter::destroyingAnOpenAdapterClosesSilently()
{
    auto adapter = openAdapter();
    QVERIFY(adapter);
    // Waiting for the client first means the disconnect signal can only come from this adapter
    // going away.
    QTRY_VERIFY_WITH_TIMEOUT(emulator->hasClient(), Wait);
    QSignalSpy closing(adapter.get(), &QIODevice::aboutToClose);
    QSignalSpy gone(emulator.get(), &ReaderEmulator::clientDisconnected);
    adapter.reset();
    QVERIFY(gone.wait(Wait));
    // Destroying an open adapter ends the connection but emits no aboutToClose.
    QCOMPARE(closing.count(), 0);
}

void TestHidSerialAdapter::openFailsWithoutADevice()
{
    // A path that is not on the bus cannot be opened.
    HidSerialAdapter unknown;
    unknown.setUsbDevice(QStringLiteral("/dev/hidraw9"));
    QVERIFY(!unknown.open(QIODevice::ReadWrite));
    QVERIFY(!unknown.isOpen());

    HidSerialAdapter unselected;
    QVERIFY(!unselected.open(QIODevice::ReadWrite));
    // The counter is still zero after both failed attempts, so neither of them opened anything on
    // the bus.
    QCOMPARE(bus->opens(), 0);

    // A previous device is let go when reopening fails.
    auto adapter = openAdapter();
    QVERIFY(adapter);
    QTRY_VERIFY_WITH_TIMEOUT(emulator->hasClient(), Wait);
    QSignalSpy gone(emulator.get(), &ReaderEmulator::clientDisconnected);
    // Failing to reopen on an unknown path drops the device opened before, which the emulator sees
    // as its client leaving.
    adapter->setUsbDevice(QStringLiteral("/dev/hidraw9"));
    QVERIFY(!adapter->open(QIODevice::ReadWrite));
    QVERIFY(gone.wait(Wait));
}

QTEST_MAIN(TestHidSerialAdapter)
#include "tst_hidserialadapter.moc"
