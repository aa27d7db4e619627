// The protocol engine against a hand-played reader: initialisation, pacing,
// retries and time-outs, aborts, routing of incoming reports.

#include "engineharness.h"
#include "logcapture.h"
#include "testtime.h"

#include "hid/report/deviceerrors.h"
#include "hid/report/request/environment.h"
#include "hid/report/request/espstatus.h"
#include "hid/report/request/heartbeat.h"
#include "hid/report/request/progress.h"
#include "hid/report/request/status.h"
#include "hid/report/request/versions.h"

#include <QtTest>

#include <set>

using namespace qel::test;
using namespace std::chrono_literals;

namespace {
// The capability list that most tests play to the engine. REP_PROGRESS_IN is not in it, which
// unsupportedReportIsRefused relies on.
std::vector<uint16_t> const BasicReports{
    REP_SUPPORTED_REPORTS_IN, REP_API_VERSION_IN,      REP_ABORT_REPORT_OUT,     REP_STATUS_IN,
    REP_VERSIONS_IN,          REP_DEVICE_DATA_READ_IN, REP_DEVICE_DATA_FIELDS_IN};

// Counts the reports with the given id in a list, such as one round's output or all of h.sent.
int countId(std::vector<hid_report_t> const& reports, uint16_t id)
{
    return static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                          [id](hid_report_t const& r) { return reportIdOf(r) == id; }));
}
} // namespace

// Each test builds its own EngineHarness and plays the reader by hand. pump() runs one engine
// round and returns what it sent, which also piles up in h.sent; receive() hands the engine an
// incoming report.
class TestProtocolHandler : public QObject
{
    Q_OBJECT

private slots:
    void initialization_data();
    void initialization();
    void initializationFailsWithoutCapabilities();
    void onlyCapabilitiesLeaveBeforeInitialization();
    void unsupportedReportIsRefused();
    void queueDepthAnswer_data();
    void queueDepthAnswer();
    void pacing_data();
    void pacing();
    void creditsAtApiThree();
    void responsesBeforeRequestsBulkAfter();
    void delayedRequestWaitsForItsTime();
    void retriesKeepTheWordThenTimeOut();
    void dropOnTimeoutEndsSilently();
    void abortReportAndAbortCommunication();
    void abortSparesRequestsSentAfterIt();
    void earlierMeasurementIsStoppedAtTheStart();
    void incomingRouting_data();
    void incomingRouting();
    void ackCodes_data();
    void ackCodes();
    void allMessageIdsInUseRefusesTheSend();
    void trafficTraceIsSummarised_data();
    void trafficTraceIsSummarised();
};

void TestProtocolHandler::initialization_data()
{
    QTest::addColumn<bool>("listsVersion");
    QTest::addColumn<unsigned>("deviceVersion");
    QTest::addColumn<int>("result");
    QTest::addColumn<unsigned>("storedVersion");
    // The device's version 3 is ignored when the version report is not listed.
    QTest::newRow("without version report keeps api 1") << false << 3u << 0 << 1u;
    QTest::newRow("api 3") << true << 3u << 0 << 3u;
    // Version 4 fails with ApiTooNew, and the engine's stored version stays 1.
    QTest::newRow("too new for an api-1 engine")
        << true << 4u << qel::devices::zelvat::hid::report::device_error::ApiTooNew << 1u;
}

void TestProtocolHandler::initialization()
{
    QFETCH(bool, listsVersion);
    QFETCH(unsigned, deviceVersion);
    QFETCH(int, result);
    QFETCH(unsigned, storedVersion);
    EngineHarness h;
    auto status = h.engine->requestHandler().registerReport<request::Status>(*h.engine);
    std::vector<uint16_t> reports{REP_SUPPORTED_REPORTS_IN, REP_STATUS_IN};
    if (listsVersion)
        reports.push_back(REP_API_VERSION_IN);
    // Registration alone does not make Status supported; only a successful initialization does.
    QVERIFY(!status->supported());
    QCOMPARE(h.initialize(reports, deviceVersion), result);
    QCOMPARE(h.engine->deviceApiVersion(), storedVersion);
    QCOMPARE(h.engine->initialized(), result == 0);
    QCOMPARE(status->supported(), result == 0);
    // The first frame sent must equal the capability request fixture byte for byte, in every row.
    QCOMPARE(toBytes(h.sent.at(0)), qel::fixtures::reportFixture("supported_reports_request"));
    if (result != 0)
        QCOMPARE(h.errors, std::vector<int>{result});
}

