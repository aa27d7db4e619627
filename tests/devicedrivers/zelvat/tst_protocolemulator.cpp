// The real protocol engine against the reader emulator over loopback TCP.

#include "engineharness.h"
#include "tcpenginelink.h"
#include "testtime.h"

#include "readeremulator.h"

#include "hid/report/deviceerrors.h"
#include "hid/report/request/bulkdatalog.h"
#include "hid/report/request/environment.h"
#include "hid/report/request/espstatus.h"
#include "hid/report/request/files.h"
#include "hid/report/request/heartbeat.h"
#include "hid/report/request/progress.h"
#include "hid/report/request/status.h"
#include "hid/report/request/supportedrpcs.h"
#include "hid/report/request/versions.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace qel::test;
using namespace std::chrono_literals;
using qel::emulator::FaultRule;
using qel::emulator::ReaderEmulator;
using qel::emulator::ReaderModel;
namespace rid = qel::emulator::rid;
using DataField = request::DataFields::Field;

namespace {
// Upper bound in milliseconds for every wait in this file; faultTimeout also takes its ceiling
// from it as a sixth of this bound.
const int Wait = qel::test::waitBound();
} // namespace

// Each test gets a fresh emulator, engine harness and TCP link from init, and cleanup tears all
// three down, so no traffic, fault rule or model change carries over between tests.
class TestProtocolEmulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialization_data();
    void initialization();
    void capabilityListInPages_data();
    void capabilityListInPages();
    void status();
    void longDataField();
    void allDataFields_data();
    void allDataFields();
    void files_data();
    void files();
    void procedures();
    void deviceLog();
    void unaskedDeviceLog();
    void creditsAskForTheQueueDepth();
    void unclaimedDeviceReportIsNacked();

    void timeoutFaults_data();
    void timeoutFaults();
    void delayedAnswerArrives();
    void nackReachesTheCaller();
    void wrongPageOrderNeverCorruptsAValue();
    void disconnectAbortsPendingRequests();

private:
    int start(int apiVersion = 3);
    std::chrono::milliseconds faultTimeout();

    // Created first in init, because the link needs its port, and destroyed last in cleanup.
    std::unique_ptr<ReaderEmulator> emulator;
    std::unique_ptr<EngineHarness> h;
    // Holds a reference to h's engine, so it must be reset before h.
    std::unique_ptr<TcpEngineLink> link;
};

void TestProtocolEmulator::init()
{
    // The emulator must be listening before the link is built, since the link connects to
    // emulator->port().
    emulator = std::make_unique<ReaderEmulator>();
    QVERIFY(emulator->listen());
    h = std::make_unique<EngineHarness>();
    // The four report types are registered before any connection, so initialization can mark them
    // supported from the reader's capability list.
    auto& registry = h->engine->requestHandler();
    registry.registerReport<request::Status>(*h->engine);
    registry.registerReport<request::Versions>(*h->engine);
    registry.registerReport<request::Files>(*h->engine);
    registry.registerReport<request::SupportedRpcs>(*h->engine);
    link = std::make_unique<TcpEngineLink>(*h->engine, emulator->port());
    // Every test starts from a connected socket; a failed connect fails the test here rather than
    // as a time-out later.
    QVERIFY(link->socket().waitForConnected(Wait));
}

void TestProtocolEmulator::cleanup()
{
    // Reset in reverse order of creation: link refers to h's engine and h's engine talks over
    // link.
    link.reset();
    h.reset();
    emulator.reset();
}

// Sets the reader's API version, runs initialization and waits for its callback. It returns the
// callback's code, or -1 if no code arrived within Wait.
int TestProtocolEmulator::start(int apiVersion)
{
    emulator->setApiVersion(apiVersion);
    // -1 marks "no answer yet" for the wait below.
    int result = -1;
    h->engine->initialize([&result](int code) { result = code; });
    if (!QTest::qWaitFor([&result]() { return result != -1; }, Wait))
        return -1;
    return result;
}

