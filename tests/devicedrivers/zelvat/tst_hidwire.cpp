// The frame around every report: log texts, the awaiting-reply queue's
// matching and deadlines, the report registry and the host's ACK/NACK.

#include "engineharness.h"

#include "hid/hidstrings.h"
#include "hid/report/awaitingreplyqueue.h"
#include "hid/report/reporthandler.h"
#include "hid/report/request/supportedreports.h"
#include "hid/report/response/acknowledge.h"

#include <QtTest>

using namespace qel::test;
using Item = AwaitingReplyQueue::ReportQueueItem;

// Each private slot is one Qt Test case; a slot ending in _data builds the rows that its namesake
// reads back with QFETCH, so each pair runs once per row.
class TestHidWire : public QObject
{
    Q_OBJECT

private slots:
    void enumText_data();
    void enumText();
    void reportText_data();
    void reportText();
    void readerTextIsEscaped();

    void ackMatchingByApiVersion_data();
    void ackMatchingByApiVersion();
    void dataReplyMatching_data();
    void dataReplyMatching();
    void dataTimeoutIsTheLongestOfTheRequest();
    void timedOutItemsAreTakenOut();

    void registryKeepsTheFirstReport();
    void callWhenAvailableRunsOnce();
    void nextResponseRequesterInfo_data();
    void nextResponseRequesterInfo();
    void nackIsCutToFiftyFiveBytes();
};

// Known values print as their name with four lower-case hex digits in brackets; values without a
// name print as bare hex, as the unknown report id and model-specific field rows show.
void TestHidWire::enumText_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("report id") << QString::fromStdString(enumToString(REP_ESP_STATUS_IN))
                               << "REP_ESP_STATUS_IN [0x1000]";
    QTest::newRow("unknown report id")
        << QString::fromStdString(enumToString(static_cast<report_id>(0x0999))) << "0x0999";
    QTest::newRow("legacy requester") << QString::fromStdString(enumToString(static_cast<request_flags>(0)))
                                      << "FLAG_REQUEST_DEVICE_LEGACY [0x0000]";
    // For 0xC000 the row expects the ESP requester's name rather than the name of any mask.
    QTest::newRow("esp requester, not the mask")
        << QString::fromStdString(enumToString(static_cast<request_flags>(0xC000)))
        << "FLAG_REQUEST_DEVICE_ESP [0xc000]";
    QTest::newRow("model-specific field")
        << QString::fromStdString(enumToString(static_cast<device_data_field_id>(0x1065))) << "0x1065";
}