void TestProtocolHandler::initializationFailsWithoutCapabilities()
{
    EngineHarness h;
    int done = -1;
    h.engine->initialize([&done](int code) { done = code; });
    // Before the capability request is answered, only that one request goes out.
    auto const out = h.pump();
    QCOMPARE(out.size(), std::size_t(1));
    // A NACK with the failed code ends initialization with CantOpen, logged once.
    h.receive(ackFor(out[0], ACK_CODE_FAILED));
    h.pump();
    QCOMPARE(done, device_error::CantOpen);
    QCOMPARE(h.errors, std::vector<int>{device_error::CantOpen});
}

void TestProtocolHandler::onlyCapabilitiesLeaveBeforeInitialization()
{
    EngineHarness h;
    CallResult status;
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, status.callback());
    // Before initialization, a Status request is refused at once with UnsupportedByDevice and
    // nothing is sent.
    QVERIFY(h.pump().empty());
    QCOMPARE(status.code, Report::UnsupportedByDevice);

    // A harness built with true lets the same report out before initialization.
    EngineHarness open(true);
    open.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN});
    QCOMPARE(open.pump().size(), std::size_t(1));
}

void TestProtocolHandler::unsupportedReportIsRefused()
{
    EngineHarness h;
    // The third argument is the reader's answer to the queue-depth read, as in queueDepthAnswer.
    QCOMPARE(h.initialize(BasicReports, 2, 2), 0);
    CallResult result;
    // REP_PROGRESS_IN is not in BasicReports, so the engine refuses it without sending anything.
    unsigned const sendId =
        h.engine->sendReport(makeReport(REP_PROGRESS_IN), {REP_PROGRESS_IN}, result.callback());
    QVERIFY(h.pump().empty());
    QCOMPARE(result.calls, 1);
    QCOMPARE(result.code, Report::UnsupportedByDevice);
    // The refusal callback carries the send id that sendReport returned.
    QCOMPARE(result.sendId, sendId);
}

void TestProtocolHandler::queueDepthAnswer_data()
{
    QTest::addColumn<uint32_t>("answer");
    QTest::addColumn<int>("depth");
    // The rows show the depth as one less than the answer, capped at 128; an answer of 1 leaves it
    // unset.
    QTest::newRow("1 leaves it unset") << 1u << -1;
    QTest::newRow("5 gives 4") << 5u << 4;
    QTest::newRow("200 gives 128") << 200u << 128;
}

void TestProtocolHandler::queueDepthAnswer()
{
    QFETCH(uint32_t, answer);
    QFETCH(int, depth);
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 2, answer), 0);
    QCOMPARE(h.engine->queueDepth().value_or(-1), depth);
}

void TestProtocolHandler::pacing_data()
{
    QTest::addColumn<uint32_t>("depthAnswer");
    QTest::addColumn<bool>("suspended");
    QTest::addColumn<int>("inFlight");
    // An answer of 0 leaves the depth unset, and the engine then keeps one request in flight.
    QTest::newRow("depth unset: one at a time") << 0u << false << 1;
    QTest::newRow("api 2, depth 4") << 5u << false << 4;
    // While suspended, the engine lets only one request through even with a depth of 4.
    QTest::newRow("api 2, depth 4, suspended") << 5u << true << 1;
}

