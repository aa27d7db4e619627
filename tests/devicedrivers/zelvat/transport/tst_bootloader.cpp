// Bootloader transfers and the reconnect after a reboot, against the emulated
// bootloader over TCP and over the fake USB bus.

#include "readerrig.h"
#include "testtime.h"

#include "hid/report/deviceerrors.h"
#include "hid/report/request/bootloaderespflash.h"

#include <QSignalSpy>
#include <QtTest>

#include <sstream>

using namespace qel::test;
using qel::devices::zelvat::HidDeviceEntry;
using Reboot = request::BootloaderReboot;
using Flash = request::BootloaderFlash;
using EspFlash = request::BootloaderEspFlash;

namespace {
// Time-out in milliseconds for every QTRY wait below.
const int Wait = qel::test::waitBound();

// Byte i is i*7+3 cut to a char, so neighbouring bytes differ (3, 10, 17, …) and a shifted or
// dropped byte shows up in the comparisons.
std::vector<char> image(int size)
{
    std::vector<char> bytes(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// Adds each block as little-endian 32-bit words with wrap-around. Block sizes must be multiples of
// four, which holds for 48-byte blocks.
uint32_t wordSum(std::vector<std::vector<unsigned char>> const& blocks)
{
    uint32_t sum = 0;
    for (auto const& block : blocks) {
        for (std::size_t i = 0; i < block.size(); i += 4)
            sum += uint32_t(block[i]) | uint32_t(block[i + 1]) << 8 | uint32_t(block[i + 2]) << 16 |
                   uint32_t(block[i + 3]) << 24;
    }
    return sum;
}

// The helpers check inside a lambda, so that a failure keeps its own message,
// and tell the test whether it may go on.

// Opens the reader on `handler` and waits until the engine is up.
bool opened(ReaderRig& rig, DeviceHandler& handler)
{
    // QVERIFY and the QTRY macros return on failure, which only works in a void function, so the
    // checks run in a lambda and the result is read back from currentTestFailed.
    [&]() {
        QVERIFY(handler.open());
        QTRY_VERIFY_WITH_TIMEOUT(rig.engine().initialized(), Wait);
    }();
    return !QTest::currentTestFailed();
}

// Asks the reader to reboot and waits for the one answer.
bool rebooted(ReaderRig& rig, Outcome& outcome)
{
    // The outcome collects the code and value of the single callback that the wait below looks
    // for.
    rig.report<Reboot>().reboot(outcome.callback());
    [&]() { QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait); }();
    return !QTest::currentTestFailed();
}

bool openedAndRebooted(ReaderRig& rig, DeviceHandler& handler, Outcome& outcome)
{
    // Short-circuits, so no reboot is sent when opening failed.
    return opened(rig, handler) && rebooted(rig, outcome);
}
} // namespace

class TestBootloader : public QObject
{
    Q_OBJECT

private slots:
    void mainImage_data();
    void mainImage();
    void espSizes_data();
    void espSizes();

    void flashMainController_data();
    void flashMainController();
    void checksumMismatch();
    void unreadableImage();
    void flashNetworkModule();

    void refusedRebootIsAFailure_data();
    void refusedRebootIsAFailure();
    void rebootIntoTheBootloaderAndBack();
    void reconnectPicksTheReader_data();
    void reconnectPicksTheReader();
    void noReaderComesBack();
    void reopenIsRetried_data();
    void reopenIsRetried();
    void networkReaderIsNotSearchedOnUsb();
};

// Blocks are 48 bytes, and bytes 40 to 43 of the last block hold the trailer. 40 bytes fit with
// the trailer in one block, 41 push it into a second, 96 fill two blocks and need a third, 0 still
// needs one, and 1000 = 20*48 + 40 gives 21.
void TestBootloader::mainImage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blocks");
    QTest::newRow("two full blocks") << 96 << 3;
    QTest::newRow("trailer does not fit") << 41 << 2;
    QTest::newRow("trailer just fits") << 40 << 1;
    QTest::newRow("empty") << 0 << 1;
    QTest::newRow("uneven") << 1000 << 21;
}