// The time-out for requests that are meant to go unanswered: many round trips
// of this machine as it is loaded now, so that an answer that does come is never
// taken for a lost one, yet six transmissions stay short on an idle machine.
std::chrono::milliseconds TestProtocolEmulator::faultTimeout()
{
    QElapsedTimer clock;
    // Starts at 1 ms so the clamp below always has a positive round trip to scale.
    qint64 slowest = 1;
    // Times three real Status round trips against the emulator and keeps the slowest one.
    for (int round = 0; round < 3; ++round) {
        CallResult result;
        clock.start();
        h->engine->requestHandler().report<request::Status>().request(result.callback());
        if (!QTest::qWaitFor([&result]() { return result.calls == 1; }, Wait))
            return std::chrono::milliseconds(Wait / 6);
        slowest = std::max(slowest, clock.elapsed());
    }
    // The timing requests must not show up in later fromHost() counts, such as the six Status
    // frames that timeoutFaults expects.
    emulator->clearTraffic();
    // Twenty times the slowest round trip, kept between 150 ms and Wait / 6. For example, a 4 ms
    // trip gives 80, raised to 150; a 30 ms trip gives 600 unless Wait / 6 is smaller.
    return std::chrono::milliseconds(std::clamp<qint64>(slowest * 20, 150, Wait / 6));
}

void TestProtocolEmulator::initialization_data()
{
    QTest::addColumn<int>("apiVersion");
    QTest::addColumn<int>("result");
    QTest::addColumn<unsigned>("engineVersion");
    // API 0 makes the emulator omit the version report, so the engine keeps version 1.
    QTest::newRow("without version report") << 0 << 0 << 1u;
    QTest::newRow("api 1") << 1 << 0 << 1u;
    QTest::newRow("api 2") << 2 << 0 << 2u;
    QTest::newRow("api 3") << 3 << 0 << 3u;
    // A reader newer than the engine fails initialization with ApiTooNew, and the engine's stored
    // version stays 1.
    QTest::newRow("too new") << 4 << device_error::ApiTooNew << 1u;
}

void TestProtocolEmulator::initialization()
{
    QFETCH(int, apiVersion);
    QFETCH(int, result);
    QFETCH(unsigned, engineVersion);
    // The engine's version must match the expected one on failure as well as on success.
    QCOMPARE(start(apiVersion), result);
    QCOMPARE(h->engine->deviceApiVersion(), engineVersion);
    if (result != 0)
        return;
    // Status counts as supported only after a successful initialization.
    QVERIFY(h->engine->requestHandler().report<request::Status>().supported());
    QVERIFY(h->engine->reportSupported(REP_BULK_DATA_INOUT));
    // Polled, because the queue depth arrives after initialization reports success; the emulator's
    // default model yields 3.
    QTRY_COMPARE_WITH_TIMEOUT(h->engine->queueDepth().value_or(-1), 3, Wait);
}

void TestProtocolEmulator::capabilityListInPages_data()
{
    QTest::addColumn<bool>("manyReports");
    QTest::addColumn<int>("pageSize");
    // Twenty extra ids are added so the list no longer fits one 29-entry page.
    QTest::newRow("more reports than one page holds") << true << 29;
    // The default list split into 16-entry pages also needs a second page.
    QTest::newRow("a reader that sends short pages") << false << 16;
}

void TestProtocolEmulator::capabilityListInPages()
{
    QFETCH(bool, manyReports);
    QFETCH(int, pageSize);
    if (manyReports) {
        // Enough report ids for two pages of 29.
        for (uint16_t id = 0x0700; id < 0x0714; ++id)
            emulator->registerHandler(id,
                                      [](qel::emulator::Frame const&) { return ReaderEmulator::Answer{}; });
        QVERIFY(emulator->supportedReports().size() > 29);
    }
    // Set before start(), because the capability list is read during initialization.
    emulator->model().capabilityPageSize = pageSize;
    QCOMPARE(start(), 0);
    // Every id the reader lists, including those on the second page, must be known to the engine;
    // a failure prints the id in hex.
    for (uint16_t const id : emulator->supportedReports())
        QVERIFY2(h->engine->reportSupported(id), qPrintable(QString::number(id, 16)));
    // Both rows need exactly two capability pages, so this checks that the engine kept reading
    // past the first page and then stopped.
    QCOMPARE(emulator->toHost(rid::SupportedReports).size(), 2);
}

