// The connection handler: the processing pass over a scripted byte device, and
// the whole stack against the emulator over TCP and over the fake USB bus.

#include "readerrig.h"
#include "testtime.h"

#include "hid/report/deviceerrors.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace qel::test;
namespace rid = qel::emulator::rid;
using qel::emulator::FaultRule;
using qel::emulator::Frame;

namespace {
const int Wait = qel::test::waitBound();

// A byte device the test scripts: pushed bytes arrive as if from a reader, and
// writes are kept; a write limit makes writes come up short.
class ScriptedDevice : public QIODevice
{
public:
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + incoming.size(); }
    void push(QByteArray const& bytes)
    {
        incoming += bytes;
        emit readyRead();
    }

    QByteArray incoming;
    QByteArray written;
    qint64 writeLimit = -1;
    // Called after every write.
    std::function<void()> onWrite;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 const n = std::min<qint64>(maxSize, incoming.size());
        if (n > 0)
            std::memcpy(data, incoming.constData(), static_cast<std::size_t>(n));
        incoming.remove(0, static_cast<int>(n));
        return n;
    }
    qint64 writeData(char const* data, qint64 len) override
    {
        qint64 const n = writeLimit >= 0 ? std::min(len, writeLimit) : len;
        written.append(data, static_cast<int>(n));
        if (onWrite)
            onWrite();
        return n;
    }
};

// An engine that talks before any initialisation, so the test controls every byte.
std::unique_ptr<ProtocolHandler> bareEngine()
{
    return std::make_unique<ProtocolHandler>(std::make_unique<ReportHandler<request::RequestReport>>(),
                                             std::make_unique<ReportHandler<response::ResponseReport>>(),
                                             FLAG_REQUEST_DEVICE_PC, 1, true);
}

int count(QVector<Frame> const& frames, std::function<bool(Frame const&)> const& matches)
{
    return static_cast<int>(std::count_if(frames.begin(), frames.end(), matches));
}
} // namespace

class TestDeviceHandler : public QObject
{
    Q_OBJECT

private slots:
    void reportArrivingInPiecesIsHandledWhenWhole();
    void repeatedErrorEmitsNothing();
    void fatalErrorClosesAndKeepsItsReason();
    void closeEndsInDisconnect();
    void shortWriteIsAWriteError();
    void floodIsTakenInBoundedPasses();

    void initialisesKeepsAliveAndPolls_data();
    void initialisesKeepsAliveAndPolls();
    void keepAliveReadsTheReferenceNumberWithoutHeartbeat();
    void refusedHeartbeatSwitchesItOff();
    void continuousStatusCanBeStopped();
    void networkReaderLeavingEndsInDisconnect();
    void unplugDuringAMeasurementEndsInDisconnect();
    void initialisationThatNeverEndsIsGivenUp();
    void refusedDataFieldListIsNoStartupFailure_data();
    void refusedDataFieldListIsNoStartupFailure();
};

void TestDeviceHandler::reportArrivingInPiecesIsHandledWhenWhole()
{
    auto* device = new ScriptedDevice;
    DeviceHandler handler(device, {}, bareEngine());
    QVERIFY(handler.open());
    // A report nobody claims: the engine answers it with a NACK naming it, which
    // shows that the two pieces became one report.
    hid_report_t report = makeReport(0x0777);
    setRequestInfo(report, 0x0123);
    QByteArray const bytes(reinterpret_cast<char const*>(report.bytes), 64);
    device->push(bytes.left(40));
    device->push(bytes.mid(40));
    QTRY_COMPARE_WITH_TIMEOUT(device->written.size(), 64, Wait);
    hid_report_t nack;
    std::memcpy(nack.bytes, device->written.constData(), 64);
    QCOMPARE(reportIdOf(nack), uint16_t(REP_ACK_INOUT));
    QCOMPARE(readU16(nack, 2), uint16_t(0x0777));
    QCOMPARE(readU16(nack, 4), uint16_t(ACK_CODE_NOT_SUPPORTED));
    QCOMPARE(requestInfoOf(nack), uint16_t(0x0123));
}