void TestBootloader::mainImage()
{
    QFETCH(int, size);
    QFETCH(int, blocks);
    QCOMPARE(int(Flash::getFlashBlockCount(static_cast<unsigned long>(size))), blocks);
    std::vector<char> const data = image(size);
    std::string const text(data.begin(), data.end());
    std::istringstream stream(text);
    auto const built = Flash::buildImage(stream, static_cast<unsigned long>(size));
    QCOMPARE(int(built.size()), blocks);
    // Image byte i sits at offset i%48 of block i/48; for example, byte 100 is at offset 4 of
    // block 2.
    for (int i = 0; i < size; ++i)
        QCOMPARE(char(built[static_cast<std::size_t>(i / 48)][static_cast<std::size_t>(i % 48)]),
                 data[static_cast<std::size_t>(i)]);
    auto const& last = built.back();
    QCOMPARE(QByteArray(reinterpret_cast<char const*>(last.data()) + 40, 4), QByteArray(4, '\xBA'));
    // Padding starts after the data only when the data ends in the last block; otherwise the last
    // block is padding from offset 0. For 41, 41/48 = 0 differs from blocks-1 = 1, so padding
    // starts at 0. For 1000, 20 equals 20, so it starts at 40 and the loop checks nothing.
    int const filledFrom = size / 48 == blocks - 1 ? size % 48 : 0;
    for (int i = filledFrom; i < 40; ++i)
        QCOMPARE(int(last[static_cast<std::size_t>(i)]), 0xFF);
    // The little-endian words of all blocks together must add up to zero modulo 2^32.
    QCOMPARE(wordSum(built), 0u);
}

// The target rounds the size up to whole KiB, and blocks are the target divided by 52, rounded up.
// 1000 gives 1024 and 1024/52 ≈ 19.7, so 20. 1025 gives 2048, so 40. 13312 is exactly 13 KiB and
// 256*52.
void TestBootloader::espSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("blocks");
    QTest::newRow("under 1 KiB") << 1000 << 1024 << 20;
    QTest::newRow("just over 1 KiB") << 1025 << 2048 << 40;
    QTest::newRow("whole blocks and KiB") << 13312 << 13312 << 256;
}

void TestBootloader::espSizes()
{
    QFETCH(int, size);
    QFETCH(int, target);
    QFETCH(int, blocks);
    QCOMPARE(int(EspFlash::flashTargetSize(static_cast<unsigned long>(size))), target);
    QCOMPARE(int(EspFlash::flashBlockCount(static_cast<unsigned long>(size))), blocks);
}

// Both bootloader version strings must lead to the same successful flash.
void TestBootloader::flashMainController_data()
{
    QTest::addColumn<QByteArray>("bootloader");
    QTest::newRow("current bootloader") << QByteArray("Bootloader v1.2.0");
    QTest::newRow("acknowledge-only bootloader") << QByteArray("Bootloader v1.1.4");
}

void TestBootloader::flashMainController()
{
    QFETCH(QByteArray, bootloader);
    ReaderRig rig;
    rig.bootloader->bootloaderVersion = bootloader;
    rig.bootloader->enterBootloader();
    QVERIFY(opened(rig, rig.tcp()));
    QVector<QPair<int, int>> progress;
    rig.report<Flash>().addFlashProgressChangedCallback([&progress](int done, int total) {
        progress.append({done, total});
    });
    Outcome outcome;
    // 200 bytes are 4*48 + 8, so there are 5 blocks, with the trailer after the last 8 data bytes;
    // the emulator stores 5*48 = 240 bytes.
    rig.report<Flash>().flash(image(200), outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::Ok);
    QCOMPARE(rig.bootloader->image().size(), 5 * 48);
    QCOMPARE(rig.bootloader->image().left(200), QByteArray(image(200).data(), 200));
    // Progress is reported once as (0, 5) before the first block and once after each of the five
    // blocks.
    QCOMPARE(progress.size(), 6);
    QCOMPARE(progress.first(), qMakePair(0, 5));
    QCOMPARE(progress.last(), qMakePair(5, 5));
    QCOMPARE(rig.handler->error(), 0);
}

void TestBootloader::checksumMismatch()
{
    ReaderRig rig;
    // The offset makes the emulator's checksum disagree with the host's, so the flash ends with
    // InvalidRequest and the handler error that is compared below.
    rig.bootloader->checksumOffset = 1;
    rig.bootloader->enterBootloader();
    QVERIFY(opened(rig, rig.tcp()));
    Outcome outcome;
    rig.report<Flash>().flash(image(100), outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::InvalidRequest);
    QCOMPARE(rig.handler->error(), 0x8006);
}