void TestProtocolEmulator::status()
{
    QCOMPARE(start(), 0);
    emulator->setPlateSlot(ReaderModel::Slot::Occupied);
    // A non-zero reader error code must reach the harness as a VendorSpecific device error, whose
    // text shows the code in lowercase hex.
    emulator->setErrorCode(0x1F);
    CallResult result;
    h->engine->requestHandler().report<request::Status>().request(result.callback());
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, Wait);
    QCOMPARE(result.code, Report::Ok);
    auto const status = std::any_cast<request::Status::StatusResult>(result.value);
    QCOMPARE(status.occupied, SLOT_STATUS_OCCUPIED);
    QCOMPARE(int(status.errorCode), 0x1F);
    QCOMPARE(h->errors.back(), device_error::VendorSpecific);
    QCOMPARE(h->errorTexts.back(), std::string("errorCode=0x1f"));
}

void TestProtocolEmulator::longDataField()
{
    QCOMPARE(start(), 0);
    CallResult result;
    // Field 0x1001 holds a 120-byte value in the model, and the read must return it byte for byte.
    h->dataFields->readDataFieldValue(0x1001, result.callback());
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, Wait);
    QCOMPARE(result.code, Report::Ok);
    QByteArray const expected = emulator->model().dataFields.at(0x1001).value;
    QCOMPARE(expected.size(), 120);
    QCOMPARE(QByteArray::fromStdString(std::get<std::string>(*std::any_cast<DataField>(result.value).value)),
             expected);

    // Takes the engine's own copy of the field so the write keeps its description and changes only
    // the value.
    DataField field = h->dataFields->dataField(0x1001);
    // A 130-byte write, longer than the value read above, must land in the model unchanged.
    std::string const written(130, 'z');
    field.value = written;
    CallResult write;
    h->dataFields->writeDataField(0x1001, field, write.callback());
    QTRY_COMPARE_WITH_TIMEOUT(write.calls, 1, Wait);
    QCOMPARE(write.code, Report::Ok);
    QCOMPARE(emulator->model().dataFields.at(0x1001).value, QByteArray::fromStdString(written));
}

void TestProtocolEmulator::allDataFields_data()
{
    QTest::addColumn<int>("apiVersion");
    QTest::newRow("api 1") << 1;
    QTest::newRow("api 2") << 2;
    QTest::newRow("api 3") << 3;
}

// For each API version, enumerates the field ids and then reads every value. Fields of string,
// float and bool type are checked against the emulator's fixed values.
void TestProtocolEmulator::allDataFields()
{
    QFETCH(int, apiVersion);
    QCOMPARE(start(apiVersion), 0);
    CallResult list, values;
    h->dataFields->readDataFieldIds(list.callback());
    QTRY_COMPARE_WITH_TIMEOUT(list.calls, 1, Wait);
    QCOMPARE(list.code, Report::Ok);
    QVERIFY(h->dataFields->enumerated());
    // Enumeration must list as many fields as the model holds.
    QCOMPARE(h->dataFields->dataFields().size(), emulator->model().dataFields.size());
    h->dataFields->readDataFieldValues(values.callback());
    QTRY_COMPARE_WITH_TIMEOUT(values.calls, 1, Wait);
    QCOMPARE(values.code, Report::Ok);
    QCOMPARE(std::get<std::string>(*h->dataFields->dataField(DD_SERIAL_NO).value), std::string("K96-000123"));
    QCOMPARE(std::get<float>(*h->dataFields->dataField(0x1002).value), 12.5f);
    QCOMPARE(std::get<bool>(*h->dataFields->dataField(0x1003).value), true);
    // The write-only field is never asked for.
    for (auto const& request : emulator->fromHost(rid::DataRead))
        QVERIFY(request.u16(2) != 0x1004);
}