void TestDeviceHandler::floodIsTakenInBoundedPasses()
{
    auto* device = new ScriptedDevice;
    DeviceHandler handler(device, {}, bareEngine());
    QVERIFY(handler.open());
    constexpr int Flood = 50 * ProtocolHandler::MaximumReportsPerRound;
    hid_report_t report = makeReport(0x0777);
    setRequestInfo(report, 0x0123);
    QByteArray const bytes(reinterpret_cast<char const*>(report.bytes), 64);
    // The first pass answers a share and leaves the rest to later passes, so
    // that timers and signals of the thread run in between: what has been
    // answered when the event loop first runs after the first answer, however
    // fast or slow the passes are.
    int firstShare = -1;
    bool marked = false;
    device->onWrite = [device, &firstShare, &marked]() {
        if (marked)
            return;
        marked = true;
        QMetaObject::invokeMethod(
            device, [device, &firstShare]() { firstShare = device->written.size(); }, Qt::QueuedConnection);
    };
    device->push(bytes.repeated(Flood));
    QTRY_VERIFY_WITH_TIMEOUT(firstShare >= 0, Wait);
    QVERIFY2(firstShare < Flood * 64, qPrintable(QString::number(firstShare / 64)));
    QTRY_COMPARE_WITH_TIMEOUT(device->written.size(), Flood * 64, Wait);
}

void TestDeviceHandler::repeatedErrorEmitsNothing()
{
    DeviceHandler handler(new ScriptedDevice, {}, bareEngine());
    QVERIFY(handler.open());
    QSignalSpy errors(&handler, &DeviceHandler::errorChanged);
    handler.setError(0x8001, "text");
    handler.setError(0x8001, "text");
    QCOMPARE(errors.count(), 1);
    handler.setError(0x8001, "other text");
    QCOMPARE(errors.count(), 2);
}

void TestDeviceHandler::fatalErrorClosesAndKeepsItsReason()
{
    // A connection the handler gives up on ends for that reason: its close
    // handling does not turn it into a reader that went away.
    DeviceHandler handler(new ScriptedDevice, {}, bareEngine());
    QVERIFY(handler.open());
    QSignalSpy errors(&handler, &DeviceHandler::errorChanged);
    QSignalSpy opened(&handler, &DeviceHandler::openChanged);
    // Closed plainly right after: its close handling takes the same steps, so
    // once it has reported the loss, the first one's has run too.
    DeviceHandler plain(new ScriptedDevice, {}, bareEngine());
    QVERIFY(plain.open());
    handler.setError(report::device_error::Timeout, "late");
    plain.close();
    QVERIFY(!handler.isOpen());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toInt(), report::device_error::Timeout);
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("late"));
    QTRY_COMPARE_WITH_TIMEOUT(plain.error(), report::device_error::Disconnected, Wait);
    QCOMPARE(handler.error(), report::device_error::Timeout);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(opened.count(), 1);
}

void TestDeviceHandler::closeEndsInDisconnect()
{
    auto* device = new ScriptedDevice;
    DeviceHandler handler(device, {}, bareEngine());
    QVERIFY(handler.open());
    QSignalSpy opened(&handler, &DeviceHandler::openChanged);
    handler.close();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(handler.error(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(handler.error(), report::device_error::Disconnected, Wait);
    QCOMPARE(opened.count(), 1);
    // Closed means unwired: bytes that still come are not read.
    device->open(QIODevice::ReadWrite);
    device->push(QByteArray(64, '\x01'));
    QCOMPARE(device->bytesAvailable(), qint64(64));
}

void TestDeviceHandler::shortWriteIsAWriteError()
{
    auto* device = new ScriptedDevice;
    device->writeLimit = 10;
    DeviceHandler handler(device, {}, bareEngine());
    QVERIFY(handler.open());
    handler.protocolHandler()->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN});
    QTRY_COMPARE_WITH_TIMEOUT(handler.error(), report::device_error::CantWrite, Wait);
    QVERIFY(!handler.isOpen());
}

void TestDeviceHandler::initialisesKeepsAliveAndPolls_data()
{
    QTest::addColumn<bool>("overUsb");
    QTest::newRow("network") << false;
    QTest::newRow("usb") << true;
}