void TestHidWire::enumText()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestHidWire::reportText_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("expected");
    // The request word sits in bytes 62 and 63, low byte first: 0x81 and 0x40 give 0x4081 = 16513,
    // which splits into requester 0x4000 (PC), request number 1 in bits 7 to 13 and message number
    // 1 in bits 0 to 6.
    QByteArray status = qel::fixtures::reportFixture("status_reply");
    status[62] = '\x81';
    status[63] = '\x40';
    status[9] = 0;
    QTest::newRow("status")
        << status
        << "REP_STATUS_IN [0x0300] (initialized=yes; occupied=yes; measuring=no; error=0x0; "
           "uptime=10000; boot_completed=yes) [requester=FLAG_REQUEST_DEVICE_PC [0x4000], "
           "requestNo=1, messageNo=1, rq=16513]";
    QByteArray abort = qel::fixtures::reportFixture("abort_lum_request");
    // Clearing the word zeroes every request field, which prints as the legacy requester with
    // numbers 0.
    abort[62] = 0;
    abort[63] = 0;
    QTest::newRow("abort")
        << abort
        << "REP_ABORT_REPORT_OUT [0x0060] (id=REP_LUM_TRIGGER_MEASUREMENT_OUT [0x0340]) "
           "[requester=FLAG_REQUEST_DEVICE_LEGACY [0x0000], requestNo=0, messageNo=0, rq=0]";
    // A report with no detail fields prints no parenthesised part, only its id and the request
    // fields.
    QTest::newRow("bootloader reboot has no details")
        << toBytes(makeReport(REP_BOOTLOADER_REBOOT_OUT))
        << "REP_BOOTLOADER_REBOOT_OUT [0x0100] [requester=FLAG_REQUEST_DEVICE_LEGACY [0x0000], requestNo=0, "
           "messageNo=0, rq=0]";
    // With code 0 the row expects an empty msg; the failed row below expects the reader's text
    // after msg=.
    QTest::newRow("ack ok prints no text")
        << qel::fixtures::reportFixture("ack_status")
        << "REP_ACK_INOUT [0x0020] (id=REP_STATUS_IN [0x0300]; code=0x0;  msg=) "
           "[requester=FLAG_REQUEST_DEVICE_PC [0x4000], requestNo=0, messageNo=0, rq=16384]";
    QTest::newRow("ack failed prints its text")
        << qel::fixtures::reportFixture("ack_status_failed")
        << "REP_ACK_INOUT [0x0020] (id=REP_STATUS_IN [0x0300]; code=0x3;  msg=lamp broken) "
           "[requester=FLAG_REQUEST_DEVICE_PC [0x4000], requestNo=0, messageNo=0, rq=16384]";
    // The value at byte 42 is printed in tenths: 150 becomes FWHM=15.00 nm.
    hid_report_t module = makeReport(REP_ABS_MODULE_DATA_IN);
    writeU16(module, 42, 150);
    QVERIFY(QString::fromStdString(reportToString(module)).contains("FWHM=15.00 nm"));
    // The 55 name bytes from offset 6 carry no NUL; the expected text holds exactly those 55
    // characters, so reading the name stops at the field's end.
    hid_report_t names = makeReport(REP_DEVICE_DATA_FIELDS_IN);
    std::memset(names.bytes + 6, 'n', 55);
    QTest::newRow("name of 55 bytes without NUL")
        << toBytes(names)
        << QString("REP_DEVICE_DATA_FIELDS_IN [0x0220] (index=DD_DEVICE_ID [0x0000]; count=0; flags=0x0; "
                   "name=%1;) "
                   "[requester=FLAG_REQUEST_DEVICE_LEGACY [0x0000], requestNo=0, messageNo=0, rq=0]")
               .arg(QString(55, 'n'));
}

void TestHidWire::reportText()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(reportToString(toReport(report))), expected);
}

void TestHidWire::readerTextIsEscaped()
{
    // The forged text, NUL included, replaces the ACK's message from byte 6; the printed line may
    // hold the CR and LF only as \x0D and \x0A escapes.
    hid_report_t ack = fixture("ack_status_failed");
    char const forged[] = "x\nFAKE: line\r";
    std::memcpy(ack.bytes + 6, forged, sizeof forged);
    QString const text = QString::fromStdString(reportToString(ack));
    QVERIFY(!text.contains('\n'));
    QVERIFY(!text.contains('\r'));
    QVERIFY(text.contains("x\\x0AFAKE: line\\x0D"));
}

namespace {
// Builds a queue entry: a report of reportId carrying the request word `word`, waiting for the
// reply ids in `expected`, none by default.
Item item(uint16_t reportId, uint16_t word, std::vector<uint16_t> expected = {})
{
    Item i;
    i.report = makeReport(reportId);
    setRequestInfo(i.report, word);
    i.expectedReplyIds = std::move(expected);
    return i;
}
} // namespace

void TestHidWire::ackMatchingByApiVersion_data()
{
    QTest::addColumn<unsigned>("apiVersion");
    QTest::addColumn<int>("expectedIndex");
    // Both entries carry REP_STATUS_IN and the ACK names word 0x4080: API 2 expects the oldest
    // entry whatever the word, API 3 the entry whose word equals it.
    QTest::newRow("api 2 answers the oldest") << 2u << 0;
    QTest::newRow("api 3 answers the equal word") << 3u << 1;
}

void TestHidWire::ackMatchingByApiVersion()
{
    QFETCH(unsigned, apiVersion);
    QFETCH(int, expectedIndex);
    AwaitingReplyQueue queue;
    queue.setApiVersion(apiVersion);
    int const ids[] = {queue.append(item(REP_STATUS_IN, 0x4000)), queue.append(item(REP_STATUS_IN, 0x4080))};
    QCOMPARE(queue.replyIdForRequestInfo(withWord(ackFor(makeReport(REP_STATUS_IN)), 0x4080)),
             std::optional<int>(ids[expectedIndex]));
    // Under API 3 an ACK whose word no entry carries, here 0x4100, matches nothing.
    if (apiVersion >= 3)
        QVERIFY(!queue.replyIdForRequestInfo(withWord(ackFor(makeReport(REP_STATUS_IN)), 0x4100)));
}

