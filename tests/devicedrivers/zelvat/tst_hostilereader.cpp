// The protocol engine against a reader that misbehaves on purpose: text that
// would forge log lines, replies nobody asked for, floods of reports, endless
// capability lists, figures out of range.

#include "engineharness.h"

#include "hid/hidstrings.h"
#include "hid/report/deviceerrors.h"
#include "hid/report/request/apiversion.h"
#include "hid/report/request/progress.h"
#include "hid/report/request/status.h"
#include "hid/report/request/supportedreports.h"
#include "logcategories.h"
#include "logthrottle.h"

#include <QtTest>

using namespace qel::test;

namespace {
// The capability list handed to the harness's initialisation: supported reports, API version,
// status, progress and the two data-field reports.
std::vector<uint16_t> const Reports{
    REP_SUPPORTED_REPORTS_IN, REP_API_VERSION_IN,      REP_STATUS_IN,
    REP_PROGRESS_IN,          REP_DEVICE_DATA_READ_IN, REP_DEVICE_DATA_FIELDS_IN};

// Every message of the driver's categories while it exists, debug included.
class MessageLog
{
public:
    // Becomes the current log, turns on every qel.devices category including debug and installs
    // its handler; s_current holds one log, so a second MessageLog would take over from the first.
    MessageLog()
    {
        s_current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("qel.devices.*=true"));
        m_previous = qInstallMessageHandler(&MessageLog::handler);
    }
    // Restores the previous handler and resets the filter rules to none, not to whatever rules
    // were set before.
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_current = nullptr;
    }
    // Counts captured texts containing `part`; a text with several occurrences counts once.
    int count(QString const& part) const
    {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                              [&part](QString const& text) { return text.contains(part); }));
    }

    QStringList texts;

private:
    // Keeps only texts whose category starts with qel.devices and never calls the previous
    // handler, so while a MessageLog lives no message of any category is passed on.
    static void handler(QtMsgType, QMessageLogContext const& context, QString const& text)
    {
        if (s_current && context.category && QByteArray(context.category).startsWith("qel.devices"))
            s_current->texts << text;
    }
    static inline MessageLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// The host's last request is ACKed and answered with `replies`, each under the
// request's word.
void answer(EngineHarness& h, std::vector<hid_report_t> replies)
{
    // Drains the host's output; the last report sent is the request being answered, and its word
    // is copied into every reply so the queue can match them.
    auto const out = h.pump();
    // On an empty output QVERIFY fails the test and returns from answer before out.back() is read.
    QVERIFY(!out.empty());
    h.receive(ackFor(out.back()));
    for (hid_report_t& reply : replies) {
        setRequestInfo(reply, requestInfoOf(out.back()));
        h.receive(reply);
    }
    h.pump();
}
} // namespace

// Each private slot is one test case; the two with _data tables run once per row.
class TestHostileReader : public QObject
{
    Q_OBJECT

private slots:
    void readerTextIsEscapedAndCut_data();
    void readerTextIsEscapedAndCut();
    void dataFieldNameCannotForgeALogLine();
    void unaskedRepliesChangeNothing_data();
    void unaskedRepliesChangeNothing();
    void roundsHandleABoundedBatch();
    void endlessCapabilityListFailsTheInitialisation();
    void repeatedWarningsAreSummarised();
    void readerRequestsNeverStallTheHost();
    void progressPastHundredIsCapped();
};

void TestHostileReader::readerTextIsEscapedAndCut_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("plain") << QByteArray("Kelvor 96") << QByteArray("Kelvor 96");
    QTest::newRow("CR LF and a forged line")
        << QByteArray("name\r\n12:00:00 [ critical ] qel.ostrel: forged")
        << QByteArray("name\\x0D\\x0A12:00:00 [ critical ] qel.ostrel: forged");
    QTest::newRow("tab, escape, delete")
        << QByteArray("a\tb\x1b[2Jc\x7f") << QByteArray("a\\x09b\\x1B[2Jc\\x7F");
    QTest::newRow("backslash") << QByteArray("C:\\x0A") << QByteArray("C:\\\\x0A");
    QTest::newRow("next line (C1)") << QByteArray("a\xc2\x85"
                                                  "b")
                                    << QByteArray("a\\u0085b");
    QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8"
                                                  "b\xe2\x80\xa9")
                                    << QByteArray("a\\u2028b\\u2029");
    QTest::newRow("other UTF-8 kept") << QByteArray("25 \xc2\xb0"
                                                    "C")
                                      << QByteArray("25 \xc2\xb0"
                                                    "C");
    // Text past 256 bytes is cut and the dropped byte count appended: 300 bytes keep 256 and
    // report 44.
    QTest::newRow("cut at the limit")
        << QByteArray(300, 'x') << QByteArray(256, 'x') + QByteArray("... (44 more bytes)");
    // The cut never splits a character.
    QTest::newRow("cut before a split character") << QByteArray(255, 'x') + QByteArray("\xc3\xa4zz")
                                                  << QByteArray(255, 'x') + QByteArray("... (4 more bytes)");
}