void TestProtocolHandler::pacing()
{
    QFETCH(uint32_t, depthAnswer);
    QFETCH(bool, suspended);
    QFETCH(int, inFlight);
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 2, depthAnswer), 0);
    h.engine->setQueueSuspended(suspended);
    // Queues six requests, more than any row lets out at once.
    for (int i = 0; i < 6; ++i)
        h.engine->sendReport(makeReport(REP_STATUS_IN), {});
    auto const out = h.pump();
    QCOMPARE(static_cast<int>(out.size()), inFlight);
    // Answering the first lets the next one go.
    h.receive(ackFor(out[0]));
    QCOMPARE(static_cast<int>(h.pump().size()), 1);
}

void TestProtocolHandler::creditsAtApiThree()
{
    EngineHarness h;
    // At API 3 an answer of 4 gives three credits.
    QCOMPARE(h.initialize(BasicReports, 3, 4), 0);
    QCOMPARE(h.engine->queueDepth(), std::optional<int>(3));
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN});
    h.engine->sendReport(makeReport(REP_VERSIONS_IN), {REP_VERSIONS_IN});
    auto const out = h.pump();
    // Two credits used; at one left the queue depth is asked ahead of everything else.
    QCOMPARE(out.size(), std::size_t(3));
    QCOMPARE(reportIdOf(out[2]), uint16_t(REP_DEVICE_DATA_READ_IN));
    QCOMPARE(readU16(out[2], 2), uint16_t(DD_QUEUE_DEPTH));
    // The depth read itself used the last credit.
    QCOMPARE(h.engine->queueDepth(), std::optional<int>(0));
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN});
    // With no credits left, a further request waits.
    QVERIFY(h.pump().empty());
    h.receive(ackFor(out[2]));
    // The ACK and the depth value, sent with the depth read's word, refill the credits, and the
    // waiting request goes out.
    h.receive(withWord(integerValue(DD_QUEUE_DEPTH, 4), requestInfoOf(out[2])));
    QCOMPARE(h.pump().size(), std::size_t(1));
}

void TestProtocolHandler::responsesBeforeRequestsBulkAfter()
{
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 2, 5), 0);
    // Queued in the order request, bulk, ACK; the output must put the ACK first and the bulk
    // report last.
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN});
    hid_report_t bulk = makeReport(REP_BULK_DATA_INOUT);
    h.engine->sendResponse(bulk);
    h.engine->sendResponse(ackFor(fixture("device_request_unknown")));
    auto const out = h.pump();
    QCOMPARE(out.size(), std::size_t(3));
    QCOMPARE(reportIdOf(out[0]), uint16_t(REP_ACK_INOUT));
    QCOMPARE(reportIdOf(out[1]), uint16_t(REP_STATUS_IN));
    QCOMPARE(reportIdOf(out[2]), uint16_t(REP_BULK_DATA_INOUT));
}

void TestProtocolHandler::delayedRequestWaitsForItsTime()
{
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 2, 5), 0);
    auto const queued = std::chrono::steady_clock::now();
    // The last argument holds the request back for 200 ms.
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, std::nullopt, 200ms);
    auto const early = h.pump();
    auto const next = h.engine->nextReportTimeout();
    // Before its time nothing goes out and the engine asks to be woken by then;
    // a machine that stalled past the delay may rightly have sent it already.
    if (std::chrono::steady_clock::now() - queued < 200ms) {
        QVERIFY(early.empty());
        // The wake-up the engine asks for must fall between 1 and 200 ms.
        QVERIFY(next && next->count() >= 1 && next->count() <= 200);
    }
    // The comma operator pumps a round before each check, so the delayed request can go out once
    // its time comes.
    QTRY_VERIFY_WITH_TIMEOUT((h.pump(), countId(h.sent, REP_STATUS_IN) == 1), qel::test::waitBound());
}

