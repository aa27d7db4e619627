// The firmware update of a luminescence reader on the fake USB bus against the
// reader emulator: the whole sequence through the device feature, and every
// error of the engine through the emulator's and the bus's faults.

#include "firmwarepackage.h"
#include "firmwarerig.h"
#include "logcapture.h"
#include "testtime.h"

#include "devices/deviceerrorcode.h"
#include "devices/firmwareupdate_config.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace qel::devices;
using namespace qel::test;
using qel::devices::zelvat::hid::feature::FirmwareUpdate;
using qel::devices::zelvat::hid::feature::FwUpdate;
using qel::emulator::FaultRule;

namespace {
// Upper bound for every QTRY wait below, in milliseconds as the QTRY_*_WITH_TIMEOUT macros take
// it, because the device, the fake bus and the emulator all answer asynchronously.
const int Wait = qel::test::waitBound();
// Report ids used to pick frames out of the emulator's per-id log of host traffic (fromHost) and
// to aim fault rules; Bulk is targeted both by faults that end in the main controller's errors and
// by faults that end in the network module's.
constexpr uint16_t Reboot = 0x0100;
constexpr uint16_t FlashOut = 0x0110;
constexpr uint16_t EspFlashOut = 0x0111;
constexpr uint16_t Bulk = 0x0030;
constexpr uint16_t VersionsId = qel::emulator::rid::Versions;
constexpr uint16_t StatusId = qel::emulator::rid::Status;
constexpr uint16_t LedEffects = 0x0351;
// What the emulated reader runs before an update (its standard model).
constexpr uint32_t InstalledStm = 10203;
// The packages below list InstalledEsp + 1 so that the network module's version differs from the
// one the emulator reports and its files get written.
constexpr uint32_t InstalledEsp = 20304;

// Opens the device and waits for both features, returning false if any check failed so the caller
// can QVERIFY on it.
bool opened(FirmwareRig& rig)
{
    // QVERIFY and QTRY_VERIFY expand to a plain return on failure, which a function returning bool
    // cannot hold; the void lambda takes that return and QTest::currentTestFailed reports the
    // outcome afterwards.
    [&]() {
        QVERIFY(rig.device->open());
        // The features are polled rather than checked once, since they may become available only
        // after open returns.
        QTRY_VERIFY_WITH_TIMEOUT(rig.device->hasFeature(Device::DF_FirmwareUpdate), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(rig.device->hasFeature(Device::DF_LedBarEffect), Wait);
    }();
    return !QTest::currentTestFailed();
}

// Runs the engine on `path` and waits for its one result.
int flashed(FirmwareRig& rig, QString const& path, bool forceEsp = false)
{
    // Counts callback calls so the wait below passes only once exactly one result has arrived.
    int calls = 0;
    FwUpdate::Error result = FwUpdate::NoError;
    rig.engine().flash(
        path.toStdString(),
        [&](FwUpdate::Error e) {
            ++calls;
            result = e;
        },
        forceEsp, false);
    // The same void-lambda wrapping as in opened; on a timeout -1 comes back, which matches none
    // of the expected error codes (all 0 or above).
    [&]() { QTRY_COMPARE_WITH_TIMEOUT(calls, 1, Wait); }();
    return QTest::currentTestFailed() ? -1 : int(result);
}

// Target addresses of the network module's writes in the order they were sent, read as the 32-bit
// field at 2 of each EspFlashOut frame; the whole-update test compares them with the offsets
// listed in the package.
QVector<uint32_t> espAddresses(FirmwareRig const& rig)
{
    QVector<uint32_t> addresses;
    for (auto const& frame : rig.emulator->fromHost(EspFlashOut))
        addresses << frame.u32(2);
    return addresses;
}
} // namespace

// Registers FirmwareRig::Return with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(FirmwareRig::Return)

class TestFirmwareUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The traffic of whole transfers would drown the test's own output.
        QLoggingCategory::setFilterRules(QStringLiteral("qel.devices.zelvat.*.debug=false"));
    }

    // Expected outcomes of passesProgress, traced: 30 of 4000 is 0.75 % and is dropped, 40 of 4000
    // is exactly 1 % and passes, the final value 4000 of 4000 passes, and 17 of 50 (34 %) passes.
    void progressIsThinned_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("passed");
        QTest::newRow("between steps") << 30 << 4000 << false;
        QTest::newRow("whole percent") << 40 << 4000 << true;
        QTest::newRow("last") << 4000 << 4000 << true;
        QTest::newRow("small transfer") << 17 << 50 << true;
    }

    void progressIsThinned()
    {
        QFETCH(int, current);
        QFETCH(int, max);
        QFETCH(bool, passed);
        QCOMPARE(FirmwareUpdate::passesProgress(current, max), passed);
    }

    // The package changes the reader's main-controller revision: the first pass
    // writes rev-c's image, the reader comes back as rev-d, and the second pass
    // finds rev-d's image already installed and goes on with the network module.
    void wholeUpdateThroughTheFeature()
    {
        FirmwareRig rig;
        QVERIFY(opened(rig));
        QTemporaryDir dir;
        // The image filed under stm-rev-c is 3000 bytes and is built with stm-rev-d as its
        // revision; the rev-d entry has the same version, so on the second pass it counts as
        // installed and its 10-byte image never goes out, which the FlashOut count of 1 below
        // confirms.
        QByteArray const stm = stmImage(InstalledStm + 1, "stm-rev-d", 3000);
        // a is built with the new network module version; b and c are built with version 0 and
        // false as the last argument, c only 52 bytes long.
        QByteArray const a = espFile(InstalledEsp + 1, 900);
        QByteArray const b = espFile(0, 1100, false);
        QByteArray const c = espFile(0, 52, false);
        Package package;
        package.addStm("stm-rev-c", InstalledStm + 1, "stm-c.bin", stm);
        package.addStm("stm-rev-d", InstalledStm + 1, "stm-d.bin",
                       stmImage(InstalledStm + 1, "stm-rev-d", 10));
        package.addEsp("esp-rev-b", InstalledEsp + 1,
                       {{"esp/a.bin", a, 0x1000}, {"esp/b.bin", b, 0x10000}, {"esp/c.bin", c, 0x20000}});
        // The space in the file name makes the path go through QUrl::fromLocalFile and back before
        // the engine opens it.
        QString const path = dir.filePath("kelvor96 update.zip");
        QVERIFY(package.write(path));

        LogCapture log;
        // Both spies must exist before execute, since progress values and the result are emitted
        // while the update runs.
        QSignalSpy transients(rig.device.get(), &Device::transientValue);
        QSignalSpy executed(rig.device.get(), &Device::executed);
        rig.device->setConfiguration(
            Device::DF_FirmwareUpdate,
            QVariant::fromValue(FirmwareUpdate_config{QUrl::fromLocalFile(path), false, false}));
        rig.device->execute(Device::DF_FirmwareUpdate);
        QTRY_COMPARE_WITH_TIMEOUT(executed.size(), 1, Wait);
        QCOMPARE(executed.at(0).at(0).value<Device::DeviceFeature>(), Device::DF_FirmwareUpdate);
        // On failure the message lists every critical line logged during the update.
        QVERIFY2(executed.at(0).at(1).toBool(), qPrintable(log.matching(QtCriticalMsg, "").join('\n')));
        // The third argument of executed is expected to be an invalid QVariant.
        QVERIFY(!executed.at(0).at(2).isValid());

        // The main controller got its image once, checked block by block and by
        // the word sum, and now runs it.
        QCOMPARE(rig.bootloader->installedImages().size(), 1);
        QVERIFY(rig.bootloader->installedImages().first().startsWith(stm));
        // A single FlashOut also shows that the second pass wrote no main controller image.
        QCOMPARE(rig.emulator->fromHost(FlashOut).size(), 1);
        QCOMPARE(rig.emulator->model().versions[1], InstalledStm + 1);
        QCOMPARE(log.count(QtInfoMsg, "Previous (stm-rev-c) and current (stm-rev-d) revision"), 1);
        // Two extractions match the two passes through the package.
        QCOMPARE(log.count(QtInfoMsg, "Extracting update package"), 2);
        // The network module's files went out last listed first, each whole.
        QCOMPARE(espAddresses(rig), (QVector<uint32_t>{0x20000, 0x10000, 0x1000}));
        QCOMPARE(rig.bootloader->espFlash().at(0x1000), espFlashed(a));
        QCOMPARE(rig.bootloader->espFlash().at(0x10000), espFlashed(b));
        QCOMPARE(rig.bootloader->espFlash().at(0x20000), espFlashed(c));
        QCOMPARE(rig.emulator->model().versions[3], InstalledEsp + 1);
        // Into the bootloader, back, and the two final reboots.
        QCOMPARE(rig.reboots, 4);
        QVERIFY(!rig.bootloader->inBootloader());

        // Progress: rising pairs up to the whole, and the LED bar ends full.
        QList<int> last{0, 0};
        int seen = 0;
        for (auto const& signal : transients) {
            if (signal.at(0).value<Device::DeviceFeature>() != Device::DF_FirmwareUpdate)
                continue;
            auto const pair = signal.at(1).value<QList<int>>();
            QCOMPARE(pair.size(), 2);
            QVERIFY(pair.at(0) >= last.at(0) || pair.at(1) != last.at(1));
            last = pair;
            ++seen;
        }
        // More than five reports shows that progress arrived during the transfer as well as at its
        // end.
        QVERIFY(seen > 5);
        // The last pair having current equal to total shows the final transfer reached its whole.
        QCOMPARE(last.at(0), last.at(1));
        // Queued effects may overtake one another, so the full bar is looked
        // for among the last ones rather than as the very last.
        QVector<int> ledStates;
        bool fullBar = false;
        // Only frames whose third byte is 1 are considered; the byte values tested in fullBar are
        // taken exactly as the emulator records them.
        for (auto const& frame : rig.luminescence->ledEffects) {
            if (frame.b[2] != 1) // progress effect
                continue;
            ledStates << frame.b[6];
            fullBar = fullBar ||
                      (frame.b[6] == 255 && frame.u32(8) == 0 && frame.b[3] == 0xFF && frame.b[4] == 0xF2);
        }
        QVERIFY(ledStates.size() > 10);
        QVERIFY(fullBar);
        // A progress frame below 64 shows the bar rose from low values rather than being set full
        // once at the end.
        QVERIFY(*std::min_element(ledStates.begin(), ledStates.end()) < 64);
    }

    // fault chooses the set-up in errorsOfTheEngine, error is the code flashed must return (0 for
    // success), and untouched marks cases where neither the bootloader nor the flash reports may
    // see any traffic.
    void errorsOfTheEngine_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("untouched");
        QTest::newRow("no such package") << "missing path" << 1 << true;
        QTest::newRow("image not in the package") << "missing member" << 1 << true;
        QTest::newRow("manifest not JSON") << "bad manifest" << 2 << true;
        QTest::newRow("manifest of the wrong shape") << "manifest shape" << 2 << true;
        QTest::newRow("not an archive") << "not an archive" << 2 << true;
        QTest::newRow("reference number not listed") << "reference" << 3 << true;
        QTest::newRow("image checksum wrong") << "crc" << 4 << true;
        QTest::newRow("no image for the revision") << "stm revision" << 5 << true;
        QTest::newRow("versions request refused") << "versions" << 14 << true;
        QTest::newRow("no network image for the revision") << "esp revision" << 8 << true;
        QTest::newRow("block refused") << "block nack" << 6 << false;
        QTest::newRow("reader checksum differs") << "checksum" << 6 << false;
        QTest::newRow("reader gone mid-transfer") << "unplugged" << 6 << false;
        QTest::newRow("reboot refused") << "reboot refused" << 7 << false;
        QTest::newRow("strangers come back") << "strangers" << 12 << false;
        QTest::newRow("network write fails twice") << "esp nack" << 9 << false;
        QTest::newRow("network module never boots") << "never boots" << 9 << false;
        QTest::newRow("failed status replies count") << "status nack" << 9 << false;
        QTest::newRow("double reboot refused") << "double reboot" << 10 << false;
        QTest::newRow("final reboot refused") << "final reboot" << 11 << false;
        // A rule with nth 2 and times 1 refuses a single Bulk write, and the update still ends
        // with 0; the esp nack row sets neither field and expects 9.
        QTest::newRow("network write fails once") << "esp nack once" << 0 << false;
        QTest::newRow("network module forced") << "esp forced" << 0 << false;
        QTest::newRow("nothing to write") << "nothing" << 0 << false;
    }

    void errorsOfTheEngine()
    {
        QFETCH(QString, fault);
        QFETCH(int, error);
        QFETCH(bool, untouched);
        FirmwareRig rig;
        QVERIFY(opened(rig));
        QTemporaryDir dir;
        QString path = dir.filePath("package.zip");
        Package package;
        // These cases list the main controller image at the version already installed, so only the
        // network module part of the engine runs.
        bool const espOnly = fault.startsWith("esp nack") || fault == "esp forced" ||
                             fault == "never boots" || fault == "status nack" || fault == "double reboot";
        QByteArray const stm = stmImage(InstalledStm + 1, "stm-rev-c", 1000);
        // nothing and final reboot get the same main controller entry and no network module entry,
        // so there is nothing to write and only the closing steps run.
        if (fault == "nothing" || fault == "final reboot" || espOnly)
            package.addStm("stm-rev-c", InstalledStm, "stm.bin", stm);
        else
            package.addStm(fault == "stm revision" ? "stm-rev-x" : "stm-rev-c", InstalledStm + 1, "stm.bin",
                           stm);
        if (espOnly || fault == "esp revision")
            package.addEsp(
                fault == "esp revision" ? "esp-rev-x" : "esp-rev-b", InstalledEsp + 1,
                {{"a.bin", espFile(InstalledEsp + 1, 300), 0}, {"b.bin", espFile(0, 200, false), 0x8000}});
        // Replaces the list with a single reference number, which the row expects the reader not
        // to carry, giving error 3.
        if (fault == "reference")
            package.manifest["supportedRefNumbers"] = QJsonArray{"REF-96-0002"};
        if (fault == "crc")
            package.images[0] = [&]() {
                QJsonObject image = package.images[0].toObject();
                image["file"] = QJsonObject{{"file", "stm.bin"}, {"crc32", 0}};
                return image;
            }();
        // The manifest still lists stm.bin but the archive holds no file, which gives the same
        // code 1 as a missing package.
        if (fault == "missing member")
            package.files.clear();
        // These archives are written by hand: truncated JSON, or images given as a number where a
        // list is expected; both give error 2.
        if (fault == "bad manifest" || fault == "manifest shape") {
            QVERIFY(writeZip(
                path, {{"manifest.json", fault == "bad manifest" ? "{\"images\": [" : "{\"images\": 3}"},
                       {"stm.bin", stm}}));
        } else if (fault == "not an archive") {
            // The manifest text goes straight into the .zip path, with no archive around it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(package.manifestText());
        } else {
            QVERIFY(package.write(path));
        }
        // The path is changed after the package was written, so the file exists but the engine is
        // given a name that does not.
        if (fault == "missing path")
            path = dir.filePath("nothing here.zip");

        auto& e = *rig.emulator;
        if (fault == "versions")
            e.addFault(FaultRule::forReport(FaultRule::Kind::Nack, VersionsId));
        if (fault == "block nack") {
            FaultRule rule = FaultRule::forReport(FaultRule::Kind::Nack, Bulk);
            rule.nth = 3;
            e.addFault(rule);
        }
        // The bootloader's computed checksum is shifted by one, so it no longer agrees with the
        // host's and the transfer ends with 6.
        if (fault == "checksum")
            rig.bootloader->checksumOffset = 1;
        if (fault == "unplugged") {
            // The connection's context is the emulator, so it ends with the emulator; the fifth
            // Bulk frame received while in the bootloader unplugs the bus and keeps the reader
            // from returning.
            QObject::connect(&e, &qel::emulator::ReaderEmulator::frameReceived, &e, [&rig](quint16 id) {
                if (id == Bulk && rig.bootloader->inBootloader() &&
                    rig.emulator->fromHost(Bulk).size() == 5) {
                    rig.comeBack = FirmwareRig::Return::Never;
                    rig.bus->unplugAll();
                }
            });
        }
        // One refusing code serves three cases, and the stage it hits decides the code: with a
        // main controller write, entering the bootloader fails (7); network module only, the
        // double reboot fails (10); nothing to write, the final reboots fail (11).
        if (fault == "reboot refused" || fault == "double reboot" || fault == "final reboot")
            rig.bootloader->rebootAckCode = 3;
        if (fault == "strangers")
            rig.comeBack = FirmwareRig::Return::Strangers;
        // double reboot also gets a Bulk refusal with no nth or times set, yet it expects 10
        // rather than 9.
        if (fault == "esp nack" || fault == "double reboot" || fault == "esp nack once") {
            FaultRule rule = FaultRule::forReport(FaultRule::Kind::Nack, Bulk);
            if (fault == "esp nack once") {
                rule.nth = 2;
                rule.times = 1;
            }
            e.addFault(rule);
        }
        if (fault == "never boots")
            e.model().bootDone = false;
        if (fault == "status nack")
            e.addFault(FaultRule::forReport(FaultRule::Kind::Nack, StatusId));
        // Drops the traffic of opening the device so the untouched checks see only what flashed
        // caused.
        e.clearTraffic();

        LogCapture log;
        QCOMPARE(flashed(rig, path, fault == "esp forced"), error);
        // The final reboots report their failure without that line.
        if (error != 0)
            QCOMPARE(log.count(QtCriticalMsg, QStringLiteral("Flashing failed with error %1").arg(error)),
                     error == 11 ? 0 : 1);
        if (untouched) {
            // Refused before anything was asked of the bootloader.
            QVERIFY(e.fromHost(Reboot).isEmpty());
            QVERIFY(e.fromHost(FlashOut).isEmpty());
            QVERIFY(e.fromHost(EspFlashOut).isEmpty());
            QVERIFY(rig.bootloader->installedImages().isEmpty());
        }
        if (fault == "nothing") {
            // The full bar and the two final reboots, nothing written.
            QCOMPARE(rig.reboots, 2);
            QVERIFY(e.fromHost(FlashOut).isEmpty());
            // Here the last recorded LED effect frame is checked directly for a level byte of 255.
            QCOMPARE(e.fromHost(LedEffects).last().b[6], 255);
        }
        if (fault == "esp nack once") {
            QCOMPARE(rig.reboots, 4); // the double reboot and the two final ones
            // Both network module files, at 0 and 0x8000, ended up in the module's flash.
            QCOMPARE(rig.bootloader->espFlash().size(), std::size_t(2));
        }
        if (fault == "esp forced") {
            // The same version written again, after erasing the module.
            QCOMPARE(rig.bootloader->espErases(), 1);
            QCOMPARE(rig.bootloader->espFlash().size(), std::size_t(2));
        }
        if (fault == "strangers")
            QCOMPARE(log.count(QtCriticalMsg, "Failed to flash STM: Too many devices."), 1);
        if (fault == "reboot refused")
            QCOMPARE(log.count(QtCriticalMsg, "Failed to flash STM: Reboot to bootloader failed."), 1);
    }

    // The feature ends with a plain failure for a package that is no local file,
    // and refuses a second run while one is under way.
    void featureFailures()
    {
        // The executed signals come in this order: the failed non-local run, the refused second
        // request, then the first local run's success.
        FirmwareRig rig;
        QVERIFY(opened(rig));
        QTemporaryDir dir;
        Package package;
        package.addStm("stm-rev-c", InstalledStm, "stm.bin", stmImage(InstalledStm, "stm-rev-c", 100));
        QString const path = dir.filePath("package.zip");
        QVERIFY(package.write(path));
        QSignalSpy executed(rig.device.get(), &Device::executed);
        rig.device->setConfiguration(Device::DF_FirmwareUpdate,
                                     QVariant::fromValue(FirmwareUpdate_config{
                                         QUrl("https://updates.zelvat.example/p.zip"), false, false}));
        rig.device->execute(Device::DF_FirmwareUpdate);
        QTRY_COMPARE_WITH_TIMEOUT(executed.size(), 1, Wait);
        // A URL that is not a local file fails the run, with no reboot sent to the reader.
        QVERIFY(!executed.at(0).at(1).toBool());
        QVERIFY(!executed.at(0).at(2).isValid());
        QVERIFY(rig.emulator->fromHost(Reboot).isEmpty());

        rig.device->setConfiguration(
            Device::DF_FirmwareUpdate,
            QVariant::fromValue(FirmwareUpdate_config{QUrl::fromLocalFile(path), false, false}));
        LogCapture log;
        rig.device->execute(Device::DF_FirmwareUpdate);
        // The second request fails at once: the update under way is the first one's.
        rig.device->execute(Device::DF_FirmwareUpdate);
        QCOMPARE(log.count(QtWarningMsg,
                           "Feature execution requested, but execution of this feature is already underway"),
                 1);
        // A plain QCOMPARE, not a QTRY wait: the refusal's executed signal is emitted before the
        // second execute returns, while the first run has not finished.
        QCOMPARE(executed.size(), 2);
        QVERIFY(!executed.at(1).at(1).toBool());
        QCOMPARE(rig.device->errorCode(), int(qel::devices::ERROR_DEVICE_NOT_READY));
        QTRY_COMPARE_WITH_TIMEOUT(executed.size(), 3, Wait);
        QVERIFY(executed.at(2).at(1).toBool());
        // The package holds the installed version, so only the two final reboots happen, as in the
        // nothing row.
        QCOMPARE(rig.reboots, 2);
    }

    // The engine goes away while it waits for the reader: the replies that
    // still come reach nothing, and the reader keeps its firmware.
    void deviceDestroyedMidUpdate()
    {
        FirmwareRig rig;
        QVERIFY(opened(rig));
        QTemporaryDir dir;
        Package package;
        package.addStm("stm-rev-c", InstalledStm + 1, "stm.bin",
                       stmImage(InstalledStm + 1, "stm-rev-c", 20000));
        QString const path = dir.filePath("package.zip");
        QVERIFY(package.write(path));
        QSignalSpy disconnected(rig.emulator.get(), &qel::emulator::ReaderEmulator::clientDisconnected);
        bool destroyed = false;
        QObject::connect(rig.emulator.get(), &qel::emulator::ReaderEmulator::frameReceived,
                         rig.emulator.get(), [&](quint16 id) {
                             if (id == Bulk && !destroyed) {
                                 destroyed = true;
                                 // The reset is queued with a zero timer rather than done inside
                                 // the handler, so the device is not destroyed while the emulator
                                 // is still delivering the frame.
                                 QTimer::singleShot(0, rig.emulator.get(), [&rig]() { rig.device.reset(); });
                             }
                         });
        rig.device->setConfiguration(
            Device::DF_FirmwareUpdate,
            QVariant::fromValue(FirmwareUpdate_config{QUrl::fromLocalFile(path), false, false}));
        rig.device->execute(Device::DF_FirmwareUpdate);
        // rig.device being null after reset shows the queued deletion ran.
        QTRY_VERIFY_WITH_TIMEOUT(destroyed && !rig.device, Wait);
        // The emulator's client goes away with the device, and the image that had started is not
        // installed.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.emulator->hasClient(), Wait);
        QVERIFY(rig.bootloader->installedImages().isEmpty());
    }
};

// Runs the test class under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFirmwareUpdate)
#include "tst_firmwareupdate.moc"
