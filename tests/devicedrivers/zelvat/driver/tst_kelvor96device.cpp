// The HID device and the luminescence reader device: what they register, how
// they pass the stack's state to the Device, user actions, the data-field
// model and its write-back, and the driver end to end over the fake USB bus.

#include "fakehidbackend.h"
#include "logcapture.h"
#include "networkreader.h"
#include "testtime.h"

#include "hid/device/datafieldsandrpcmodel.h"
#include "hid/device/devicehandler.h"
#include "hid/feature/feature.h"
#include "hid/feature/featurehandler.h"
#include "hid/report/request/datafields.h"
#include "hidbackend.h"
#include "hidserialadapter.h"
#include "network/nodediscoveryhelper.h"
#include "plugin/kelvor96driver.h"

#include "emulatedbootloader.h"

#include "devices/deviceerrorcode.h"
#include "devices/luminescencemeasurement_config.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

using namespace qel::devices;
using namespace qel::devices::zelvat;
using hid::device::DataFieldsAndRpcModel;
using hid::device::Kelvor96Device;
using hid::report::request::DataFields;
using qel::test::NetworkReader;

namespace {
// Upper bound in milliseconds for every QTRY_*_WITH_TIMEOUT and every signal wait in this file,
// taken from the shared test helper so all waits scale together.
const int Wait = qel::test::waitBound();
// Report id under which the emulator records the host's data-field writes;
// modelWritesEditsBackWhenWriteable counts these to see which edits reached the reader.
constexpr uint16_t DataWrite = 0x0210;

// Maps each report the request handler holds back to the interface names it answers to, in the
// handler's report order. A report matching several names adds each of them, and one matching none
// adds nothing. The result therefore equals the expected list only when every name maps to exactly
// one report, in that order.
QStringList interfaceNames(hid::device::HidDevice& device)
{
    QStringList names;
    auto const reports = device.requestHandler()->reports();
    auto const* registry = device.requestHandler();
    for (auto const& report : reports) {
        for (auto const* name :
             {"Acknowledge",    "SupportedReports", "ApiVersion",         "request:AbortReport",
              "DataFields",     "SupportedRpcs",    "Heartbeat",          "BootloaderReboot",
              "BootloaderLock", "BootloaderFlash",  "BootloaderEspFlash", "EspStatus",
              "Files",          "Progress",         "Versions",           "LumTriggerMeasurement",
              "Status",         "AbsEnvironment",   "LedBarColours",      "LedBarEffects"}) {
            // For one report the names are tried in the fixed order of this list, so ties come out
            // in list order, not registration order.
            if (registry->reportByInterface(name) == report)
                names << name;
        }
    }
    return names;
}

// Linear search of the direct children of parent for the first row whose display text equals name.
// The default parent searches the top level. An invalid index comes back when nothing matches,
// which callers test with isValid.
QModelIndex child(DataFieldsAndRpcModel const& model, QString const& name, QModelIndex const& parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QModelIndex const index = model.index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

using ms = std::chrono::milliseconds;

// A device for the network reader at port on this machine, its connection
// under way, with the bounds of its start-up; socket: its connection.
std::unique_ptr<Kelvor96Device> networkDevice(quint16 port, ms firstAnswer, ms initialization,
                                              QTcpSocket** socket = nullptr)
{
    // Connecting starts before the device exists. QTcpSocket connects asynchronously, so the
    // connection is still pending when the device is built and when the caller later calls open().
    auto* connection = new QTcpSocket();
    connection->connectToHost(QHostAddress::LocalHost, port);
    // The socket is handed out so a test can attach its own slots. Qt calls slots in connection
    // order, so these run after any the device connected first, as
    // firstRequestBehindABusyThreadIsAnsweredInTime relies on.
    if (socket)
        *socket = connection;
    auto device = std::make_unique<Kelvor96Device>(
        connection, DeviceInfo(DeviceInfo::Network, "com.zelvat.kelvor96",
                               QStringLiteral("127.0.0.1:%1").arg(port), "Zelvat Kelvor 96", "S"));
    // Copies the handler's timings, overrides only the two bounds and writes them back, so every
    // other timing field keeps its value. firstAnswer bounds the wait for the reader's first
    // answer and initialization bounds the whole start-up, as the time-out tests below exercise.
    auto timings = device->deviceHandler()->timings();
    timings.firstAnswer = firstAnswer;
    timings.initialization = initialization;
    device->deviceHandler()->setTimings(timings);
    return device;
}
} // namespace

// Qt test class whose private slots each run as one test case; QTEST_GUILESS_MAIN supplies the
// event loop that the QTRY macros and signal waits spin.
class TestKelvor96Device : public QObject
{
    Q_OBJECT

private slots:
    // Checks what construction alone registers: report interfaces and feature types, each in
    // order. It also checks that nothing is available while the socket has never connected.
    void registersReportsAndFeaturesInOrder()
    {
        Kelvor96Device device(new QTcpSocket(), DeviceInfo());
        QStringList const expected{
            "Acknowledge",    "SupportedReports", "ApiVersion",         "request:AbortReport",
            "DataFields",     "SupportedRpcs",    "Heartbeat",          "BootloaderReboot",
            "BootloaderLock", "BootloaderFlash",  "BootloaderEspFlash", "EspStatus",
            "Files",          "Progress",         "Versions",           "LumTriggerMeasurement",
            "Status",         "AbsEnvironment",   "LedBarColours",      "LedBarEffects"};
        QCOMPARE(interfaceNames(device), expected);
        QList<int> types;
        for (auto const& feature : device.featureHandler()->features())
            types << feature->type();
        // Raw feature type values in the order the feature handler holds them; the order is part
        // of what is checked.
        QCOMPARE(types, (QList<int>{6, 8, 5, 1, 11, 3, 9, 12, 7}));
        QVERIFY(device.availableFeatures().isEmpty());

        LogCapture log;
        bool called = false;
        bool result = true;
        // A feature the handler does not offer still gets its callback, synchronously, before the
        // next line. The callback reports ok false, and exactly one critical message names the
        // feature.
        device.featureHandler()->executeImpl(Device::DF_Calibration, [&](bool ok, QVariant const&) {
            called = true;
            result = ok;
        });
        QVERIFY(called && !result);
        QCOMPARE(log.count(QtCriticalMsg,
                           "The requested feature is not available: qel::devices::Device::DF_Calibration"),
                 1);
    }