void TestProtocolHandler::retriesKeepTheWordThenTimeOut()
{
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 3, 10), 0);
    // A 5 ms ACK time-out lets all retries finish quickly.
    h.engine->setAckTimeout(REP_STATUS_IN, 5ms);
    CallResult result;
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, result.callback());
    // Cleared before the first pump, so h.sent holds only this request's transmissions and what
    // follows them.
    h.sent.clear();
    QTRY_VERIFY_WITH_TIMEOUT((h.pump(), result.calls == 1), qel::test::waitBound());
    QCOMPARE(result.code, Report::Timeout);
    QCOMPARE(h.errors, std::vector<int>{device_error::Timeout});
    std::vector<hid_report_t> transmissions;
    std::copy_if(h.sent.begin(), h.sent.end(), std::back_inserter(transmissions),
                 [](hid_report_t const& r) { return reportIdOf(r) == REP_STATUS_IN; });
    // The first transmission plus five retries, all sharing one request word.
    QCOMPARE(transmissions.size(), std::size_t(6));
    for (hid_report_t const& r : transmissions)
        QCOMPARE(requestInfoOf(r), requestInfoOf(transmissions.front()));
}

void TestProtocolHandler::dropOnTimeoutEndsSilently()
{
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 2, 5), 0);
    h.engine->setAckTimeout(REP_STATUS_IN, 1ms);
    CallResult result;
    // Sent with the drop-on-time-out option. The request must leave the awaiting queue without a
    // callback, without an error and without a retry.
    h.engine->sendPriorityReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, result.callback(), false, true);
    QCOMPARE(h.pump().size(), std::size_t(1));
    QTRY_VERIFY_WITH_TIMEOUT((h.pump(), h.engine->awaitingReplyQueue().empty()), qel::test::waitBound());
    QCOMPARE(result.calls, 0);
    QVERIFY(h.errors.empty());
    QCOMPARE(countId(h.sent, REP_STATUS_IN), 1);
}

void TestProtocolHandler::abortReportAndAbortCommunication()
{
    EngineHarness h;
    // An answer of 3 gives a queue depth of 2.
    QCOMPARE(h.initialize(BasicReports, 2, 3), 0);
    CallResult forgotten, awaiting, queued;
    unsigned const sendId =
        h.engine->sendReport(makeReport(REP_VERSIONS_IN), {REP_VERSIONS_IN}, forgotten.callback());
    // Aborted before any round, so it is never sent and its callback never runs.
    h.engine->abortReport(sendId);
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, awaiting.callback());
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, queued.callback());
    h.engine->setQueueSuspended(true);
    // Suspension lets only the first Status out; the second stays queued.
    QCOMPARE(h.pump().size(), std::size_t(1));
    // Both the request in flight and the queued one end with AbortedLocally, and the queue depth
    // is cleared.
    h.engine->abortCommunication(true);
    auto const out = h.pump();
    QCOMPARE(forgotten.calls, 0);
    QCOMPARE(awaiting.code, Report::AbortedLocally);
    QCOMPARE(queued.code, Report::AbortedLocally);
    // The reader is asked to drop what it was still answering.
    QCOMPARE(countId(out, REP_ABORT_REPORT_OUT), 1);
    // The abort report names the aborted report's id in word 2 and goes out first.
    QCOMPARE(readU16(out[0], 2), uint16_t(REP_STATUS_IN));
    QVERIFY(!h.engine->queueDepth());
}

void TestProtocolHandler::abortSparesRequestsSentAfterIt()
{
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 2, 3), 0);
    CallResult awaiting, queued, later;
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, awaiting.callback());
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, queued.callback());
    h.engine->setQueueSuspended(true);
    QCOMPARE(h.pump().size(), std::size_t(1));
    // A readout is aborted and the next one sends its first request before the
    // engine's next round: the abort ends only what was sent before it.
    h.engine->abortCommunication(true);
    // Resumes the queue so the later request is free to go out.
    h.engine->setQueueSuspended(false);
    unsigned const laterId =
        h.engine->sendReport(makeReport(REP_VERSIONS_IN), {REP_VERSIONS_IN}, later.callback());
    auto out = h.pump();
    QCOMPARE(awaiting.code, Report::AbortedLocally);
    QCOMPARE(queued.code, Report::AbortedLocally);
    // The reader is asked to drop the aborted request before the later one goes out.
    QCOMPARE(out.size(), std::size_t(1));
    QCOMPARE(reportIdOf(out[0]), uint16_t(REP_ABORT_REPORT_OUT));
    // Only the ACK of the abort releases the later request.
    h.receive(ackFor(out[0]));
    out = h.pump();
    QCOMPARE(countId(out, REP_VERSIONS_IN), 1);
    QCOMPARE(later.calls, 0);
    // The later request is still awaiting its reply: the abort did not end it.
    QVERIFY(h.engine->awaitingReplyQueue().containsRequestId(static_cast<int>(laterId)));
}