void TestProtocolEmulator::files_data()
{
    // Files runs once for each API version that allDataFields uses.
    allDataFields_data();
}

// Lists the file names, reads 0x1000, writes 120 bytes to 0x1001 and writes an empty file to
// 0x1002. Each step must complete with Ok, and the read and the write must match the model byte
// for byte.
void TestProtocolEmulator::files()
{
    QFETCH(int, apiVersion);
    QCOMPARE(start(apiVersion), 0);
    auto& files = h->engine->requestHandler().report<request::Files>();
    CallResult names, read, write, empty;
    files.readFilenames(names.callback());
    QTRY_COMPARE_WITH_TIMEOUT(names.calls, 1, Wait);
    QCOMPARE(files.fileInfo(0x1000).name, std::string("diagnostics.log"));
    QCOMPARE(files.fileInfo(0x1000).size, 100u);

    files.readFile(0x1000, read.callback());
    QTRY_COMPARE_WITH_TIMEOUT(read.calls, 1, Wait);
    QCOMPARE(read.code, Report::Ok);
    auto const contents = std::any_cast<std::vector<unsigned char>>(read.value);
    QCOMPARE(QByteArray(reinterpret_cast<char const*>(contents.data()), static_cast<int>(contents.size())),
             emulator->model().files.at(0x1000).contents);

    files.writeFile(0x1001, std::vector<unsigned char>(120, 'q'), true, write.callback());
    QTRY_COMPARE_WITH_TIMEOUT(write.calls, 1, Wait);
    QCOMPARE(write.code, Report::Ok);
    QCOMPARE(emulator->model().files.at(0x1001).contents, QByteArray(120, 'q'));

    // An empty payload must still produce a callback with Ok.
    files.writeFile(0x1002, {}, true, empty.callback());
    QTRY_COMPARE_WITH_TIMEOUT(empty.calls, 1, Wait);
    QCOMPARE(empty.code, Report::Ok);
}

void TestProtocolEmulator::procedures()
{
    QCOMPARE(start(), 0);
    auto& rpcs = h->engine->requestHandler().report<request::SupportedRpcs>();
    CallResult list, execute;
    rpcs.sendRead(list.callback());
    QTRY_COMPARE_WITH_TIMEOUT(list.calls, 1, Wait);
    QCOMPARE(list.code, Report::Ok);
    // The reader's model offers two procedures, and id 1 is named "Self test".
    auto const map = std::any_cast<request::SupportedRpcs::RpcMap>(list.value);
    QCOMPARE(map.size(), std::size_t(2));
    QCOMPARE(map.at(1), std::string("Self test"));
    rpcs.sendExecute(2, execute.callback());
    QTRY_COMPARE_WITH_TIMEOUT(execute.calls, 1, Wait);
    QCOMPARE(execute.code, Report::Ok);
    // Executing id 2 must reach the reader exactly once.
    QCOMPARE(emulator->model().executedRpcs, QVector<uint16_t>{2});
}

void TestProtocolEmulator::deviceLog()
{
    QCOMPARE(start(), 0);
    std::vector<std::string> messages;
    // Its address only identifies who registered the log callback; it lives until the end of the
    // test.
    int owner = 0;
    h->engine->bulkDataLog().addLogReceivedCallback(
        &owner, [&messages](std::string const& m) { messages.push_back(m); });
    // A 72-byte message, 60 'm' characters plus " and the end", must arrive as one message equal
    // to the text that was sent.
    QByteArray const text = QByteArray(60, 'm') + " and the end";
    emulator->sendLogMessage(text);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), std::size_t(1), Wait);
    QCOMPARE(QByteArray::fromStdString(messages[0]), text);
    // The host sends no Ack for a device log message.
    QVERIFY(emulator->fromHost(rid::Ack).isEmpty());
}