    void openFailsForAMissingUsbReader()
    {
        // The fake HID backend has nothing plugged, so the adapter's path names no device.
        auto bus = std::make_shared<qel::test::FakeHidBackend>();
        setHidBackend(bus);
        // The guard clears the global backend on every exit, including an early return from a
        // failed QVERIFY, so later tests never see this bus.
        auto restore = qScopeGuard([]() { setHidBackend(nullptr); });
        auto* adapter = new HidSerialAdapter();
        adapter->setUsbDevice(QStringLiteral("/dev/hidraw9"));
        Kelvor96Device device(adapter, DeviceInfo(DeviceInfo::UsbHid, "com.zelvat.kelvor96", "{}", "R", "S"));
        // A failed open leaves the device neither open nor busy and sets the specific error code
        // compared below.
        QVERIFY(!device.open());
        QVERIFY(!device.isOpen());
        QVERIFY(!device.isBusy());
        QCOMPARE(device.errorCode(), 0x8002);
    }

    void identityAndReportIds()
    {
        NetworkReader reader;
        // Field 3 carries the serial inside longer text. The serial expected below is only the
        // middle token, with neither the prefix nor the trailing word.
        reader.emulator->setDataFieldValue(3, "Reader SN: AB12_x9 rev2");
        QVERIFY(reader.open());
        auto& device = *reader.device;
        // The name is composed from data fields. With field 2 later set to "Zelvat Labs", the
        // result becomes "Zelvat Labs Kelvor96".
        QTRY_COMPARE_WITH_TIMEOUT(device.name(), QStringLiteral("Zelvat Kelvor96"), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(device.serial(), QStringLiteral("AB12_x9"), Wait);
        QVERIFY(device.supportedReportIds().contains(0x0340));
        QVERIFY(device.supportedReportIds().contains(0x0010));

        // A later change of either name field composes the name again.
        QSignalSpy named(&device, &Device::nameChanged);
        reader.emulator->setDataFieldValue(2, "Zelvat Labs");
        // Changing the emulator alone sends nothing. This explicit read of field 2 brings the new
        // value to the device, which then composes the name again and emits nameChanged.
        device.requestHandler()->report<DataFields>().readDataFieldValue(2);
        QVERIFY(named.wait(Wait));
        QCOMPARE(device.name(), QStringLiteral("Zelvat Labs Kelvor96"));
    }

    void userActionsEndWithConfirmAbortOrReset()
    {
        Kelvor96Device device(new QTcpSocket(), DeviceInfo());
        QSignalSpy required(&device, &Device::actionRequired);
        QList<std::pair<char, bool>> answers;
        auto* handler = device.featureHandler();
        // Three pending actions; each actionRequired emission carries the id that confirmAction
        // and abortAction take as their first argument.
        handler->emitActionRequired("a", [&answers](bool ok) { answers.append({'a', ok}); });
        handler->emitActionRequired("b", [&answers](bool ok) { answers.append({'b', ok}); });
        handler->emitActionRequired("c", [&answers](bool ok) { answers.append({'c', ok}); });
        QCOMPARE(required.count(), 3);
        int const a = required.at(0).at(0).toInt();
        int const b = required.at(1).at(0).toInt();
        int const c = required.at(2).at(0).toInt();

        // Confirming the same id twice answers once, because the second call finds no pending
        // action.
        device.confirmAction(a);
        device.confirmAction(a);
        device.abortAction(b);
        QCOMPARE(answers, (QList<std::pair<char, bool>>{{'a', true}, {'b', false}}));
        // reset answers every action still pending with false; here that is only c.
        device.reset();
        QCOMPARE(answers.last(), (std::pair<char, bool>{'c', false}));
        // c was already answered by reset, so this confirm adds nothing and the count stays at
        // three.
        device.confirmAction(c);
        QCOMPARE(answers.size(), 3);
    }

    void finishAfterResetIsReportedAsDeviceTriggered()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        auto& device = *reader.device;
        LuminescenceMeasurement_config config;
        config.setIntegrationTime(std::chrono::milliseconds(100));
        device.setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(config));
        LogCapture log;
        QSignalSpy executed(&device, &Device::executed);
        // The execution state is reset before the started execution finishes. The finish still
        // arrives, emits executed, and is logged once with the device-triggered message.
        device.execute(Device::DF_PlateDetection);
        device.featureHandler()->resetExecution();
        QVERIFY(executed.wait(Wait));
        QCOMPARE(
            log.count(QtInfoMsg, "Device triggered feature execution finished:\n\tFeature:DF_PlateDetection"),
            1);
    }