// A reader that measured for a connection that went is asked to stop at the
// start of the next one, and the pages it sent before it took that are no
// one's: they never reach a measurement of the new connection.
void TestProtocolHandler::earlierMeasurementIsStoppedAtTheStart()
{
    // Without the measurement reports, initialization sends no abort.
    EngineHarness plain;
    QCOMPARE(plain.initialize(BasicReports, 3, 3), 0);
    QCOMPARE(countId(plain.sent, REP_ABORT_REPORT_OUT), 0);

    EngineHarness h;
    std::vector<uint16_t> reports = BasicReports;
    reports.push_back(REP_LUM_TRIGGER_MEASUREMENT_OUT);
    reports.push_back(REP_KELV96_MEASUREMENT_IN);
    // Listing the trigger and measurement reports makes initialization send exactly one abort,
    // naming the trigger report.
    QCOMPARE(h.initialize(reports, 3, 3), 0);
    auto const abort = std::find_if(h.sent.begin(), h.sent.end(), [](hid_report_t const& report) {
        return reportIdOf(report) == REP_ABORT_REPORT_OUT;
    });
    QVERIFY(abort != h.sent.end());
    QCOMPARE(readU16(*abort, 2), uint16_t(REP_LUM_TRIGGER_MEASUREMENT_OUT));
    QCOMPARE(countId(h.sent, REP_ABORT_REPORT_OUT), 1);

    LogCapture log;
    hid_report_t page = makeReport(REP_KELV96_MEASUREMENT_IN);
    // The page carries the abort's word, as a page sent before the reader took the abort would.
    setRequestInfo(page, requestInfoOf(*abort));
    h.receive(page);
    h.pump();
    // Before the abort is ACKed, the page is dropped with an info line.
    QCOMPARE(log.count(QtInfoMsg, "Dropping a result page of a measurement begun before this connection"), 1);
    // Once the reader has taken the abort, a page is a reply like any other.
    h.receive(ackFor(*abort));
    h.receive(page);
    h.pump();
    QCOMPARE(log.count(QtInfoMsg, "Dropping a result page of a measurement begun before this connection"), 1);
    // After the ACK the same page is no longer treated as an earlier measurement's page, so the
    // info count stays at 1 and the page is dropped as an unasked reply.
    QCOMPARE(log.count(QtWarningMsg, "Dropping a reply that no request awaits"), 1);
}

void TestProtocolHandler::incomingRouting_data()
{
    QTest::addColumn<unsigned>("apiVersion");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<bool>("nacked");
    QTest::newRow("unknown reply is nacked")
        << 2u << qel::fixtures::reportFixture("device_request_unknown") << true;
    QTest::newRow("device request at api 3 goes to the responses")
        << 3u << qel::fixtures::reportFixture("device_request_unknown") << true;
    // An ACK that matches no request is logged but never NACKed.
    QTest::newRow("stray ack is only logged") << 3u << qel::fixtures::reportFixture("ack_status") << false;
    QByteArray legacy = qel::fixtures::reportFixture("status_reply");
    // Zeroing bytes 62 and 63 of the status reply builds the requester-0 row.
    legacy[62] = 0;
    legacy[63] = 0;
    QTest::newRow("requester 0 at api 3 is a reply") << 3u << legacy << false;
    QByteArray stm = qel::fixtures::reportFixture("status_reply");
    // Byte 63 set to 0x81 builds the main-controller row.
    stm[63] = '\x81';
    QTest::newRow("status from the main controller at api 3 is not a reply") << 3u << stm << true;
    QTest::newRow("device log is claimed") << 3u << qel::fixtures::reportFixture("device_log_chunk") << false;
}

