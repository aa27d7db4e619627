// The device firmware updater against an HTTPS server of the test's own on
// 127.0.0.1: the check, the download, the hand-over to the reader and the
// reader's progress and result, and every error.

#include "httpsserver.h"
#include "smalldisk.h"
#include "testtime.h"
#include "update/deviceupdater.h"

#include "devices/device.h"
#include "devices/firmwareupdate_config.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using qel::devices::Device;
using qel::test::HttpsServer;
using qel::test::SmallDisk;

namespace {
// Upper bound for every QTRY wait in this file.
const int Wait = qel::test::waitBound();
// The reader compares what it finds on disk with these exact bytes, so a truncated download fails
// the comparison.
const QByteArray Package = QByteArray("PK\x03\x04 a firmware package ") + QByteArray(3000, 'p');

// A reader that takes the firmware package, checks it lies whole on disk, and
// answers as the test tells it.
class Reader : public Device
{
public:
    Reader()
        : Device(qel::devices::DeviceInfo(), nullptr)
    {
        // A feature-capable, already-open device is what the updater binds to.
        addFeature(DF_FirmwareUpdate);
        setOpen(true);
    }
    bool open() override { return true; }
    void close() override {}
    void update() override {}
    void reset() override {}

    // The updater reports this descriptor as deviceVersion, so setFirmware(7) reads back as "7".
    void setFirmware(QVariant const& version) { setDescriptor(DF_FirmwareInfo, version); }

    QByteArray received;
    QString path;
    // When false, the reader reports failure after sending its progress.
    bool succeed = true;
    // Empty means the firmware version stays as it was after a successful update.
    QString firmwareAfterUpdate;

protected:
    void executeImpl(DeviceFeature feature) override
    {
        if (feature != DF_FirmwareUpdate)
            return;
        auto const config = configuration(feature).value<qel::devices::FirmwareUpdate_config>();
        // Element 0 is the package URL, and the other two elements must both be false.
        QVERIFY(!std::get<1>(config) && !std::get<2>(config));
        path = std::get<0>(config).toLocalFile();
        // The file is read the moment the feature runs, so it must already be complete on disk.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            received = file.readAll();
        // Deferred so execute returns first and the test can see UpdateInProgress before any
        // progress or result.
        QTimer::singleShot(0, this, [this]() {
            // Progress pairs are read as current and maximum; downloadAndHandOver expects only 10
            // and 40, so the one-element value is dropped.
            emit transientValue(DF_FirmwareUpdate, QVariant::fromValue(QList<int>{10, 40}));
            emit transientValue(DF_FirmwareUpdate, QVariant::fromValue(QList<int>{20}));
            emit transientValue(DF_FirmwareUpdate, QVariant::fromValue(QList<int>{40, 40}));
            // The new version is set before executed fires, so the updater's comparison after the
            // update sees it.
            if (succeed && !firmwareAfterUpdate.isEmpty())
                setFirmware(firmwareAfterUpdate);
            emit executed(DF_FirmwareUpdate, succeed);
        });
    }
};

// Builds the update information JSON: one device entry with a string version and a file name.
QByteArray information(QByteArray const& version, QByteArray const& file = "kelvor96-12.zip")
{
    return "{\"kelv96\": {\"version\": \"" + version + "\", \"file\": \"" + file + "\"}}";
}
} // namespace

class TestDeviceUpdater : public QObject
{
    Q_OBJECT

private:
    HttpsServer m_server;

    // Members are built in order: the spy watches an updater that already exists, and the reader
    // is destroyed before the updater.
    struct Rig
    {
        DeviceUpdater updater;
        QSharedPointer<Reader> reader{new Reader};
        QSignalSpy status{&updater, &DeviceUpdater::statusChanged};
    };

    // The device version is set to 9 before the device is attached, so every check compares
    // against 9.
    void bind(Rig& rig, QString const& folder = "/device-updates/")
    {
        rig.updater.setBaseUrl(QUrl(m_server.base() + folder));
        rig.updater.setSslConfiguration(m_server.clientConfiguration());
        rig.updater.setTransferTimeout(qel::test::scaled(5000));
        rig.reader->setFirmware(9);
        rig.updater.setDevice(rig.reader);
    }