void TestDeviceHandler::initialisesKeepsAliveAndPolls()
{
    QFETCH(bool, overUsb);
    ReaderRig rig;
    DeviceHandler& handler = overUsb ? rig.usb() : rig.tcp();
    QSignalSpy opened(&handler, &DeviceHandler::openChanged);
    QSignalSpy busy(&handler, &DeviceHandler::busyChanged);
    QVERIFY(handler.open());
    QCOMPARE(opened.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(rig.engine().initialized(), Wait);
    // Busy while the initialisation was under way, idle once it was answered.
    QVERIFY(busy.count() >= 2);
    QCOMPARE(busy.first().at(0).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(!busy.last().at(0).toBool(), Wait);
    auto const heartbeats = [&rig]() {
        return count(rig.emulator->fromHost(rid::Heartbeat), [](Frame const& f) { return f.b[2] == 1; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(heartbeats() >= 3, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(rig.emulator->fromHost(rid::Status).size() >= 3, Wait);
    // The data fields were read once the reader listed them.
    QTRY_VERIFY_WITH_TIMEOUT(rig.report<request::DataFields>().dataField(DD_SERIAL_NO).value.has_value(),
                             Wait);
    QVERIFY(rig.emulator->model().heartbeatEnabled);
    QCOMPARE(handler.error(), 0);
    if (overUsb) {
        for (QByteArray const& entry : rig.bus->writes())
            QVERIFY(entry.size() == 65 && entry.at(0) == '\0');
    }
}

void TestDeviceHandler::keepAliveReadsTheReferenceNumberWithoutHeartbeat()
{
    ReaderRig rig;
    rig.bootloader->enterBootloader();
    DeviceHandler& handler = rig.tcp();
    QVERIFY(handler.open());
    auto const referenceReads = [&rig]() {
        return count(rig.emulator->fromHost(rid::DataRead),
                     [](Frame const& f) { return f.u16(2) == DD_REF_NUMBER; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(referenceReads() >= 4, Wait);
    QVERIFY(handler.heartbeatEnabled());
    QVERIFY(rig.emulator->fromHost(rid::Heartbeat).isEmpty());
}

void TestDeviceHandler::refusedHeartbeatSwitchesItOff()
{
    ReaderRig rig;
    FaultRule refuse = FaultRule::forReport(FaultRule::Kind::Nack, rid::Heartbeat);
    refuse.ackCode = 3;
    rig.emulator->addFault(refuse);
    DeviceHandler& handler = rig.tcp();
    QVERIFY(handler.open());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.emulator->fromHost(rid::Heartbeat).isEmpty(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!handler.heartbeatEnabled(), Wait);
    auto const enabling = [&rig]() {
        return count(rig.emulator->fromHost(rid::Heartbeat), [](Frame const& f) { return f.b[2] == 1; });
    };
    int const sent = enabling();
    // Status polls go on; no further heartbeat goes out between them.
    int const polls = rig.emulator->fromHost(rid::Status).size();
    QTRY_VERIFY_WITH_TIMEOUT(rig.emulator->fromHost(rid::Status).size() >= polls + 3, Wait);
    QCOMPARE(enabling(), sent);
}

void TestDeviceHandler::continuousStatusCanBeStopped()
{
    ReaderRig rig;
    DeviceHandler& handler = rig.tcp();
    QVERIFY(handler.open());
    QTRY_VERIFY_WITH_TIMEOUT(rig.emulator->fromHost(rid::Status).size() >= 2, Wait);
    QVERIFY(handler.continuousStatusEnabled());
    handler.setContinuousStatusEnabled(false);
    // At most the poll already on its way is answered; heartbeats show time passing.
    int const polls = rig.emulator->fromHost(rid::Status).size();
    int const beats = rig.emulator->fromHost(rid::Heartbeat).size();
    QTRY_VERIFY_WITH_TIMEOUT(rig.emulator->fromHost(rid::Heartbeat).size() >= beats + 4, Wait);
    QVERIFY(rig.emulator->fromHost(rid::Status).size() <= polls + 1);
}

void TestDeviceHandler::networkReaderLeavingEndsInDisconnect()
{
    ReaderRig rig;
    DeviceHandler& handler = rig.tcp();
    QVERIFY(handler.open());
    QTRY_VERIFY_WITH_TIMEOUT(rig.engine().initialized(), Wait);
    rig.emulator->disconnectClient();
    QTRY_COMPARE_WITH_TIMEOUT(handler.error(), report::device_error::Disconnected, Wait);
    QVERIFY(!handler.isOpen());
    QVERIFY(!handler.isBusy());
}

void TestDeviceHandler::initialisationThatNeverEndsIsGivenUp()
{
    ReaderRig rig;
    // The capability list comes, but only after the host stopped waiting.
    FaultRule slow = FaultRule::forReport(FaultRule::Kind::Delay, rid::SupportedReports);
    slow.delayMs = 3000;
    rig.emulator->addFault(slow);
    DeviceHandler& handler = rig.tcp();
    DeviceHandler::Timings timings = handler.timings();
    timings.initialization = std::chrono::milliseconds(300);
    handler.setTimings(timings);
    QSignalSpy errors(&handler, &DeviceHandler::errorChanged);
    QVERIFY(handler.open());
    QTRY_VERIFY_WITH_TIMEOUT(!handler.isOpen(), Wait);
    QVERIFY(!errors.isEmpty());
    QCOMPARE(errors.first().first().toInt(), report::device_error::CantOpen);
    QVERIFY(!rig.engine().initialized());
}

void TestDeviceHandler::refusedDataFieldListIsNoStartupFailure_data()
{
    QTest::addColumn<int>("ackCode");
    QTest::newRow("not supported") << int(ACK_CODE_NOT_SUPPORTED);
    QTest::newRow("aborted") << int(ACK_CODE_ABORTED);
    QTest::newRow("failed") << int(ACK_CODE_FAILED);
    QTest::newRow("no data") << int(ACK_CODE_NO_DATA);
}

// The list of data fields is not needed to use the reader: a reader that
// refuses it, and answers everything else, starts up and stays connected.
void TestDeviceHandler::refusedDataFieldListIsNoStartupFailure()
{
    QFETCH(int, ackCode);
    ReaderRig rig;
    FaultRule refuse = FaultRule::forReport(FaultRule::Kind::Nack, rid::DataFields);
    refuse.ackCode = static_cast<uint16_t>(ackCode);
    rig.emulator->addFault(refuse);
    DeviceHandler& handler = rig.tcp();
    QSignalSpy startedUp(&handler, &DeviceHandler::startedUp);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The device refused the list of data fields"));
    QVERIFY(handler.open());
    QTRY_COMPARE_WITH_TIMEOUT(startedUp.count(), 1, Wait);
    QVERIFY(handler.isOpen());
    QCOMPARE(handler.error(), 0);
    QCOMPARE(rig.emulator->fromHost(rid::DataFields).size(), 1);
    // Polled like any started reader.
    QTRY_VERIFY_WITH_TIMEOUT(rig.emulator->fromHost(rid::Status).size() >= 2, Wait);
    QVERIFY(handler.isOpen());
}

void TestDeviceHandler::unplugDuringAMeasurementEndsInDisconnect()
{
    ReaderRig rig;
    DeviceHandler& handler = rig.usb();
    QVERIFY(handler.open());
    QTRY_VERIFY_WITH_TIMEOUT(rig.engine().initialized(), Wait);
    Outcome outcome;
    std::array<bool, 96> wells;
    wells.fill(true);
    // Long enough that the pages are still to come when the reader goes.
    rig.report<request::Kelv96TriggerMeasurement>().measure(std::chrono::seconds(60), 0, wells,
                                                            outcome.callback());
    QTRY_VERIFY_WITH_TIMEOUT(rig.emulator->model().measuring, Wait);
    rig.bus->unplug(ReaderPath);
    QTRY_COMPARE_WITH_TIMEOUT(outcome.calls, 1, Wait);
    QCOMPARE(outcome.code, Report::AbortedLocally);
    QTRY_COMPARE_WITH_TIMEOUT(handler.error(), report::device_error::Disconnected, Wait);
    QVERIFY(!handler.isOpen());
    QVERIFY(handler.device()->errorString().endsWith("USB device: The device has been disconnected"));
}

QTEST_MAIN(TestDeviceHandler)
#include "tst_devicehandler.moc"