void TestProtocolHandler::incomingRouting()
{
    QFETCH(unsigned, apiVersion);
    QFETCH(QByteArray, report);
    QFETCH(bool, nacked);
    EngineHarness h;
    // Status is registered so that replies to it have an owner.
    h.engine->requestHandler().registerReport<request::Status>(*h.engine);
    QCOMPARE(h.initialize(BasicReports, apiVersion, 5), 0);
    // Cleared so that only the reaction to the one incoming report is checked.
    h.sent.clear();
    h.receive(toReport(report));
    auto const out = h.pump();
    QCOMPARE(countId(out, REP_ACK_INOUT), nacked ? 1 : 0);
    if (nacked) {
        hid_report_t const nack = out.front();
        // The NACK names the refused report's id in word 2, carries the not-supported code in word
        // 4 and echoes the incoming request word.
        QCOMPARE(readU16(nack, 2), readU16(toReport(report), 0));
        QCOMPARE(readU16(nack, 4), uint16_t(ACK_CODE_NOT_SUPPORTED));
        QCOMPARE(requestInfoOf(nack), requestInfoOf(toReport(report)));
    }
}

void TestProtocolHandler::ackCodes_data()
{
    QTest::addColumn<uint16_t>("ackCode");
    QTest::addColumn<int>("returnCode");
    QTest::newRow("no data") << uint16_t(4) << int(Report::NoData);
    // An unrecognised ACK code such as 7 counts as Failed.
    QTest::newRow("code 7 counts as failed") << uint16_t(7) << int(Report::Failed);
}

void TestProtocolHandler::ackCodes()
{
    QFETCH(uint16_t, ackCode);
    QFETCH(int, returnCode);
    EngineHarness h;
    QCOMPARE(h.initialize(BasicReports, 3, 5), 0);
    CallResult result;
    h.engine->sendReport(makeReport(REP_STATUS_IN), {REP_STATUS_IN}, result.callback());
    auto const out = h.pump();
    QCOMPARE(out.size(), std::size_t(1));
    // An ACK alone completes the request with the mapped code and leaves nothing awaiting.
    h.receive(ackFor(out[0], ackCode));
    h.pump();
    QCOMPARE(result.calls, 1);
    QCOMPARE(int(result.code), returnCode);
    QVERIFY(h.engine->awaitingReplyQueue().empty());
}

void TestProtocolHandler::allMessageIdsInUseRefusesTheSend()
{
    // Credits (api 3) are the only way to have more than 128 requests of one
    // send id awaiting: the queue-depth answer refills them.
    EngineHarness h;
    // At API 3 an answer of 200 gives enough credits for 127 requests before the depth read.
    QCOMPARE(h.initialize(BasicReports, 3, 200), 0);
    h.sent.clear();
    unsigned const sendId = 4242;
    for (int i = 0; i < 128; ++i)
        h.engine->sendReport(sendId, makeReport(REP_STATUS_IN), {REP_STATUS_IN});
    CallResult refused;
    h.engine->sendReport(sendId, makeReport(REP_STATUS_IN), {REP_STATUS_IN}, refused.callback());
    auto out = h.pump();
    QCOMPARE(countId(out, REP_STATUS_IN), 127);
    // When the credits run low, the depth read goes out last in the round.
    QCOMPARE(reportIdOf(out.back()), uint16_t(REP_DEVICE_DATA_READ_IN));
    h.receive(ackFor(out.back()));
    // The refill lets the 128th request out; the 129th finds no free message id and is refused
    // with InvalidRequest.
    h.receive(withWord(integerValue(DD_QUEUE_DEPTH, 200), requestInfoOf(out.back())));
    h.pump();
    QCOMPARE(countId(h.sent, REP_STATUS_IN), 128);
    QCOMPARE(refused.calls, 1);
    QCOMPARE(refused.code, Report::InvalidRequest);
    // Every word carries the same request id and a message id of its own.
    std::set<uint16_t> words;
    for (hid_report_t const& r : h.sent) {
        if (reportIdOf(r) != REP_STATUS_IN)
            continue;
        QCOMPARE(requestInfoOf(r) & FLAG_REQUEST_REQUEST_ID_MASK,
                 requestInfoOf(h.sent.front()) & FLAG_REQUEST_REQUEST_ID_MASK);
        words.insert(requestInfoOf(r));
    }
    // 128 distinct words, one for each request sent.
    QCOMPARE(words.size(), std::size_t(128));
}