void TestBootloader::unreadableImage()
{
    ReaderRig rig;
    QVERIFY(rig.tcp().open());
    Outcome outcome;
    // The path cannot be read, so the callback has already run when flash returns, which is why no
    // QTRY wait is needed.
    rig.report<Flash>().flash(std::string("/nonexistent/firmware.bin"), outcome.callback());
    QCOMPARE(outcome.calls, 1);
    QCOMPARE(outcome.code, Report::InvalidRequest);
}

void TestBootloader::flashNetworkModule()
{
    ReaderRig rig;
    rig.bootloader->enterBootloader();
    QVERIFY(opened(rig, rig.tcp()));
    // The firmware update registers it when it needs it.
    EspFlash& esp = *rig.engine().requestHandler().registerReport<EspFlash>(rig.engine());
    int lastProgress = -1;
    esp.addFlashProgressChangedCallback([&lastProgress](int done, int) { lastProgress = done; });
    Outcome outcome;
    // 1000 bytes round to a 1024 target, that is 20 blocks of 52 or 1040 bytes; the last progress
    // value is 20 and the 40 bytes past the image are 0xFF.
    esp.flash(image(1000), 0x10000, outcome.callback());
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::Ok);
    QCOMPARE(lastProgress, 20);
    QCOMPARE(rig.bootloader->espAddress(), 0x10000u);
    QCOMPARE(rig.bootloader->espImage().size(), 20 * 52);
    QCOMPARE(rig.bootloader->espImage().left(1000), QByteArray(image(1000).data(), 1000));
    QCOMPARE(rig.bootloader->espImage().mid(1000), QByteArray(40, '\xFF'));
}

void TestBootloader::refusedRebootIsAFailure_data()
{
    QTest::addColumn<int>("ackCode");
    // One row for each refusing ACK code from 1 to 4.
    for (int code = 1; code <= 4; ++code)
        QTest::newRow(qPrintable(QStringLiteral("ACK code %1").arg(code))) << code;
}

void TestBootloader::refusedRebootIsAFailure()
{
    QFETCH(int, ackCode);
    ReaderRig rig;
    rig.bootloader->rebootAckCode = static_cast<uint16_t>(ackCode);
    DeviceHandler& handler = rig.usb();
    Outcome outcome;
    QVERIFY(openedAndRebooted(rig, handler, outcome));
    // The callback's return code is the ACK code itself, and its value marks the reboot as failed.
    QCOMPARE(int(outcome.code), ackCode);
    QCOMPARE(std::any_cast<Reboot::ReconnectResult>(outcome.value), Reboot::RebootFailed);
    // No reconnect ran: the reader stays open on its first connection.
    QVERIFY(handler.isOpen());
    // Only the first open from usb() happened, so no reconnect was attempted.
    QCOMPARE(rig.bus->opens(), 1);
    QVERIFY(!rig.bootloader->inBootloader());
}