void TestHidWire::dataReplyMatching_data()
{
    QTest::addColumn<unsigned>("apiVersion");
    QTest::addColumn<uint16_t>("replyWord");
    QTest::addColumn<bool>("acked");
    QTest::addColumn<bool>("matches");
    // The entry's word is 0x4081, request id 1 in bits 7 to 13 and message id 1: 0x4085 keeps
    // request id 1 with message id 5 and matches, 0x4100 has request id 2, and 0x0080 has request
    // id 1 but a zero requester field. The API 2 rows use word 0 and match only once the entry is
    // acknowledged.
    QTest::newRow("api 2, acked") << 2u << uint16_t(0) << true << true;
    QTest::newRow("api 2, ack pending") << 2u << uint16_t(0) << false << false;
    QTest::newRow("api 3, same request id, other message id") << 3u << uint16_t(0x4085) << true << true;
    QTest::newRow("api 3, other request id") << 3u << uint16_t(0x4100) << true << false;
    QTest::newRow("api 3, no requester bits") << 3u << uint16_t(0x0080) << true << false;
}

void TestHidWire::dataReplyMatching()
{
    QFETCH(unsigned, apiVersion);
    QFETCH(uint16_t, replyWord);
    QFETCH(bool, acked);
    QFETCH(bool, matches);
    AwaitingReplyQueue queue;
    queue.setApiVersion(apiVersion);
    int const id = queue.append(item(REP_STATUS_IN, 0x4081, {REP_STATUS_IN}));
    queue.setAcknowledgeTimeoutStart(id, AwaitingReplyQueue::Clock::now());
    if (acked)
        queue.acknowledgeReply(id);
    // The lookup asks with AckReceived; the "ack pending" row shows that an entry without
    // acknowledgeReply is then not found.
    std::optional<int> const found = queue.replyIdForRequestInfoId(
        withWord(makeReport(REP_STATUS_IN), replyWord), AwaitingReplyQueue::AckReceived);
    QCOMPARE(found.has_value(), matches);
}

void TestHidWire::dataTimeoutIsTheLongestOfTheRequest()
{
    AwaitingReplyQueue queue;
    // The entry waits for both reply ids, so its data deadline takes the longer 30000 ms, not 2000
    // ms.
    queue.setDataTimeout(REP_DEVICE_FILE_READ_IN, std::chrono::milliseconds(2000));
    queue.setDataTimeout(REP_BULK_DATA_INOUT, std::chrono::milliseconds(30000));
    int const id =
        queue.append(item(REP_DEVICE_FILE_READ_IN, 0x4000, {REP_DEVICE_FILE_READ_IN, REP_BULK_DATA_INOUT}));
    auto const started = AwaitingReplyQueue::Clock::now();
    queue.startDataTimeout(id);
    auto const next = queue.nextTimeoutInterval();
    // However long the machine took between the two calls.
    auto const passed =
        std::chrono::duration_cast<std::chrono::milliseconds>(AwaitingReplyQueue::Clock::now() - started);
    QVERIFY(next);
    // Lower bound: 30000 minus the time measured between start and query, minus one for rounding
    // down; the upper bound 30001 allows the millisecond the queue adds.
    QVERIFY2(next->count() >= 30000 - passed.count() - 1 && next->count() <= 30001,
             qPrintable(QStringLiteral("%1 ms after %2 ms").arg(next->count()).arg(passed.count())));
}

void TestHidWire::timedOutItemsAreTakenOut()
{
    AwaitingReplyQueue queue;
    // An ACK timeout of 0 ms started 1 ms ago has expired; the REP_VERSIONS_IN entry keeps
    // whatever timeout is set for its id, started just now, and must remain.
    queue.setAckTimeout(REP_STATUS_IN, std::chrono::milliseconds(0));
    int const late = queue.append(item(REP_STATUS_IN, 0x4000));
    int const waiting = queue.append(item(REP_VERSIONS_IN, 0x4080));
    queue.setAcknowledgeTimeoutStart(late, AwaitingReplyQueue::Clock::now() - std::chrono::milliseconds(1));
    queue.setAcknowledgeTimeoutStart(waiting, AwaitingReplyQueue::Clock::now());
    // Expired entries come back with their reply ids and leave the queue in the same call.
    auto const timedOut = queue.takeTimeoutedReports();
    QCOMPARE(timedOut.size(), std::size_t(1));
    QCOMPARE(timedOut[0].replyId, late);
    QVERIFY(queue.contains(waiting));
    QVERIFY(!queue.contains(late));
    // The remaining deadline is reported one millisecond late, so a timer fired then finds it passed.
    QVERIFY(queue.nextTimeoutInterval()->count() >= 1);
}