    void updateReadsTheReaderAgain()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        auto& device = *reader.device;
        // Start-up must have read the reference number first, so its disappearance after update()
        // is a real change.
        QTRY_VERIFY_WITH_TIMEOUT(device.hasFeature(Device::DF_ReferenceNumber), Wait);
        // clearTraffic empties the emulator's record of host requests, so the fromHost checks
        // below see only what update() sent.
        reader.emulator->clearTraffic();
        // This value exists only in the emulator and can reach the device only through the reads
        // that update() starts.
        reader.emulator->setDataFieldValue(8, "REF-96-0002");
        auto* model = device.supportedDataFieldsAndRpcs_raw();
        QVERIFY(model->rowCount() > 0);
        QSignalSpy modelReset(model, &QAbstractItemModel::modelReset);
        // update() clears synchronously, before any answer is handled: the feature is gone and the
        // model is reset to zero rows with exactly one modelReset.
        device.update();
        QVERIFY(!device.hasFeature(Device::DF_ReferenceNumber));
        QCOMPARE(modelReset.count(), 1);
        QCOMPARE(model->rowCount(), 0);
        // Each of these raw report ids must be requested again after update().
        QTRY_VERIFY_WITH_TIMEOUT(!reader.emulator->fromHost(0x0220).isEmpty(), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(!reader.emulator->fromHost(0x0310).isEmpty(), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(!reader.emulator->fromHost(0x0280).isEmpty(), Wait);
        // The values come back with the list, and with them the features.
        QTRY_VERIFY_WITH_TIMEOUT(device.hasFeature(Device::DF_ReferenceNumber), Wait);
        // Descriptor and model value both show the new emulator value, proving they came from the
        // reads after update() and not from the old data.
        QTRY_COMPARE_WITH_TIMEOUT(device.descriptor(Device::DF_ReferenceNumber).toString(),
                                  QStringLiteral("REF-96-0002"), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(
            child(*model, "Reference Number").data(DataFieldsAndRpcModel::ValueRole).toString(),
            QStringLiteral("REF-96-0002"), Wait);
    }

    void modelTree()
    {
        DataFieldsAndRpcModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // "a/b" splits at '/' into node "a" and leaf "b", which is two inserts. "a/c" reuses "a"
        // and adds only "c", so there are three rowsInserted in all.
        model.upsertData("a/b", 1u, DataFieldsAndRpcModel::Integer, DataFieldsAndRpcModel::Read, 7);
        model.upsertData("a/c", QString("x"), DataFieldsAndRpcModel::String,
                         DataFieldsAndRpcModel::Read | DataFieldsAndRpcModel::Write, 8);
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(model.rowCount(), 1);
        QModelIndex const a = child(model, "a");
        QCOMPARE(model.rowCount(a), 2);
        // FullNameRole joins the path parts without a separator: "a" for a, "ac" for c. For a with
        // children b and c, SearchTextRole is "abc".
        QCOMPARE(a.data(DataFieldsAndRpcModel::FullNameRole).toString(), QStringLiteral("a"));
        QCOMPARE(a.data(DataFieldsAndRpcModel::SearchTextRole).toString(), QStringLiteral("abc"));
        QModelIndex const c = child(model, "c", a);
        QCOMPARE(c.data(DataFieldsAndRpcModel::FullNameRole).toString(), QStringLiteral("ac"));
        // InternalIndexRole returns the last argument passed to upsertData.
        QCOMPARE(c.data(DataFieldsAndRpcModel::InternalIndexRole).toUInt(), 8u);
        QCOMPARE(model.parent(c), a);
        QVERIFY(!model.parent(a).isValid());
        // Only a row upserted with the Write flag is editable: c has Read|Write, b only Read.
        QVERIFY(model.flags(c).testFlag(Qt::ItemIsEditable));
        QVERIFY(!model.flags(child(model, "b", a)).testFlag(Qt::ItemIsEditable));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Setting the value a row already holds returns true but emits no dataChanged.
        QVERIFY(model.setData(c, QString("x"), DataFieldsAndRpcModel::ValueRole));
        QCOMPARE(changed.count(), 0);
        // Only ValueRole can be set; a DisplayRole edit is rejected, so rows cannot be renamed.
        QVERIFY(!model.setData(c, QString("renamed"), Qt::DisplayRole));

        // A leading '/' makes an empty first part, so "lead" lands under a top-level node whose
        // name is the empty string.
        model.upsertData("/lead", 1u, DataFieldsAndRpcModel::Integer, DataFieldsAndRpcModel::Read, 9);
        QModelIndex const empty = child(model, "");
        QVERIFY(empty.isValid());
        QVERIFY(child(model, "lead", empty).isValid());

        // An RPC endpoint is a top-level row of String type carrying its index. It is neither
        // readable nor writeable, only executable, and holds no value.
        model.insertRpcEndpoint("reboot", 5);
        QModelIndex const reboot = child(model, "reboot");
        QCOMPARE(reboot.data(DataFieldsAndRpcModel::InternalIndexRole).toUInt(), 5u);
        QCOMPARE(reboot.data(DataFieldsAndRpcModel::TypeRole).toInt(), int(DataFieldsAndRpcModel::String));
        QCOMPARE(reboot.data(DataFieldsAndRpcModel::ReadableRole).toBool(), false);
        QCOMPARE(reboot.data(DataFieldsAndRpcModel::WriteableRole).toBool(), false);
        QCOMPARE(reboot.data(DataFieldsAndRpcModel::ExecutableRole).toBool(), true);
        QVERIFY(!reboot.data(DataFieldsAndRpcModel::ValueRole).isValid());

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // clear empties the whole tree with exactly one modelReset.
        model.clear();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 0);
    }

    // Edits go to the reader only for fields the reader declares writeable, and
    // the provider's own updates never go back.
    void modelWritesEditsBackWhenWriteable()
    {
        NetworkReader reader;
        QVERIFY(reader.open());
        auto* model = reader.device->supportedDataFieldsAndRpcs_raw();
        reader.device->update(); // the procedures are listed on update
        // Waits until the data fields, one of their values and the procedure row have all reached
        // the model.
        QTRY_VERIFY_WITH_TIMEOUT(child(*model, "Description").isValid(), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(
            child(*model, "Device Name").data(DataFieldsAndRpcModel::ValueRole).toString(),
            QStringLiteral("Kelvor96"), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(child(*model, "Self test").isValid(), Wait);
        // Checked before any edit, so a write caused by filling the model would already show here.
        QVERIFY(reader.emulator->fromHost(DataWrite).isEmpty());

        LogCapture log;
        QModelIndex const serial = child(*model, "Serial Number");
        // An edit of a field the reader does not declare writeable still returns true. It sends
        // nothing and logs one warning naming the field's index.
        QVERIFY(model->setData(serial, QString("forged"), DataFieldsAndRpcModel::ValueRole));
        QCOMPARE(log.count(QtWarningMsg, "Datafield 3 is not writeable"), 1);
        // Setting a value on the procedure row sends no data-field write either; the count below
        // stays at one.
        QVERIFY(model->setData(child(*model, "Self test"), QString("x"), DataFieldsAndRpcModel::ValueRole));
        QVERIFY(model->setData(child(*model, "Reference Number"), QString("REF-NEW"),
                               DataFieldsAndRpcModel::ValueRole));
        // Exactly one write went out, and the 16-bit value at byte offset 2 is its field index, 8.
        QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->fromHost(DataWrite).size(), 1, Wait);
        QCOMPARE(reader.emulator->fromHost(DataWrite).front().u16(2), 8);
        // The emulator stores the new reference number, while field 3 keeps its starting value
        // because the refused edit never reached it.
        QTRY_COMPARE_WITH_TIMEOUT(reader.emulator->model().dataFields[8].value, QByteArray("REF-NEW"), Wait);
        QCOMPARE(reader.emulator->model().dataFields[3].value, QByteArray("K96-000123"));
    }

    // Discovered nodes become network readers only for the luminescence
    // reader's service; the location is the sender's address and the port.
    void networkListing()
    {
        if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
            QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
        // This socket plays a discovery node on port 7311; the share and reuse flags let it bind
        // alongside the helper's own socket on that port.
        QUdpSocket node;
        QVERIFY(
            node.bind(QHostAddress::AnyIPv4, 7311, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
        QList<QJsonObject> const records{
            {{"id", "B"}, {"service", "device:com.zelvat.kelvor96"}, {"serial", "S-B"}},
            {{"id", "A"}, {"service", "device:com.zelvat.kelvor96"}, {"port", 8000}, {"serial", "S-A"}},
            {{"id", "C"}, {"service", "device:com.zelvat.oramix96"}, {"port", 8001}},
            {{"id", "D"}, {"service", 5}, {"port", 8002}},
            // Ports that name no TCP port are refused, never connected as port 0.
            {{"id", "E"}, {"service", "device:com.zelvat.kelvor96"}, {"port", -1}},
            {{"id", "F"}, {"service", "device:com.zelvat.kelvor96"}, {"port", 70000}},
            {{"id", "G"}, {"service", "device:com.zelvat.kelvor96"}, {"port", "8003"}},
            {{"id", "H"}, {"service", "device:com.zelvat.kelvor96"}, {"port", 80.5}},
            {{"id", "I"}, {"service", "device:com.zelvat.kelvor96"}, {"port", 0}}};
        // Answers each received query with every record, one datagram each. A datagram is the
        // fixed prefix followed by the record's JSON, sent back to the querying address and port.
        connect(&node, &QUdpSocket::readyRead, &node, [&node, &records]() {
            while (node.hasPendingDatagrams()) {
                QNetworkDatagram const query = node.receiveDatagram();
                for (auto const& record : records)
                    node.writeDatagram(QByteArrayLiteral("QEL DISCO PARTY") + QJsonDocument(record).toJson(),
                                       query.senderAddress(), static_cast<quint16>(query.senderPort()));
            }
        });
        // An empty fake HID bus, so the network records are the only source of devices.
        setHidBackend(std::make_shared<qel::test::FakeHidBackend>());
        auto restore = qScopeGuard([]() { setHidBackend(nullptr); });
        NodeDiscoveryHelper discovery;
        QSignalSpy discovered(&discovery, &NodeDiscoveryHelper::discoveredMachine);
        Kelvor96Driver driver(discovery);
        QSignalSpy scanned(&discovery, &NodeDiscoveryHelper::knownHostsChanged);
        // Waits for A, then for one more knownHostsChanged, so a scan has been fully handled
        // before checking that the refused records are absent.
        QTRY_VERIFY_WITH_TIMEOUT(discovery.knownHosts().contains("A"), Wait);
        QVERIFY(scanned.wait(Wait));
        // Records the driver cannot use are refused when they are read.
        QCOMPARE(discovery.knownHosts().keys(), QStringList{"A"});
        QList<DeviceInfo> const found = driver.availableDevices();
        QCOMPARE(found.size(), 1);
        // The location is the datagram sender's address plus the record's port. The serial comes
        // from the record, while the name is the driver's fixed name, not the record id.
        QCOMPARE(found.at(0).location(), QStringLiteral("127.0.0.1:8000"));
        QCOMPARE(found.at(0).serial(), QStringLiteral("S-A"));
        QCOMPARE(found.at(0).name(), QStringLiteral("Zelvat Kelvor 96"));
        QCOMPARE(found.at(0).interface(), DeviceInfo::Network);
        // Every listing starts the next scan.
        discovered.clear();
        QVERIFY(discovered.wait(Wait));
    }

    // A network reader connects in the background: open() returns at once and
    // a refused or unanswered connection closes the device with "cannot open".
    void networkReaderConnectsInTheBackground()
    {
        if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
            QSKIP("Discovery broadcasts; run inside the private network namespace (QEL_PRIVATE_NETWORK=1).");
        NodeDiscoveryHelper discovery;
        Kelvor96Driver driver(discovery);
        auto const info = [](QString const& location) {
            return DeviceInfo(DeviceInfo::Network, "com.zelvat.kelvor96", location, "Zelvat Kelvor 96", "S");
        };
        // Listens on a free port and closes it at once, so connecting there is refused.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        quint16 const closedPort = server.serverPort();
        server.close();

        LogCapture log;
        std::unique_ptr<Device> refused(
            driver.createDevice(info(QStringLiteral("127.0.0.1:%1").arg(closedPort)), false));
        QVERIFY(refused);
        // open() may fail at once or succeed and close later; both ways must end closed with
        // ERROR_DEVICE_CANT_OPEN and one warning.
        if (refused->open())
            QTRY_VERIFY_WITH_TIMEOUT(!refused->isOpen(), Wait);
        QCOMPARE(refused->errorCode(), int(ERROR_DEVICE_CANT_OPEN));
        QCOMPARE(
            log.count(QtWarningMsg, QStringLiteral("Connection to 127.0.0.1:%1 failed:").arg(closedPort)), 1);

        // Locations with a negative, zero, above-65535 or missing port make createDevice return
        // null.
        for (char const* location : {"127.0.0.1:-1", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1"})
            QVERIFY2(
                !std::unique_ptr<Device>(driver.createDevice(info(QString::fromLatin1(location)), false)),
                location);

        NetworkReader reader;
        std::unique_ptr<Device> reached(
            driver.createDevice(info(QStringLiteral("127.0.0.1:%1").arg(reader.emulator->port())), false));
        QVERIFY(reached);
        // open() returns true and the device counts as open immediately, before start-up has
        // finished.
        QVERIFY(reached->open());
        QVERIFY(reached->isOpen());
        // It offers its features once it has started up.
        QTRY_VERIFY_WITH_TIMEOUT(reached->hasFeature(Device::DF_LuminescenceMeasurement), Wait);
        QVERIFY(reached->isOpen());
    }

    // A network reader that never answers, or answers only the start of its
    // start-up, offers no feature and is closed: it must not look usable.
    void readerThatDoesNotStartUpIsGivenUp_data()
    {
        QTest::addColumn<bool>("answersHalf");
        QTest::addColumn<QString>("warning");
        // The half-answering row checks only "The device did not". That prefix is shared by the
        // first-answer and initialisation warnings tested elsewhere in this file.
        QTest::newRow("silent") << false << "The device did not answer within";
        QTest::newRow("half-answering") << true << "The device did not";
    }

    void readerThatDoesNotStartUpIsGivenUp()
    {
        QFETCH(bool, answersHalf);
        QFETCH(QString, warning);
        using qel::emulator::FaultRule;
        std::unique_ptr<qel::emulator::ReaderEmulator> const emulator = qel::test::luminescenceReader();
        // Every report the emulator supports has its acknowledgement dropped. The exception is the
        // half row, where SupportedReports and ApiVersion still answer.
        for (uint16_t const id : emulator->supportedReports()) {
            bool const answered = answersHalf && (id == qel::emulator::rid::SupportedReports ||
                                                  id == qel::emulator::rid::ApiVersion);
            if (!answered)
                emulator->addFault(FaultRule::forReport(FaultRule::Kind::DropAck, id));
        }
        QVERIFY(emulator->listen());
        // First answer is bounded at one second and the whole start-up at two.
        auto const device = networkDevice(emulator->port(), ms(1000), ms(2000));
        LogCapture log;
        // The spy exists before open(), so any featuresChanged during the failed start-up would be
        // caught.
        QSignalSpy features(device.get(), &Device::featuresChanged);
        QVERIFY(device->open());
        QTRY_VERIFY_WITH_TIMEOUT(!device->isOpen(), Wait);
        QCOMPARE(device->errorCode(), int(ERROR_DEVICE_CANT_OPEN));
        QVERIFY(device->availableFeatures().isEmpty());
        QVERIFY(features.isEmpty());
        QVERIFY2(log.count(QtWarningMsg, warning) > 0, qPrintable(log.matching(QtWarningMsg, {}).join('\n')));
        // In the half row, this confirms the host got as far as asking for ApiVersion before
        // giving up.
        if (answersHalf)
            QVERIFY(!emulator->fromHost(qel::emulator::rid::ApiVersion).isEmpty());
    }

    // A thread held up by other work may reach the time-out on the reader's
    // first answer in the same turn of its event loop as the answer itself:
    // an answer already taken off the network is no silence, and the reader's
    // start-up goes on to its own bound.
    void firstAnswerBehindABusyThreadIsNoSilence()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        std::chrono::milliseconds const firstAnswer(qel::test::scaled(300));
        // The whole start-up is bounded at four times the first-answer bound, so only the
        // initialisation bound can end this connection.
        auto const device = networkDevice(server.serverPort(), firstAnswer, 4 * firstAnswer);
        LogCapture log;
        QVERIFY(device->open());
        QVERIFY(server.waitForNewConnection(Wait));
        QTcpSocket* const peer = server.nextPendingConnection();
        // The reader answers the first request at once (a report of its own
        // kind); this thread is then held past the time-out, as other work holds it.
        bool answered = false;
        // On the first data, the peer answers with 64 zero bytes and then blocks this thread for
        // twice the first-answer bound. std::exchange returns the old flag, so later data is read
        // and dropped with no answer.
        connect(peer, &QTcpSocket::readyRead, this, [peer, &answered, firstAnswer]() {
            peer->readAll();
            if (std::exchange(answered, true))
                return;
            peer->write(QByteArray(64, '\0'));
            peer->flush();
            qel::test::keepThreadBusy(2 * firstAnswer.count());
        });
        // The reader never finishes its start-up: its own bound ends it.
        QTRY_VERIFY_WITH_TIMEOUT(!device->isOpen(), Wait);
        QVERIFY(answered);
        // No first-answer warning may appear; only the initialisation bound closed the device.
        QVERIFY2(log.count(QtWarningMsg, "The device did not answer within") == 0,
                 qPrintable(log.matching(QtWarningMsg, {}).join('\n')));
        QVERIFY(log.count(QtWarningMsg, "The device did not finish its initialisation") > 0);
    }

    // A thread held up right after the connection came up sends the first
    // request late: the reader is judged on how long it took to answer it,
    // not on how long this thread took to ask.
    void firstRequestBehindABusyThreadIsAnsweredInTime()
    {
        std::unique_ptr<qel::emulator::ReaderEmulator> const emulator = qel::test::luminescenceReader();
        QVERIFY(emulator->listen());
        std::chrono::milliseconds const firstAnswer(qel::test::scaled(300));
        QTcpSocket* socket = nullptr;
        // Start-up is bounded by Wait, so within the test only a first-answer time-out could close
        // the device.
        auto const device = networkDevice(emulator->port(), firstAnswer, ms(Wait), &socket);
        LogCapture log;
        QVERIFY(device->open());
        // Connected after the device's own handler: the session has begun and
        // its first request waits for the next turn of the event loop.
        bool held = false;
        // Blocks the thread for twice the first-answer bound right after the connection comes up,
        // which delays the device's first request.
        connect(socket, &QTcpSocket::connected, this, [&held, firstAnswer]() {
            held = true;
            qel::test::keepThreadBusy(2 * firstAnswer.count());
        });
        // Waits for either outcome, so a failure shows as a closed device with its warnings rather
        // than as a bare time-out.
        QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_LuminescenceMeasurement) || !device->isOpen(),
                                 Wait);
        QVERIFY(held);
        QVERIFY2(device->isOpen(), qPrintable(log.matching(QtWarningMsg, {}).join('\n')));
        QCOMPARE(log.count(QtWarningMsg, "The device did not answer within"), 0);
    }

    // A peer that sends less than a report is silent: the time-out on the
    // first answer ends it, not the longer bound on the whole start-up.
    void fragmentIsNoFirstAnswer()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        auto const device = networkDevice(server.serverPort(), ms(qel::test::scaled(300)), ms(Wait));
        LogCapture log;
        QVERIFY(device->open());
        QVERIFY(server.waitForNewConnection(Wait));
        QTcpSocket* const peer = server.nextPendingConnection();
        // A single byte, less than a whole report.
        peer->write(QByteArray(1, '\x01'));
        QTRY_VERIFY_WITH_TIMEOUT(!device->isOpen(), Wait);
        QVERIFY2(log.count(QtWarningMsg, "The device did not answer within") > 0,
                 qPrintable(log.matching(QtWarningMsg, {}).join('\n')));
    }

    // After the reboot into its bootloader a reader is looked for on USB only:
    // one reached over the network is not offered the firmware update, though
    // it can reboot, while the same reader on USB is.
    void firmwareUpdateOnlyOverUsb_data()
    {
        QTest::addColumn<bool>("usb");
        QTest::newRow("network") << false;
        QTest::newRow("USB") << true;
    }

    void firmwareUpdateOnlyOverUsb()
    {
        QFETCH(bool, usb);
        NetworkReader reader;
        // Attaches an emulated bootloader to the same emulator the reader uses.
        new qel::emulator::EmulatedBootloader(*reader.emulator);
        std::unique_ptr<Device> device;
        auto bus = std::make_shared<qel::test::FakeHidBackend>();
        auto restore = qScopeGuard([]() { setHidBackend(nullptr); });
        if (usb) {
            // The fake bus plugs a reader at this path whose traffic goes to the emulator's port.
            // The location is compact JSON with path, vid and pid.
            bus->plug(qel::test::FakeHidBackend::reader("/dev/hidraw7", L"K96-000123"),
                      reader.emulator->port());
            setHidBackend(bus);
            auto* adapter = new HidSerialAdapter();
            adapter->setUsbDevice(QStringLiteral("/dev/hidraw7"));
            QJsonObject const location{{"path", "/dev/hidraw7"}, {"vid", 0x16D0}, {"pid", 0x119B}};
            device = std::make_unique<Kelvor96Device>(
                adapter, DeviceInfo(DeviceInfo::UsbHid, "com.zelvat.kelvor96",
                                    QString::fromUtf8(QJsonDocument(location).toJson(QJsonDocument::Compact)),
                                    "Zelvat Kelvor 96", "K96-000123"));
            QVERIFY(device->open());
        } else {
            QVERIFY(reader.open());
            // The network case takes over the device the NetworkReader opened.
            device = std::move(reader.device);
        }
        auto* hidDevice = static_cast<Kelvor96Device*>(device.get());
        QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_Diagnostics), Wait);
        // The report id checked here is the one the network case later checks was never sent.
        QTRY_VERIFY_WITH_TIMEOUT(hidDevice->supportedReportIds().contains(0x0100), Wait);
        QTRY_COMPARE_WITH_TIMEOUT(device->hasFeature(Device::DF_FirmwareUpdate), usb, Wait);
        if (!usb) {
            // Asked all the same, it refuses and the reader stays where it is.
            QSignalSpy executed(device.get(), &Device::executed);
            // The refusal is synchronous: executed fires once right away with false as its second
            // argument.
            device->execute(Device::DF_FirmwareUpdate);
            QCOMPARE(executed.size(), 1);
            QVERIFY(!executed.at(0).at(1).toBool());
            QVERIFY(reader.emulator->fromHost(0x0100).isEmpty());
        }
        // The device is destroyed explicitly. The guard declared after it would otherwise clear
        // the backend first, since locals are destroyed in reverse order.
        device.reset();
    }