void TestBootloader::rebootIntoTheBootloaderAndBack()
{
    ReaderRig rig;
    // The reader leaves the bus and comes back under the bootloader's product id
    // and path, and then under its own again.
    QObject::connect(rig.bootloader, &qel::emulator::EmulatedBootloader::rebooted, [&rig](bool inBootloader) {
        // Clearing every presence flag makes the old connection fail. The new entry is plugged 50
        // ms later, so the reconnect's first searches find nothing and it has to keep polling.
        rig.bus->unplugAll();
        uint16_t const productId = inBootloader ? 0x106A : 0x119B;
        std::string const path = inBootloader ? "/dev/hidraw5" : ReaderPath;
        QTimer::singleShot(50, [&rig, productId, path]() {
            rig.bus->plug(FakeHidBackend::reader(path, ReaderSerial, productId), rig.emulator->port());
        });
    });
    DeviceHandler& handler = rig.usb();
    QVERIFY(opened(rig, handler));
    // The spy is attached after the open, so it only sees errors raised during the two reboots.
    QSignalSpy errors(&handler, &DeviceHandler::errorChanged);

    Outcome into;
    QVERIFY(rebooted(rig, into));
    QCOMPARE(into.code, Report::Ok);
    QVERIFY(rig.bootloader->inBootloader());
    QVERIFY(handler.isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(rig.engine().initialized(), Wait);
    // After the reconnect the engine initialised again in the bootloader, where the heartbeat
    // report is not supported.
    QVERIFY(!rig.engine().reportSupported(REP_HEARTBEAT_IN));
    // A disconnect was never reported on the way.
    for (auto const& error : errors)
        QVERIFY(error.at(0).toInt() != report::device_error::Disconnected);

    Outcome lock;
    rig.report<request::BootloaderLock>().lock(lock.callback());
    QTRY_COMPARE_WITH_TIMEOUT(lock.calls, 1, Wait);
    QCOMPARE(lock.code, Report::Ok);
    QVERIFY(rig.bootloader->locked());

    Outcome back;
    QVERIFY(rebooted(rig, back));
    QCOMPARE(back.code, Report::Ok);
    QVERIFY(!rig.bootloader->inBootloader());
    // QTRY, because the engine first has to initialise again on the reader's own firmware before
    // the heartbeat report counts as supported.
    QTRY_VERIFY_WITH_TIMEOUT(rig.engine().reportSupported(REP_HEARTBEAT_IN), Wait);
    QCOMPARE(handler.error(), 0);
}

void TestBootloader::reconnectPicksTheReader_data()
{
    QTest::addColumn<int>("sameSerialAfterMs"); // -1: never
    QTest::addColumn<int>("sameSerialPhaseMs");
    QTest::addColumn<QString>("expectedPath");
    // A stranger is listed at once. While only the same serial is accepted, the
    // reader with it is waited for; once any is accepted and both are listed,
    // the reader that kept its serial number still wins.
    QTest::newRow("same serial comes later, strict phase") << 100 << 5000 << "/dev/hidraw6";
    // Row 1: the strict 5000 ms phase outlasts the 100 ms it takes the same serial to appear. Row
    // 2: with a 0 ms phase both readers are listed at once, and hidraw6 still wins. Row 3: only
    // OTHER-1 ever appears, so after 100 ms any serial is accepted and hidraw8 is taken.
    QTest::newRow("both listed, relaxed phase") << 0 << 0 << "/dev/hidraw6";
    QTest::newRow("other serial only, relaxed phase") << -1 << 100 << "/dev/hidraw8";
}

void TestBootloader::reconnectPicksTheReader()
{
    QFETCH(int, sameSerialAfterMs);
    QFETCH(int, sameSerialPhaseMs);
    QFETCH(QString, expectedPath);
    ReaderRig rig;
    QObject::connect(
        rig.bootloader, &qel::emulator::EmulatedBootloader::rebooted, [&rig, sameSerialAfterMs]() {
            rig.bus->unplugAll();
            rig.bus->plug(FakeHidBackend::reader("/dev/hidraw8", L"OTHER-1", 0x1199), rig.emulator->port());
            if (sameSerialAfterMs == 0)
                rig.bus->plug(FakeHidBackend::reader("/dev/hidraw6", ReaderSerial, 0x106A),
                              rig.emulator->port());
            if (sameSerialAfterMs > 0) {
                QTimer::singleShot(sameSerialAfterMs, [&rig]() {
                    rig.bus->plug(FakeHidBackend::reader("/dev/hidraw6", ReaderSerial, 0x106A),
                                  rig.emulator->port());
                });
            }
        });
    DeviceHandler& handler = rig.usb();
    DeviceHandler::Timings timings = quickTimings();
    timings.reconnectSameSerialPhase = std::chrono::milliseconds(sameSerialPhaseMs);
    // The long search lets the 5000 ms strict phase end well inside it.
    timings.reconnectSearch = std::chrono::milliseconds(8000);
    handler.setTimings(timings);
    Outcome outcome;
    QVERIFY(openedAndRebooted(rig, handler, outcome));
    QCOMPARE(outcome.code, Report::Ok);
    auto* adapter = qobject_cast<qel::devices::zelvat::HidSerialAdapter*>(handler.device());
    QVERIFY(adapter);
    QVERIFY(handler.isOpen());
    // The adapter in use is the one opened on the expected path: unplugging the
    // other one leaves it working.
    std::string const other = expectedPath == "/dev/hidraw6" ? "/dev/hidraw8" : "/dev/hidraw6";
    // If the adapter were using the other path, the read below would fail with the reader gone.
    rig.bus->unplug(other);
    Outcome read;
    rig.report<request::DataFields>().readDataFieldValue(DD_SERIAL_NO, read.callback());
    QTRY_COMPARE_WITH_TIMEOUT(read.calls, 1, Wait);
    QCOMPARE(read.code, Report::Ok);
    rig.bus->unplug(expectedPath.toStdString());
    // Unplugging the path actually in use must end with the Disconnected error.
    QTRY_COMPARE_WITH_TIMEOUT(handler.error(), report::device_error::Disconnected, Wait);
}

void TestBootloader::noReaderComesBack()
{
    ReaderRig rig;
    // Nothing is plugged again, so the reconnect search runs out.
    QObject::connect(rig.bootloader, &qel::emulator::EmulatedBootloader::rebooted,
                     [&rig]() { rig.bus->unplugAll(); });
    DeviceHandler& handler = rig.usb();
    Outcome outcome;
    QVERIFY(openedAndRebooted(rig, handler, outcome));
    QCOMPARE(outcome.code, Report::ReconnectFailed);
    QCOMPARE(std::any_cast<Reboot::ReconnectResult>(outcome.value), Reboot::NoReaderFound);
    QCOMPARE(handler.error(), report::device_error::Disconnected);
    QVERIFY(!handler.isOpen());
    // After giving up the handler is closed and not left busy.
    QVERIFY(!handler.isBusy());
}

void TestBootloader::reopenIsRetried_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("code");
    QTest::newRow("fifth retry opens") << 5 << int(Report::Ok);
    QTest::newRow("six failures give up") << 6 << int(Report::ReconnectFailed);
}