// A reader that floods the host with one report fills the log with its trace
// no more than with a repeated warning: a line, then the count of the rest.
// A reader that floods the host, with replies nobody asked for or with reports
// of its own that the host NACKs, leaves a line per report id and second in
// the trace and the count of the rest.
void TestProtocolHandler::trafficTraceIsSummarised_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<uint16_t>("word");
    QTest::addColumn<unsigned>("apiVersion");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("kind");
    // The word written into each flooded report, the trace marker to count and the kind named in
    // the summary line.
    QTest::newRow("incoming status replies")
        << "status_reply" << uint16_t(0x4321) << 3u << " --in--> "
        << QStringLiteral("Incoming report 0x%1").arg(REP_STATUS_IN, 4, 16, QLatin1Char('0'));
    // Without credits to wait for, each one is NACKed at once.
    QTest::newRow("outgoing NACKs of the reader's reports")
        << "device_request_unknown" << uint16_t(0x8321) << 2u << " <-out--  "
        << QStringLiteral("Outgoing ACK of a report of an unknown id");
}

void TestProtocolHandler::trafficTraceIsSummarised()
{
    QFETCH(QString, report);
    QFETCH(uint16_t, word);
    QFETCH(unsigned, apiVersion);
    QFETCH(QString, trace);
    QFETCH(QString, kind);
    // Turns on the debug category that writes the traffic trace; the scope guard clears the rules
    // again even if the test fails.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.devices.zelvat.hiddevice.debug=true"));
    auto restore = qScopeGuard([]() { QLoggingCategory::setFilterRules(QString()); });
    constexpr int Flood = 2000;
    LogCapture log;
    {
        // Closing this scope destroys the harness before the log is counted.
        EngineHarness h;
        h.engine->requestHandler().registerReport<request::Status>(*h.engine);
        QCOMPARE(h.initialize(BasicReports, apiVersion, 5), 0);
        // Drops the initialization logs so that only the flood is counted.
        log.clear();
        hid_report_t const incoming = withWord(fixture(report), word);
        for (int i = 0; i < Flood; ++i) {
            h.receive(incoming);
            // Pumps every MaximumReportsPerRound receives, so incoming reports do not pile up past
            // one round.
            if (i % ProtocolHandler::MaximumReportsPerRound == 0)
                h.pump();
        }
        // Extra rounds handle whatever is still queued.
        for (int round = 0; round <= Flood / ProtocolHandler::MaximumReportsPerRound; ++round)
            h.pump();
    }
    int const lines = log.count(QtDebugMsg, trace);
    // At least one trace line, and fewer than 200 of them for 2000 reports.
    QVERIFY2(lines >= 1 && lines < Flood / 10, qPrintable(QString::number(lines)));
    int summarised = 0;
    // Matches lines of the form "... <kind> repeated N times" and adds up every N.
    QRegularExpression const summary(QStringLiteral("^\\.\\.\\. %1 repeated (\\d+) times$").arg(kind));
    for (auto const& message : log.messages()) {
        auto const match = summary.match(message.text);
        if (match.hasMatch())
            summarised += match.captured(1).toInt();
    }
    // Each report is either a trace line or counted in a summary; for example, 3 lines plus 1997
    // summarised make 2000.
    QCOMPARE(lines + summarised, Flood);
}

QTEST_GUILESS_MAIN(TestProtocolHandler)
#include "tst_protocolhandler.moc"