void TestProtocolEmulator::unaskedDeviceLog()
{
    // The reader sends a log message of its own after its first status answer.
    emulator->model().unaskedLogMessage = "Lamp warmed up after 2.5 s";
    std::vector<std::string> messages;
    int owner = 0;
    // Registered before start(), so the unasked message is caught whenever it arrives.
    h->engine->bulkDataLog().addLogReceivedCallback(
        &owner, [&messages](std::string const& m) { messages.push_back(m); });
    QCOMPARE(start(), 0);
    CallResult status;
    h->engine->requestHandler().report<request::Status>().request(status.callback());
    // The log message and the Status answer are awaited separately; the test checks that both
    // arrive and that neither is lost to the other.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), std::size_t(1), Wait);
    QCOMPARE(QByteArray::fromStdString(messages[0]), QByteArray("Lamp warmed up after 2.5 s"));
    QTRY_COMPARE_WITH_TIMEOUT(status.calls, 1, Wait);
    QCOMPARE(status.code, Report::Ok);
    QVERIFY(emulator->fromHost(rid::Ack).isEmpty());
}

void TestProtocolEmulator::creditsAskForTheQueueDepth()
{
    QCOMPARE(start(3), 0);
    // Waits until the first queue depth is known, so the credit count is settled before traffic is
    // counted.
    QTRY_VERIFY_WITH_TIMEOUT(h->engine->queueDepth().has_value(), Wait);
    // Drops the queue-depth reads made during initialization from the count below.
    emulator->clearTraffic();
    CallResult last;
    // Nine Status requests are queued; only the ninth carries a callback, and that callback marks
    // when to count.
    for (int i = 0; i < 9; ++i)
        h->engine->requestHandler().report<request::Status>().request(i == 8 ? last.callback()
                                                                             : Report::Callback());
    QTRY_COMPARE_WITH_TIMEOUT(last.calls, 1, Wait);
    int depthReads = 0;
    for (auto const& request : emulator->fromHost(rid::DataRead))
        depthReads += request.u16(2) == DD_QUEUE_DEPTH ? 1 : 0;
    // Three credits per answer: nine requests need at least three refills.
    QVERIFY2(depthReads >= 3, qPrintable(QString::number(depthReads)));
}

void TestProtocolEmulator::unclaimedDeviceReportIsNacked()
{
    QCOMPARE(start(3), 0);
    // A raw device request, taken from a fixture, that no registered report claims.
    emulator->sendRaw(
        qel::emulator::Frame::fromBytes(qel::fixtures::reportFixture("device_request_unknown")));
    QTRY_COMPARE_WITH_TIMEOUT(emulator->fromHost(rid::Ack).size(), 1, Wait);
    // The host must answer it with exactly one frame, equal byte for byte to the NACK fixture.
    QCOMPARE(emulator->fromHost(rid::Ack).at(0).toBytes(), qel::fixtures::reportFixture("host_nack_unknown"));
}

void TestProtocolEmulator::timeoutFaults_data()
{
    QTest::addColumn<int>("kind");
    // Each fault kind must end in the same time-out after the same number of transmissions.
    QTest::newRow("drop ack") << int(FaultRule::Kind::DropAck);
    QTest::newRow("drop data") << int(FaultRule::Kind::DropData);
    QTest::newRow("wrong echoed word") << int(FaultRule::Kind::WrongEcho);
}

void TestProtocolEmulator::timeoutFaults()
{
    QFETCH(int, kind);
    QCOMPARE(start(3), 0);
    // Measured after start(), so the time-outs reflect the current load and the measuring requests
    // are cleared from the traffic.
    auto const timeout = faultTimeout();
    h->engine->setAckTimeout(REP_STATUS_IN, timeout);
    h->engine->setDataTimeout(REP_STATUS_IN, timeout);
    emulator->addFault(FaultRule::forReport(static_cast<FaultRule::Kind>(kind), rid::Status));
    // Drops the errors logged during initialization so that only this request's Timeout is
    // counted.
    h->errors.clear();
    CallResult result;
    h->engine->requestHandler().report<request::Status>().request(result.callback());
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, Wait);
    QCOMPARE(result.code, Report::Timeout);
    // Retries must not add errors: the six transmissions below yield a single Timeout.
    QCOMPARE(std::count(h->errors.begin(), h->errors.end(), device_error::Timeout), 1L);
    auto const transmissions = emulator->fromHost(rid::Status);
    QCOMPARE(transmissions.size(), 6);
    for (auto const& frame : transmissions)
        QCOMPARE(frame.word(), transmissions.front().word());
}