void TestHostileReader::readerTextIsEscapedAndCut()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, logged);
    QCOMPARE(QByteArray::fromStdString(escapeControlCharacters(text.toStdString())), logged);
}

void TestHostileReader::dataFieldNameCannotForgeALogLine()
{
    MessageLog log;
    EngineHarness h;
    QCOMPARE(h.initialize(Reports, 3, 5), 0);
    hid_report_t entry = fixture("data_field_entry_serial");
    // The forged name is 48 bytes, shorter than the 55-byte field, so the zeroed rest terminates
    // it.
    char const forged[] = "Serial\r\n12:00:00 [ critical ] qel.ostrel: forged";
    std::memset(entry.bytes + 6, 0, 55);
    std::memcpy(entry.bytes + 6, forged, sizeof forged - 1);
    h.dataFields->readDataFieldIds();
    answer(h, {entry});
    h.dataFields->readDataFieldValue(3);
    answer(h, {fixture("data_value_serial")});
    // The name is stored exactly as sent; only the log lines are escaped.
    QCOMPARE(h.dataFields->dataField(3).name, std::string(forged));
    // Proves the field was logged at all, so the loop below has the driver's lines to check.
    QVERIFY(log.count(QStringLiteral("set to SN123")) >= 1);
    for (QString const& text : qAsConst(log.texts)) {
        QVERIFY2(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')), qPrintable(text));
    }
}

void TestHostileReader::unaskedRepliesChangeNothing_data()
{
    QTest::addColumn<unsigned>("apiVersion");
    // The row names give the matching rule per API version; under both the replies below must be
    // dropped.
    QTest::newRow("api 2: matched by report id") << 2u;
    QTest::newRow("api 3: matched by request id") << 3u;
}

void TestHostileReader::unaskedRepliesChangeNothing()
{
    QFETCH(unsigned, apiVersion);
    MessageLog log;
    EngineHarness h;
    auto& registry = h.engine->requestHandler();
    registry.registerReport<request::Status>(*h.engine);
    int listsSeen = 0;
    int versionsSeen = 0;
    int statusSeen = 0;
    registry.report<request::SupportedReports>().addSupportedReportsChangedCallback(
        [&listsSeen](std::vector<uint16_t> const&) { ++listsSeen; });
    registry.report<request::ApiVersion>().addVersionNumberChangedCallback(
        [&versionsSeen](unsigned) { ++versionsSeen; });
    registry.report<request::Status>().addUpTimeReceivedCallback([&statusSeen](unsigned) { ++statusSeen; });
    QCOMPARE(h.initialize(Reports, apiVersion, 5), 0);
    // The initialisation's own replies fired the list and version callbacks, so those counts
    // restart here.
    listsSeen = versionsSeen = 0;
    h.sent.clear();

    // Words no request of the host carries.
    for (uint16_t n = 0; n < 50; ++n) {
        // 0x3F80 fills the request-id bits 7 to 13, giving request id 127 with message ids 0 to
        // 49.
        uint16_t const word = static_cast<uint16_t>(FLAG_REQUEST_DEVICE_PC | 0x3F80 | n);
        hid_report_t version = makeReport(REP_API_VERSION_IN);
        // Had any of these been taken, the API version, the capability list or the status callback
        // would show it; the checks after the pumps show none did.
        writeU32(version, 2, 1);
        h.receive(withWord(version, word));
        h.receive(withWord(capabilityPage({REP_SUPPORTED_REPORTS_IN}), word));
        h.receive(withWord(fixture("status_reply"), word));
    }
    // 150 reports are queued; ten rounds give the engine room to handle them in its bounded
    // batches.
    for (int round = 0; round < 10; ++round)
        h.pump();

    QCOMPARE(h.engine->deviceApiVersion(), apiVersion);
    QVERIFY(h.engine->reportSupported(REP_STATUS_IN));
    QCOMPARE(listsSeen, 0);
    QCOMPARE(versionsSeen, 0);
    QCOMPARE(statusSeen, 0);
    // Dropped, not answered: an unasked reply is no request of the reader.
    QVERIFY(h.sent.empty());
    // All 150 drops leave a single line in the log.
    QCOMPARE(log.count(QStringLiteral("Dropping a reply that no request awaits:")), 1);

    // A reply to a request of the host still counts.
    CallResult status;
    // A real request, answered under its own word, still reaches the status callback.
    registry.report<request::Status>().request(status.callback());
    answer(h, {fixture("status_reply")});
    QCOMPARE(status.calls, 1);
    QCOMPARE(status.code, Report::Ok);
    QCOMPARE(statusSeen, 1);
}

void TestHostileReader::roundsHandleABoundedBatch()
{
    EngineHarness h;
    QCOMPARE(h.initialize(Reports, 3, 5), 0);
    bool requested = false;
    h.engine->registerProcessingRequestedCallback([&requested]() { requested = true; });
    // The engine handles at most MaximumReportsPerRound reports per processReports call, so twenty
    // times that takes twenty rounds.
    int const flood = 20 * ProtocolHandler::MaximumReportsPerRound;
    for (int i = 0; i < flood; ++i)
        h.engine->addToRecieveQueue(withWord(fixture("status_reply"), 0x7F80));
    int rounds = 0;
    // requested is cleared before each round, and a round that leaves reports behind sets it again
    // through the processing-requested callback; the 1000 cap ends the loop should a round keep
    // asking.
    do {
        requested = false;
        h.engine->processReports();
        ++rounds;
    } while (requested && rounds < 1000);
    // Each round leaves the rest for the next one and asks for it.
    QCOMPARE(rounds, flood / ProtocolHandler::MaximumReportsPerRound);
}

void TestHostileReader::endlessCapabilityListFailsTheInitialisation()
{
    EngineHarness h;
    int result = -1;
    // The first and only report sent is the capability request; every page below answers under its
    // word.
    h.engine->initialize([&result](int code) { result = code; });
    auto out = h.pump();
    QCOMPARE(out.size(), std::size_t(1));
    h.receive(ackFor(out[0]));
    // Page 1 of 2, again and again: the list never ends.
    for (unsigned page = 0; page < 10 * request::SupportedReports::MaximumPages && result == -1; ++page) {
        // Each page brings a new id 0x0700+page, so no two pages are identical; the loop stops
        // once initialize reports a result, at the latest after ten times MaximumPages pages.
        h.receive(withWord(capabilityPage({REP_STATUS_IN, static_cast<uint16_t>(0x0700 + page)}, 0, 2),
                           requestInfoOf(out[0])));
        h.pump();
    }
    // The failure is CantOpen, raised once through the harness's error list, and no partial
    // capability list is kept.
    QCOMPARE(result, int(device_error::CantOpen));
    QCOMPARE(h.errors, std::vector<int>{device_error::CantOpen});
    QVERIFY(!h.engine->initialized());
    QVERIFY(h.engine->requestHandler().report<request::SupportedReports>().supportedReports().empty());
}

void TestHostileReader::repeatedWarningsAreSummarised()
{
    MessageLog log;
    {
        EngineHarness h;
        QCOMPARE(h.initialize(Reports, 2, 5), 0);
        // 500 device requests of a kind the host does not handle; twenty pumps let all of them
        // through.
        for (int i = 0; i < 500; ++i)
            h.receive(fixture("device_request_unknown"));
        for (int round = 0; round < 20; ++round)
            h.pump();
        // Every one is still NACKed; the log has one line for them.
        QCOMPARE(static_cast<int>(
                     std::count_if(h.sent.begin(), h.sent.end(),
                                   [](hid_report_t const& r) { return reportIdOf(r) == REP_ACK_INOUT; })),
                 500);
        // One line is written for the first; the other 499 are held back for a summary.
        QCOMPARE(log.count(QStringLiteral("Unhandled report received:")), 1);
    }
    // The count goes out when the connection's engine goes away at the latest.
    QCOMPARE(log.count(QStringLiteral("Unhandled report received repeated 499 times")), 1);

    log.texts.clear();
    // A zero window writes every warning; each lambda builds its line's text.
    LogThrottle throttle(LogCHidDevice(), std::chrono::milliseconds(0));
    throttle.warning("kind", []() { return std::string("first"); });
    throttle.warning("kind", []() { return std::string("second"); });
    // With no window every line is written.
    QCOMPARE(log.texts, (QStringList{"first", "second"}));
}

// A reader that opens requests of its own faster than the host may answer
// them (its credits are spent on the answers): the host answers what it can and
// its own requests go out again once the flood ends.
void TestHostileReader::readerRequestsNeverStallTheHost()
{
    EngineHarness h;
    h.engine->requestHandler().registerReport<request::Status>(*h.engine);
    QCOMPARE(h.initialize(Reports, 3, 5), 0);
    h.sent.clear();
    // The reader: gives credits whenever asked and answers status requests.
    auto const pumpAndServe = [&h]() {
        auto const out = h.pump();
        for (hid_report_t const& report : out) {
            if (reportIdOf(report) == REP_ACK_INOUT)
                continue;
            h.receive(ackFor(report));
            if (reportIdOf(report) == REP_DEVICE_DATA_READ_IN)
                h.receive(withWord(integerValue(DD_QUEUE_DEPTH, 5), requestInfoOf(report)));
            else if (reportIdOf(report) == REP_STATUS_IN)
                h.receive(withWord(fixture("status_reply"), requestInfoOf(report)));
        }
        return !out.empty();
    };
    // Runs rounds until the host falls silent, capped at 10000 rounds.
    auto const serve = [&pumpAndServe]() {
        int rounds = 0;
        while (pumpAndServe() && ++rounds < 10000)
            continue;
    };
    // Requests of the main controller, each with a word of its own.
    constexpr int Flood = 2000;
    for (int i = 0; i < Flood; ++i) {
        // Requester 0x8000, request id i%128 in bits 7 to 13 and message id (i/128)%128 in bits 0
        // to 6; below i = 16384 no two words repeat, so each of the 2000 is a new request.
        auto const word = static_cast<uint16_t>(0x8000 | (i % 128) << 7 | (i / 128) % 128);
        h.receive(withWord(fixture("device_request_unknown"), word));
        // Pumping every MaximumReportsPerRound receipts lets the flood arrive while the host is
        // working, not all before it starts.
        if (i % ProtocolHandler::MaximumReportsPerRound == 0)
            pumpAndServe();
    }
    serve();

    CallResult status;
    // After the flood the host's own status request must still go out and be answered once with
    // Ok.
    h.engine->requestHandler().report<request::Status>().request(status.callback());
    serve();
    QCOMPARE(status.calls, 1);
    QCOMPARE(status.code, Report::Ok);
    int const answers = static_cast<int>(std::count_if(
        h.sent.begin(), h.sent.end(), [](hid_report_t const& r) { return reportIdOf(r) == REP_ACK_INOUT; }));
    // Not every reader request has to be answered, but some must be, and never more than were
    // sent.
    QVERIFY2(answers > 0 && answers <= Flood, qPrintable(QString::number(answers)));
}

void TestHostileReader::progressPastHundredIsCapped()
{
    EngineHarness h;
    h.engine->requestHandler().registerReport<request::Progress>(*h.engine);
    QCOMPARE(h.initialize(Reports, 3, 5), 0);
    std::vector<int> percents;
    auto& progress = h.engine->requestHandler().report<request::Progress>();
    progress.addMeasurementProgressInPercentReceivedCallback(
        [&percents](unsigned char percent) { percents.push_back(percent); });
    // The fixture reports 42 percent; 250 at byte 6 is passed on as 100.
    hid_report_t reply = fixture("progress_reply");
    progress.request();
    answer(h, {reply});
    reply.bytes[6] = 250;
    progress.request();
    answer(h, {reply});
    QCOMPARE(percents, (std::vector<int>{42, 100}));
}

QTEST_GUILESS_MAIN(TestHostileReader)
#include "tst_hostilereader.moc"