    void usbReaderEndToEnd()
    {
        if (qgetenv("QEL_PRIVATE_NETWORK") != "1")
            QSKIP("The driver starts a discovery scan; run inside the private network namespace.");
        auto emulator = qel::test::luminescenceReader();
        QVERIFY(emulator->listen());
        auto bus = std::make_shared<qel::test::FakeHidBackend>();
        // The fake bus is the only USB reader, wired to this emulator's port, so it is the first
        // device listed.
        bus->plug(qel::test::FakeHidBackend::reader("/dev/hidraw7", L"K96-000123"), emulator->port());
        setHidBackend(bus);
        auto restore = qScopeGuard([]() { setHidBackend(nullptr); });

        NodeDiscoveryHelper discovery;
        Kelvor96Driver driver(discovery);
        QCOMPARE(driver.uri(), QStringLiteral("com.zelvat.kelvor96"));
        QList<DeviceInfo> const found = driver.availableDevices();
        QVERIFY(!found.isEmpty());
        DeviceInfo const usb = found.front();
        QCOMPARE(usb.interface(), DeviceInfo::UsbHid);
        QCOMPARE(usb.driver(), QStringLiteral("com.zelvat.kelvor96"));
        // The USB listing's name has no space before 96, unlike the fixed name given to network
        // readers.
        QCOMPARE(usb.name(), QStringLiteral("Zelvat Kelvor96"));
        QCOMPARE(usb.serial(), QStringLiteral("K96-000123"));
        QJsonObject const location = QJsonDocument::fromJson(usb.location().toUtf8()).object();
        QCOMPARE(location.value("path").toString(), QStringLiteral("/dev/hidraw7"));
        QCOMPARE(location.value("vid").toInt(), 0x16D0);
        QCOMPARE(location.value("pid").toInt(), 0x119B);

        std::unique_ptr<Device> device(driver.createDevice(usb, false));
        QVERIFY(device);
        QVERIFY(device->open());
        QTRY_VERIFY_WITH_TIMEOUT(device->hasFeature(Device::DF_LuminescenceMeasurement), Wait);
        LuminescenceMeasurement_config config;
        config.setIntegrationTime(std::chrono::milliseconds(50));
        device->setConfiguration(Device::DF_LuminescenceMeasurement, QVariant::fromValue(config));
        QSignalSpy executed(device.get(), &Device::executed);
        // executed carries ok as its second argument and the values as its third. There are 96
        // floats, and the last must equal the emulator's plate map at index 95.
        device->execute(Device::DF_LuminescenceMeasurement);
        QVERIFY(executed.wait(Wait));
        QVERIFY(executed.at(0).at(1).toBool());
        auto const values = executed.at(0).at(2).value<QList<float>>();
        QCOMPARE(values.size(), 96);
        QCOMPARE(values.at(95), emulator->model().plateMap.at(95));
        device.reset();
    }
};

// Runs the tests under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestKelvor96Device)
#include "tst_kelvor96device.moc"