void TestBootloader::reopenIsRetried()
{
    QFETCH(int, failures);
    QFETCH(int, code);
    ReaderRig rig;
    QObject::connect(rig.bootloader, &qel::emulator::EmulatedBootloader::rebooted, [&rig, failures]() {
        rig.bus->unplugAll();
        // The failures are armed inside the rebooted handler, so they hit the reconnect opens and
        // not the first open from usb().
        rig.bus->failOpens(failures);
        rig.bus->plug(FakeHidBackend::reader("/dev/hidraw5", ReaderSerial, 0x106A), rig.emulator->port());
    });
    DeviceHandler& handler = rig.usb();
    Outcome outcome;
    QVERIFY(openedAndRebooted(rig, handler, outcome));
    QCOMPARE(int(outcome.code), code);
    // The count is the first open, then min(failures, 5) refused opens, then one more attempt.
    // With 5 failures that attempt succeeds, giving 7. With 6 it is the sixth refusal, also giving
    // 7, so the reconnect tries at most six times.
    QCOMPARE(rig.bus->opens(), 1 + std::min(failures, 5) + 1);
    if (code == Report::Ok) {
        QVERIFY(handler.isOpen());
    } else {
        QCOMPARE(std::any_cast<Reboot::ReconnectResult>(outcome.value), Reboot::ReopenFailed);
        QCOMPARE(handler.error(), report::device_error::Disconnected);
        QVERIFY(!handler.isOpen());
    }
}

void TestBootloader::networkReaderIsNotSearchedOnUsb()
{
    ReaderRig rig;
    // Some HID device of the machine that a search without ids would find.
    HidDeviceEntry keyboard = FakeHidBackend::reader("/dev/hidraw0", L"KBD", 0x0001);
    // A foreign vendor id, so that only a search without ids would find this device.
    keyboard.vendorId = 0x046D;
    rig.bus->plug(keyboard, rig.emulator->port());
    DeviceHandler& handler = rig.tcp();
    Outcome outcome;
    QVERIFY(openedAndRebooted(rig, handler, outcome));
    QCOMPARE(outcome.code, Report::ReconnectFailed);
    QCOMPARE(std::any_cast<Reboot::ReconnectResult>(outcome.value), Reboot::NoReaderFound);
    // A network reader never opens anything on the USB bus, not even the listed keyboard.
    QCOMPARE(rig.bus->opens(), 0);
    QCOMPARE(handler.error(), report::device_error::Disconnected);
}

QTEST_MAIN(TestBootloader)
#include "tst_bootloader.moc"