    bool settled(Rig& rig, DeviceUpdater::Status expected)
    {
        // The test macros return from the enclosing function, so the lambda contains that return
        // and settled can still report a bool.
        [&]() {
            QTRY_VERIFY_WITH_TIMEOUT(rig.updater.status() != DeviceUpdater::CheckInProgress &&
                                         rig.updater.status() != DeviceUpdater::UpdateInProgress,
                                     Wait);
            QCOMPARE(rig.updater.status(), expected);
        }();
        return !QTest::currentTestFailed();
    }

private slots:
    void initTestCase()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("No TLS library.");
        QVERIFY(m_server.start());
        // Default routes used by every test that binds to /device-updates/.
        m_server.route("/device-updates/info.json", information("12"));
        m_server.route("/device-updates/kelvor96-12.zip", Package);
    }

    void deviceBinding()
    {
        DeviceUpdater updater;
        QCOMPARE(updater.status(), DeviceUpdater::NoDevice);
        // With no device, refresh and execute change nothing.
        updater.refresh();
        updater.execute();
        QCOMPARE(updater.status(), DeviceUpdater::NoDevice);
        QSharedPointer<Reader> reader(new Reader);
        reader->setFirmware(7);
        updater.setDevice(reader);
        // A newly attached device has not been checked yet, so the status is Unknown.
        QCOMPARE(updater.status(), DeviceUpdater::Unknown);
        QCOMPARE(updater.deviceVersion(), QStringLiteral("7"));
        QSignalSpy version(&updater, &DeviceUpdater::deviceVersionChanged);
        // A later descriptor change is followed with one signal.
        reader->setFirmware(QStringLiteral("0815"));
        QCOMPARE(version.size(), 1);
        QCOMPARE(updater.deviceVersion(), QStringLiteral("0815"));
        updater.setDevice({});
        QCOMPARE(updater.status(), DeviceUpdater::NoDevice);
        QCOMPARE(updater.deviceVersion(), QString());
    }

    // Versions are compared as numbers against 9. 12 gives UpdateAvailable, while 9 and 8 give
    // none but still show their version. A missing entry or a JSON number as version shows no
    // version, and "v12" is not a number, so there is no update even though it is shown.
    void check_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("available");
        QTest::newRow("numerically newer")
            << information("12") << int(DeviceUpdater::UpdateAvailable) << "12";
        QTest::newRow("same") << information("9") << int(DeviceUpdater::NoUpdateAvailable) << "9";
        QTest::newRow("older") << information("8") << int(DeviceUpdater::NoUpdateAvailable) << "8";
        QTest::newRow("no entry") << QByteArray("{}") << int(DeviceUpdater::NoUpdateAvailable) << "";
        QTest::newRow("version as number")
            << QByteArray("{\"kelv96\": {\"version\": 12, \"file\": \"a.zip\"}}")
            << int(DeviceUpdater::NoUpdateAvailable) << "";
        QTest::newRow("not a number") << information("v12") << int(DeviceUpdater::NoUpdateAvailable) << "v12";
    }

    void check()
    {
        QFETCH(QByteArray, info);
        QFETCH(int, status);
        QFETCH(QString, available);
        m_server.route("/check/info.json", info);
        Rig rig;
        bind(rig, "/check/");
        // The server's request log persists across rows, so the count is taken before this row's
        // check.
        int const asked = m_server.requests().count("/check/info.json");
        rig.updater.refresh();
        QCOMPARE(rig.updater.status(), DeviceUpdater::CheckInProgress);
        // No second request while one runs.
        rig.updater.refresh();
        // Checks that the second refresh made no second request.
        QVERIFY(settled(rig, DeviceUpdater::Status(status)));
        QCOMPARE(rig.updater.availableDeviceVersion(), available);
        QCOMPARE(m_server.requests().count("/check/info.json"), asked + 1);
        // execute acts only when an update is available.
        if (status != DeviceUpdater::UpdateAvailable) {
            rig.updater.execute();
            QCOMPARE(rig.updater.status(), DeviceUpdater::Status(status));
        }
    }

    void downloadAndHandOver()
    {
        Rig rig;
        bind(rig);
        rig.reader->firmwareAfterUpdate = "12";
        rig.updater.refresh();
        QVERIFY(settled(rig, DeviceUpdater::UpdateAvailable));
        QSignalSpy current(&rig.updater, &DeviceUpdater::currentProgressChanged);
        rig.updater.execute();
        QCOMPARE(rig.updater.status(), DeviceUpdater::UpdateInProgress);
        rig.updater.refresh(); // refused while the update runs
        // After the update the reader reports 12, equal to the available 12, so the updater
        // settles on NoUpdateAvailable.
        QVERIFY(settled(rig, DeviceUpdater::NoUpdateAvailable));
        QCOMPARE(rig.reader->received, Package);
        QCOMPARE(rig.updater.currentProgress(), 40);
        QCOMPARE(rig.updater.maxProgress(), 40);
        QCOMPARE(current.size(), 2); // 10, then 40; the one-element value is ignored
        // The downloaded file is gone once the reader is done.
        QVERIFY(!rig.reader->path.isEmpty());
        QVERIFY(!QFile::exists(rig.reader->path));
        // One request in total, so neither the update nor the refused refresh fetched the
        // information again.
        QCOMPARE(m_server.requests().count("/device-updates/info.json"), 1);
    }

    // Each row uses its own folder so routes left by earlier rows on the shared server do not
    // interfere. The folder "http" is a marker for a plain-HTTP base URL. Rows using
    // /device-updates/ rely on the routes set in initTestCase.
    void errors_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("error");
        QTest::newRow("information missing") << "/gone/" << QByteArray() << ""
                                             << "device-update-network-error";
        QTest::newRow("information not JSON") << "/e1/" << QByteArray("<html>") << ""
                                              << "device-update-corrupt-update-information";
        // Three file values that leave the base folder or host are all reported as corrupt
        // information before any download is tried.
        QTest::newRow("package outside the folder") << "/e2/" << information("12", "../secret.zip") << ""
                                                    << "device-update-corrupt-update-information";
        QTest::newRow("package on another host")
            << "/e3/" << information("12", "https://example.org/e3/p.zip") << ""
            << "device-update-corrupt-update-information";
        QTest::newRow("package on another host, scheme-relative")
            << "/e4/" << information("12", "//example.org/e4/p.zip") << ""
            << "device-update-corrupt-update-information";
        QTest::newRow("encoded dot segments") << "/e5/" << information("12", "%2e%2e/p.zip") << ""
                                              << "device-update-corrupt-update-information";
        QTest::newRow("package missing") << "/e6/" << information("12") << ""
                                         << "device-update-download-error";
        // The redirect points to the same file over plain HTTP; the updater must not follow it.
        QTest::newRow("redirect to plain HTTP") << "/e7/" << information("12") << "redirect"
                                                << "device-update-download-error";
        // A promised length of 999999999999 with a one-byte body has to be rejected from the
        // header alone.
        QTest::newRow("package too large") << "/e8/" << information("12") << "too large"
                                           << "device-update-download-error";
        // A server that sends a byte now and then never lets a transfer
        // time-out fire: the request's whole time is bounded.
        QTest::newRow("information drips") << "/e9/" << QByteArray() << "drip information"
                                           << "device-update-network-error";
        QTest::newRow("package drips") << "/e10/" << information("12") << "drip package"
                                       << "device-update-download-error";
        QTest::newRow("temporary file not writeable") << "/device-updates/" << information("12") << "no temp"
                                                      << "device-update-store-error";
        QTest::newRow("reader fails") << "/device-updates/" << information("12") << "reader"
                                      << "device-update-update-error";
        QTest::newRow("not an HTTPS address") << "http" << QByteArray() << ""
                                              << "device-update-network-error";
    }

    void errors()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, info);
        QFETCH(QString, fault);
        QFETCH(QString, error);
        if (!info.isEmpty())
            m_server.route(folder + "info.json", info);
        if (fault == "redirect")
            m_server.route(
                folder + "kelvor96-12.zip",
                HttpsServer::Response{302,
                                      {},
                                      {{"Location", QStringLiteral("http://127.0.0.1:%1%2kelvor96-12.zip")
                                                        .arg(m_server.serverPort())
                                                        .arg(folder)
                                                        .toLatin1()}}});
        if (fault == "too large")
            m_server.route(folder + "kelvor96-12.zip",
                           HttpsServer::Response{200, "x", {{"Content-Length", "999999999999"}}});
        // dripMs 200 would need far longer than the 1500 ms limits set below to finish 60000
        // bytes.
        HttpsServer::Response drip{200, {}, {}, 200};
        if (fault == "drip information")
            m_server.route(folder + "info.json", drip);
        if (fault == "drip package")
            m_server.route(folder + "kelvor96-12.zip", drip);
        Rig rig;
        // The "http" row binds to the default folder and then replaces the base URL with a plain
        // http one.
        bind(rig, folder == "http" ? "/device-updates/" : folder);
        if (fault == "drip information")
            rig.updater.setCheckTimeout(1500);
        if (fault == "drip package")
            rig.updater.setDownloadTimeout(1500);
        if (folder == "http")
            rig.updater.setBaseUrl(
                QUrl(QStringLiteral("http://127.0.0.1:%1/device-updates/").arg(m_server.serverPort())));
        rig.reader->succeed = fault != "reader";
        if (fault == "no temp")
            rig.updater.setDownloadFolder("/nonexistent/folder");
        QSignalSpy errorId(&rig.updater, &DeviceUpdater::errorTrIdChanged);
        rig.updater.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(rig.updater.status() != DeviceUpdater::CheckInProgress, Wait);
        // Rows that fail during the check stay in Error and are not executed.
        if (rig.updater.status() == DeviceUpdater::UpdateAvailable)
            rig.updater.execute();
        QVERIFY(settled(rig, DeviceUpdater::Error));
        QCOMPARE(rig.updater.errorTrId(), error);
        // The error id changes exactly once per failure.
        QCOMPARE(errorId.size(), 1);
        if (error == "device-update-corrupt-update-information" || error == "device-update-network-error")
            QCOMPARE(rig.updater.availableDeviceVersion(), QString());
        if (fault == "reader")
            QCOMPARE(rig.updater.maxProgress(), 40);
        if (error != "device-update-update-error")
            QVERIFY(rig.reader->path.isEmpty()); // the reader was left alone
        if (fault == "redirect")
            QCOMPARE(m_server.requests().count(folder + "kelvor96-12.zip"), 1);
        // Where the id alone does not say what the user can mend, the detail does.
        QCOMPARE(rig.updater.errorDetail(),
                 fault == "no temp" ? QStringLiteral("The folder /nonexistent/folder does not exist.")
                                    : QString());
    }

    void readerGoneWhileUpdating()
    {
        Rig rig;
        bind(rig);
        rig.updater.refresh();
        QVERIFY(settled(rig, DeviceUpdater::UpdateAvailable));
        rig.updater.execute();
        // Resetting the only shared reference destroys the reader. The updater then reports no
        // device, so it does not keep the reader alive.
        rig.reader.reset();
        QCOMPARE(rig.updater.status(), DeviceUpdater::NoDevice);
        QVERIFY(!rig.updater.device());
    }

    // The package is written as every file is: a full disk is told as such, naming its
    // folder, and leaves nothing behind; with the space back the reader has the whole file.
    void fullDiskIsTold()
    {
        if (!SmallDisk::available())
            QSKIP(SmallDisk::Unavailable);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Presumably a small separate filesystem under the temporary folder, which the test can
        // fill.
        SmallDisk disk(root.filePath("disk"));
        QVERIFY(disk.isMounted());
        Rig rig;
        bind(rig);
        rig.updater.setDownloadFolder(disk.folder());
        rig.updater.refresh();
        QVERIFY(settled(rig, DeviceUpdater::UpdateAvailable));
        // Filled only after the check, so only writing the package meets the full disk.
        QVERIFY(disk.fill());
        rig.updater.execute();
        QVERIFY(settled(rig, DeviceUpdater::Error));
        QCOMPARE(rig.updater.errorTrId(), QStringLiteral("device-update-store-error"));
        QCOMPARE(rig.updater.errorDetail(), qel::test::fullDiskText(disk.folder()) + QLatin1Char('.'));
        QVERIFY(rig.reader->path.isEmpty());
        // Only the filler file is left; the partial package was removed.
        QCOMPARE(qel::test::filesBelow(disk.folder()), QStringList{".filler"});

        disk.free();
        rig.updater.refresh();
        QVERIFY(settled(rig, DeviceUpdater::UpdateAvailable));
        rig.updater.execute();
        // The reader keeps version 9 here, so an update is still available after a successful
        // hand-over.
        QVERIFY(settled(rig, DeviceUpdater::UpdateAvailable));
        QCOMPARE(rig.reader->received, Package);
    }

    void readerFailureBeforeProgress()
    {
        Rig rig;
        bind(rig);
        rig.updater.refresh();
        QVERIFY(settled(rig, DeviceUpdater::UpdateAvailable));
        // A reader that fails without any progress still leaves a determinate bar.
        emit rig.reader->executed(Device::DF_FirmwareUpdate, false);
        QCOMPARE(rig.updater.status(), DeviceUpdater::Error);
        // With no progress seen, the maximum becomes 1.
        QCOMPARE(rig.updater.maxProgress(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDeviceUpdater)
#include "tst_deviceupdater.moc"