void TestHidWire::registryKeepsTheFirstReport()
{
    EngineHarness h;
    auto& registry = h.engine->requestHandler();
    // The harness's engine has already registered SupportedReports, so this is the existing
    // object.
    auto const first = registry.reportPointer<request::SupportedReports>();
    QTest::ignoreMessage(QtWarningMsg,
                         "A report for the interface 'SupportedReports' has already been registered");
    // Registering again warns and hands back the first object, and report<>() keeps resolving to
    // it.
    auto const second = registry.registerReport<request::SupportedReports>(*h.engine);
    QCOMPARE(second.get(), first.get());
    QCOMPARE(&registry.report<request::SupportedReports>(), first.get());
}

void TestHidWire::callWhenAvailableRunsOnce()
{
    // A stand-alone registry, separate from the engine's own requestHandler, whose reports are
    // built on the harness's engine.
    ReportHandler<request::RequestReport> registry;
    EngineHarness h;
    int calls = 0;
    // Set before the report exists, the callback is held until registration and then run once with
    // the new object.
    registry.callWhenAvailable<request::DataFields>([&calls](request::DataFields&) { ++calls; });
    QCOMPARE(calls, 0);
    registry.registerReport<request::DataFields>(*h.engine);
    QCOMPARE(calls, 1);
    QTest::ignoreMessage(QtWarningMsg, "A report for the interface 'DataFields' has already been registered");
    // A second registration of the same type keeps the first object and does not run the stored
    // callback again.
    registry.registerReport<request::DataFields>(*h.engine);
    QCOMPARE(calls, 1);
    // The discarded second object must not be reached by later list changes.
    QCOMPARE(
        h.initialize({REP_SUPPORTED_REPORTS_IN, REP_DEVICE_DATA_FIELDS_IN, REP_DEVICE_DATA_READ_IN}, 1, 2),
        0);
    // The kept object, built on the harness's engine, learns the capability list that the
    // initialisation delivered.
    QVERIFY(registry.report<request::DataFields>().supported());
    // Once the report exists, callWhenAvailable runs the callback at once.
    registry.callWhenAvailable<request::DataFields>([&calls](request::DataFields&) { ++calls; });
    QCOMPARE(calls, 2);
}

void TestHidWire::nextResponseRequesterInfo_data()
{
    QTest::addColumn<uint16_t>("info");
    QTest::addColumn<uint16_t>("next");
    // The message number lives in the low seven bits: 0x8100 becomes 0x8101, and 0x817F (message
    // 127) wraps to 0x8100 while requester and request number stay.
    QTest::newRow("message 0 to 1") << uint16_t(0x8100) << uint16_t(0x8101);
    QTest::newRow("message 127 wraps to 0") << uint16_t(0x817F) << uint16_t(0x8100);
}

void TestHidWire::nextResponseRequesterInfo()
{
    QFETCH(uint16_t, info);
    QFETCH(uint16_t, next);
    QCOMPARE(response::ResponseReport::nextResponseRequesterInfo(info), next);
}

void TestHidWire::nackIsCutToFiftyFiveBytes()
{
    hid_report_t const device = fixture("device_request_unknown");
    // A 60-byte text is cut to 55 bytes from offset 6, and byte 61 holds the terminating zero.
    hid_report_t const nack = response::Acknowledge::build(device, 1, std::string(60, 'x'));
    QCOMPARE(textAt(nack, 6, 56), std::string(55, 'x'));
    QCOMPARE(int(nack.bytes[61]), 0);
    // With an empty text the NACK must equal the recorded host_nack_unknown fixture byte for byte.
    QCOMPARE(toBytes(response::Acknowledge::build(device, 1, {})),
             qel::fixtures::reportFixture("host_nack_unknown"));
}

QTEST_GUILESS_MAIN(TestHidWire)
#include "tst_hidwire.moc"