void TestProtocolEmulator::delayedAnswerArrives()
{
    QCOMPARE(start(3), 0);
    FaultRule rule = FaultRule::forReport(FaultRule::Kind::Delay, rid::Status);
    // The answer is held back 50 ms. It must still arrive as Ok from a single transmission, so the
    // delay does not trigger a retry.
    rule.delayMs = 50;
    emulator->addFault(rule);
    CallResult result;
    h->engine->requestHandler().report<request::Status>().request(result.callback());
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, Wait);
    QCOMPARE(result.code, Report::Ok);
    QCOMPARE(emulator->fromHost(rid::Status).size(), 1);
}

void TestProtocolEmulator::nackReachesTheCaller()
{
    QCOMPARE(start(3), 0);
    FaultRule rule = FaultRule::forReport(FaultRule::Kind::Nack, rid::Status);
    rule.ackCode = 3;
    // The NACK text contains a newline, which the critical log line shows escaped as \x0A.
    rule.text = "lamp\nbroken";
    emulator->addFault(rule);
    CallResult result;
    // Registered before the request, because the message is logged while the NACK is handled.
    QTest::ignoreMessage(QtCriticalMsg,
                         "Report REP_STATUS_IN [0x0300] failed with return code 3 (lamp\\x0Abroken).");
    h->engine->requestHandler().report<request::Status>().request(result.callback());
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, Wait);
    QCOMPARE(result.code, Report::Failed);
    // A NACK ends the request at once; it is never retransmitted.
    QCOMPARE(emulator->fromHost(rid::Status).size(), 1);
}

void TestProtocolEmulator::wrongPageOrderNeverCorruptsAValue()
{
    QCOMPARE(start(3), 0);
    auto const timeout = faultTimeout();
    h->engine->setAckTimeout(REP_DEVICE_DATA_READ_IN, timeout);
    h->engine->setDataTimeout(REP_DEVICE_DATA_READ_IN, timeout);
    // The bulk report's data time-out is also shortened, so the read ends in a time-out well
    // within Wait.
    h->engine->setDataTimeout(REP_BULK_DATA_INOUT, timeout);
    emulator->addFault(FaultRule::forReport(FaultRule::Kind::WrongPageOrder, rid::DataRead));
    std::vector<std::string> logged;
    int owner = 0;
    h->engine->bulkDataLog().addLogReceivedCallback(&owner,
                                                    [&logged](std::string const& m) { logged.push_back(m); });
    CallResult result;
    h->dataFields->readDataFieldValue(0x1001, result.callback());
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, Wait);
    QCOMPARE(result.code, Report::Timeout);
    // Pages sent out of order must not be taken for device log messages.
    QVERIFY(logged.empty());
    // No change callback ever announced a value assembled from reordered chunks.
    auto const value = h->dataFields->dataField(0x1001).value;
    // The value is either unset or at most 52 bytes, never the full 120-byte value pieced together
    // from reordered pages.
    QVERIFY(!value || std::get<std::string>(*value).size() <= 52);
}

void TestProtocolEmulator::disconnectAbortsPendingRequests()
{
    QCOMPARE(start(3), 0);
    emulator->addFault(FaultRule::forReport(FaultRule::Kind::Disconnect, rid::Status));
    CallResult result;
    h->engine->requestHandler().report<request::Status>().request(result.callback());
    QTRY_COMPARE_WITH_TIMEOUT(result.calls, 1, Wait);
    // A pending request on a link that drops completes with AbortedLocally instead of waiting for
    // a time-out.
    QCOMPARE(result.code, Report::AbortedLocally);
    // The socket itself must end up unconnected.
    QCOMPARE(link->socket().state(), QAbstractSocket::UnconnectedState);
}

// Runs the tests with a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestProtocolEmulator)
#include "tst_protocolemulator.moc"
