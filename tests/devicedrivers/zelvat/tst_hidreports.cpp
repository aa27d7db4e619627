/*
 * Qt tests that drive a protocol engine through an EngineHarness and check the device reports it
 * carries. For most tests, a request goes out through a registered report handler, the outgoing
 * reports are pumped, and ACKs and replies are fed back. The test then checks the code and decoded
 * value that reach a CallResult callback. init builds a new harness and registers the report types
 * before each test, and cleanup destroys it afterwards. exchange is the shared round trip.
 * Request-side tests compare wire bytes with shared fixtures, and reply-side tests use fixtures or
 * hand-built bulk chunks to check decoding and the guards against bad sizes or out-of-order
 * chunks.
 */
#include "tst_hidreports.h"

#include "hid/report/deviceerrors.h"
#include "hid/report/request/abortreport.h"
#include "hid/report/request/environment.h"
#include "hid/report/request/espstatus.h"
#include "hid/report/request/files.h"
#include "hid/report/request/heartbeat.h"
#include "hid/report/request/progress.h"
#include "hid/report/request/status.h"
#include "hid/report/request/supportedreports.h"
#include "hid/report/request/supportedrpcs.h"
#include "hid/report/request/versions.h"

#include <QtTest>

using namespace qel::test;
using DataField = request::DataFields::Field;
using SendFunction = std::function<void(ProtocolHandler&)>;
// Registering the std::function type as a metatype lets it be used as a QTest data column and
// fetched with QFETCH in requestBytes.
Q_DECLARE_METATYPE(SendFunction)

namespace {
// Report ids handed to h->initialize in init, together with the numbers 3 and 10.
std::vector<uint16_t> const AllReports{
    REP_SUPPORTED_REPORTS_IN,  REP_API_VERSION_IN,        REP_ABORT_REPORT_OUT,
    REP_HEARTBEAT_IN,          REP_VERSIONS_IN,           REP_DEVICE_DATA_READ_IN,
    REP_DEVICE_DATA_WRITE_OUT, REP_DEVICE_DATA_FIELDS_IN, REP_BULK_DATA_INOUT,
    REP_DEVICE_FILE_READ_IN,   REP_DEVICE_FILE_WRITE_OUT, REP_DEVICE_FILE_NAMES_IN,
    REP_RPC_ENDPOINTS_IN,      REP_RPC_EXECUTE_OUT,       REP_STATUS_IN,
    REP_ENVIRONMENT_IN,        REP_PROGRESS_IN,           REP_ESP_STATUS_IN};
} // namespace

// Qt calls this before every test function, so each test starts with its own engine and an empty
// sent list.
void TestHidReports::init()
{
    h = std::make_unique<EngineHarness>();
    // Handlers are registered before initialize runs, and tests look them up later by type through
    // report<T>().
    auto& registry = h->engine->requestHandler();
    registry.registerReport<request::Status>(*h->engine);
    registry.registerReport<request::Versions>(*h->engine);
    registry.registerReport<request::Environment>(*h->engine);
    registry.registerReport<request::Progress>(*h->engine);
    registry.registerReport<request::EspStatus>(*h->engine);
    registry.registerReport<request::Heartbeat>(*h->engine);
    registry.registerReport<request::Files>(*h->engine);
    registry.registerReport<request::SupportedRpcs>(*h->engine);
    // A nonzero return from initialize fails every test at setup.
    QCOMPARE(h->initialize(AllReports, 3, 10), 0);
    // Dropping startup traffic means checks like h->sent.front() or the ACK count in
    // bulkChunkOutOfOrderIsDropped see only what the test itself caused.
    h->sent.clear();
}

// Qt calls this after every test, and resetting the pointer destroys the engine so no pending
// request carries over.
void TestHidReports::cleanup()
{
    h.reset();
}

// Replies are only delivered after the ACK, in the given order, and each is stamped with the
// request word of the outgoing report so the engine can pair it with the pending request.
hid_report_t TestHidReports::exchange(std::vector<hid_report_t> const& replies)
{
    auto const out = h->pump();
    // With zero or several reports pending nothing is answered and a default report is returned,
    // so a test that expected a reply then sees no callback.
    if (out.size() != 1)
        return {};
    h->receive(ackFor(out[0]));
    for (hid_report_t reply : replies)
        h->receive(withWord(reply, requestInfoOf(out[0])));
    // The second pump lets the engine process the received ACK and replies, which is when
    // callbacks fire.
    h->pump();
    return out[0];
}

// Each row pairs a fixture name with a lambda that makes exactly one call on a report handler;
// requestBytes compares the first report that call emits.
void TestHidReports::requestBytes_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<SendFunction>("send");
    auto& r = QTest::newRow;
    r("status") << "status_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Status>().request();
    });
    r("versions") << "versions_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Versions>().request();
    });
    r("environment") << "environment_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Environment>().request();
    });
    r("progress") << "progress_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Progress>().request();
    });
    r("network module") << "esp_status_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::EspStatus>().request();
    });
    r("heartbeat off") << "heartbeat_off_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Heartbeat>().trigger(false);
    });
    // Asks the abort report to cancel the LUM trigger measurement report id.
    r("abort") << "abort_lum_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::AbortReport>().abort(REP_LUM_TRIGGER_MEASUREMENT_OUT);
    });
    r("data field list") << "data_fields_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::DataFields>().readDataFieldIds();
    });
    r("data field read") << "data_read_serial_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::DataFields>().readDataFieldValue(DD_SERIAL_NO);
    });
    // The written value is the string "REF-2" for the reference-number field.
    r("data field write") << "data_write_ref_request" << SendFunction([](ProtocolHandler& e) {
        DataField field;
        field.dataType = DataField::String;
        field.value = std::string("REF-2");
        e.requestHandler().report<request::DataFields>().writeDataField(DD_REF_NUMBER, field);
    });
    r("file list") << "file_names_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Files>().readFilenames();
    });
    r("file read") << "file_read_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Files>().readFile(0x1000);
    });
    // 120 bytes of 'w' with the flag set true; only the first outgoing report is compared, not the
    // bulk chunks that follow.
    r("file write") << "file_write_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::Files>().writeFile(0x1001, std::vector<unsigned char>(120, 'w'),
                                                              true);
    });
    r("procedure list") << "rpc_list_request" << SendFunction([](ProtocolHandler& e) {
        e.requestHandler().report<request::SupportedRpcs>().sendRead();
    });
}

void TestHidReports::requestBytes()
{
    QFETCH(QString, fixtureName);
    QFETCH(SendFunction, send);
    // A fresh engine, so the request is the first one stamped.
    h->engine->abortCommunication(false);
    // Pumping and clearing discards whatever abortCommunication sent, so out[0] is the request
    // produced by send.
    h->pump();
    h->sent.clear();
    send(*h->engine);
    auto const out = h->pump();
    QVERIFY(!out.empty());
    QCOMPARE(toBytes(out[0]), qel::fixtures::reportFixture(fixtureName));
}

// The error column is the last code the harness recorded and errorText its last text; the clean
// reply is expected to record 0 and an empty text.
void TestHidReports::statusReply_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("no error clears") << "status_reply" << 0 << "";
    QTest::newRow("reader error") << "status_reply_error" << device_error::VendorSpecific << "errorCode=0x1f";
}

void TestHidReports::statusReply()
{
    QFETCH(QString, fixtureName);
    QFETCH(int, error);
    QFETCH(QString, errorText);
    auto& status = h->engine->requestHandler().report<request::Status>();
    std::vector<unsigned> upTimes;
    // Records every up-time delivered, to prove the unsolicited repeat below is not delivered.
    status.addUpTimeReceivedCallback([&upTimes](unsigned t) { upTimes.push_back(t); });
    CallResult result;
    status.request(result.callback());
    exchange({fixture(fixtureName)});
    QCOMPARE(result.code, Report::Ok);
    auto const value = std::any_cast<request::Status::StatusResult>(result.value);
    // The expected up-time comes from decoding the same fixture directly, so the engine path and
    // the static decoder must agree.
    auto const expected = request::Status::decode(fixture(fixtureName));
    QCOMPARE(value.upTime, expected.upTime);
    QCOMPARE(h->errors.back(), error);
    QCOMPARE(QString::fromStdString(h->errorTexts.back()), errorText);
    // Field checks apply only to the clean fixture, whose up-time is 10000.
    if (error == 0) {
        QVERIFY(value.initialized);
        QCOMPARE(value.occupied, SLOT_STATUS_OCCUPIED);
        QCOMPARE(value.upTime, 10000u);
        QVERIFY(value.bootDone);
        QVERIFY(!value.measuring);
    }
    // A reply nobody asked for is dropped: it reaches no callback.
    h->receive(fixture(fixtureName));
    h->pump();
    // One entry means the callback fired for the answered request and not for the repeated reply.
    QCOMPARE(upTimes.size(), std::size_t(1));
}

// Four requests are made one after another, each with its own exchange, so each reply matches the
// request word of its own request.
void TestHidReports::informationReplies()
{
    auto& registry = h->engine->requestHandler();
    CallResult versions, environment, progress, esp;
    registry.report<request::Versions>().request(versions.callback());
    exchange({fixture("versions_reply")});
    auto const v = std::any_cast<request::Versions::VersionsResult>(versions.value);
    QCOMPARE(v.system, 3u);
    QCOMPARE(v.stm, 10203u);
    QCOMPARE(v.esp, 20304u);
    QCOMPARE(v.stmBoot, 7u);

    registry.report<request::Environment>().request(environment.callback());
    exchange({fixture("environment_reply")});
    auto const env = std::any_cast<request::Environment::EnvValues>(environment.value);
    // QCOMPARE on floats compares fuzzily, so decoded values close to -0.1 and 0.4 pass.
    QCOMPARE(env.temperature, -0.1f);
    QCOMPARE(env.humidity, 0.4f);
    QCOMPARE(env.accelerationZ, -16384);

    registry.report<request::Progress>().request(progress.callback());
    exchange({fixture("progress_reply")});
    auto const p = std::any_cast<request::Progress::ProgressResult>(progress.value);
    QCOMPARE(p.measurementTimeRemaining.count(), 1500);
    QCOMPARE(int(p.measurementProgressPercent), 42);

    registry.report<request::EspStatus>().request(esp.callback());
    exchange({fixture("esp_status_reply")});
    auto const e = std::any_cast<request::EspStatus::EspStatusResult>(esp.value);
    QCOMPARE(e.connectionState, ESP_CONNECTION_STATE_WIFI_CONNECTED);
    QVERIFY(e.isConnectedToCloud);
    QCOMPARE(e.wifiMode, FLAG_ESP_WIFI_PHY_MODE_HT20);
    QCOMPARE(int(e.wifiRssi), -60);
}

// The first page holds 29 ids, 0x0700 to 0x071C, and the second holds three words including a 0.
// Since 29 plus 3 would be 32, the expected 31 means one entry of the second page is not kept.
void TestHidReports::capabilityPagesAccumulate()
{
    std::vector<uint16_t> first(29), second{0x1000, 0, 0x1001};
    for (int i = 0; i < 29; ++i)
        first[i] = static_cast<uint16_t>(0x0700 + i);
    auto& reports = h->engine->requestHandler().report<request::SupportedReports>();
    // Clearing first keeps ids gathered during initialize out of the count.
    reports.clearState();
    CallResult result;
    reports.send(result.callback());
    exchange({capabilityPage(first, 0, 2), capabilityPage(second, 1, 2)});
    // One call shows the callback waits for the last page instead of answering per page.
    QCOMPARE(result.calls, 1);
    QCOMPARE(std::any_cast<std::vector<uint16_t>>(result.value).size(), std::size_t(31));
}

// Uses the harness's DataFields instance; a single entry reply is enough for enumerated() to
// report true.
void TestHidReports::dataFieldList()
{
    auto& fields = *h->dataFields;
    CallResult result;
    fields.readDataFieldIds(result.callback());
    hid_report_t const entry = fixture("data_field_entry_serial");
    exchange({entry});
    QCOMPARE(result.code, Report::Ok);
    QVERIFY(fields.enumerated());
    DataField const serial = fields.dataField(DD_SERIAL_NO);
    QCOMPARE(serial.name, std::string("Serial Number"));
    QCOMPARE(serial.dataType, DataField::String);
    QCOMPARE(int(serial.accessMode), int(DataField::Readable));
}

void TestHidReports::dataFieldValue()
{
    CallResult result;
    h->dataFields->readDataFieldValue(DD_SERIAL_NO, result.callback());
    exchange({fixture("data_value_serial")});
    QCOMPARE(result.code, Report::Ok);
    auto const field = std::any_cast<DataField>(result.value);
    QCOMPARE(std::get<std::string>(*field.value), std::string("SN123"));
}

// The head is built by hand: field 0x1001 at offset 2, the string type plus has-more flag at
// offset 4, and 52 bytes of 'a' from offset 5.
void TestHidReports::longDataFieldValue()
{
    hid_report_t head = makeReport(REP_DEVICE_DATA_READ_IN);
    writeU16(head, 2, 0x1001);
    head.bytes[4] = FLAG_DEVICE_DATA_FIELD_DATA_TYPE_STRING | FLAG_DEVICE_DATA_FIELD_HAS_MORE_DATA;
    std::memset(head.bytes + 5, 'a', 52);
    CallResult result;
    h->dataFields->readDataFieldValue(0x1001, result.callback());
    // The first chunk at offset 52 with total 120 fills bytes 52 to 103, so the value is still
    // short and no callback fires yet.
    exchange({head, bulk(52, 120, 'b', 0)});
    QCOMPARE(result.calls, 0);
    // The request word is taken from h->sent.front(), the read request sent since init cleared the
    // list.
    h->receive(withWord(bulk(104, 120, 'b', 0), requestInfoOf(h->sent.front())));
    h->pump();
    QCOMPARE(result.calls, 1);
    QCOMPARE(result.code, Report::Ok);
    std::string const value = std::get<std::string>(*std::any_cast<DataField>(result.value).value);
    // 52 'a' from the head, 52 'b' from the first chunk and 16 from the second make 120, which is
    // 68 'b'. The rest of the last chunk's payload past the total is not used.
    QCOMPARE(value, std::string(52, 'a') + std::string(68, 'b'));
}

void TestHidReports::bulkChunkOutOfOrderIsDropped()
{
    hid_report_t head = makeReport(REP_DEVICE_DATA_READ_IN);
    writeU16(head, 2, 0x1001);
    head.bytes[4] = FLAG_DEVICE_DATA_FIELD_DATA_TYPE_STRING | FLAG_DEVICE_DATA_FIELD_HAS_MORE_DATA;
    std::memset(head.bytes + 5, 'a', 52);
    CallResult result;
    h->dataFields->readDataFieldValue(0x1001, result.callback());
    // The chunk at offset 104 arrives while offset 52 is expected.
    hid_report_t const request = exchange({head, bulk(104, 200, 'c', 0)});
    QCOMPARE(result.calls, 0);
    // The chunk was claimed, not handed to the device log or NACKed.
    QCOMPARE(std::count_if(h->sent.begin(), h->sent.end(),
                           [](hid_report_t const& r) { return reportIdOf(r) == REP_ACK_INOUT; }),
             0L);
    // Resending 52, 104 and 156 in order gives 52+52+52+44 = 200 bytes, so the early 104 chunk was
    // not counted.
    h->receive(bulk(52, 200, 'b', requestInfoOf(request)));
    h->receive(bulk(104, 200, 'c', requestInfoOf(request)));
    h->receive(bulk(156, 200, 'd', requestInfoOf(request)));
    h->pump();
    QCOMPARE(result.code, Report::Ok);
    QCOMPARE(std::get<std::string>(*std::any_cast<DataField>(result.value).value).size(), std::size_t(200));
}

// The head announces a bytes value with more data, and the chunk claims a total of 0xFFFFFFF0. The
// read must then finish once with Failed instead of waiting for more.
void TestHidReports::oversizedDataFieldValueFails()
{
    hid_report_t head = makeReport(REP_DEVICE_DATA_READ_IN);
    writeU16(head, 2, 0x1001);
    head.bytes[4] = FLAG_DEVICE_DATA_FIELD_DATA_TYPE_BYTES | FLAG_DEVICE_DATA_FIELD_HAS_MORE_DATA;
    CallResult result;
    h->dataFields->readDataFieldValue(0x1001, result.callback());
    exchange({head, bulk(52, 0xFFFFFFF0u, 'x', 0)});
    QCOMPARE(result.calls, 1);
    QCOMPARE(result.code, Report::Failed);
}

// 100 bytes do not fit in one report: 52 go into the write itself (offsets 5 to 56) and the
// remaining 48 into one bulk chunk.
void TestHidReports::writeLongDataField()
{
    DataField field;
    field.dataType = DataField::Bytes;
    field.value = std::vector<unsigned char>(100, 0x42);
    CallResult result;
    h->dataFields->writeDataField(0x1004, field, result.callback());
    auto const out = h->pump();
    // The write, its one bulk chunk under the same send id, then the read-back.
    QCOMPARE(out.size(), std::size_t(3));
    QCOMPARE(reportIdOf(out[0]), uint16_t(REP_DEVICE_DATA_WRITE_OUT));
    QCOMPARE(int(out[0].bytes[4]), int(FLAG_DEVICE_DATA_FIELD_HAS_MORE_DATA));
    QCOMPARE(int(out[0].bytes[56]), 0x42);
    QCOMPARE(reportIdOf(out[1]), uint16_t(REP_BULK_DATA_INOUT));
    QCOMPARE(readU32(out[1], 2), 52u);
    QCOMPARE(readU32(out[1], 6), 100u);
    // The chunk payload starts at offset 10, so byte 57 is the 48th and last value byte and byte
    // 58 is padding.
    QCOMPARE(int(out[1].bytes[10 + 47]), 0x42);
    QCOMPARE(int(out[1].bytes[10 + 48]), 0);
    QCOMPARE(requestInfoOf(out[1]) & FLAG_REQUEST_REQUEST_ID_MASK,
             requestInfoOf(out[0]) & FLAG_REQUEST_REQUEST_ID_MASK);
    QCOMPARE(reportIdOf(out[2]), uint16_t(REP_DEVICE_DATA_READ_IN));
    // Only the write and its chunk are acknowledged; the read-back in out[2] is never answered,
    // yet the callback still completes.
    h->receive(ackFor(out[0]));
    h->receive(ackFor(out[1]));
    h->pump();
    QCOMPARE(result.calls, 1);
    QCOMPARE(result.code, Report::Ok);
}

// Field 0x1004 is write-only and must never be requested; the serial field is answered with
// ACK_CODE_NO_DATA and every other read with an integer value.
void TestHidReports::readAllValuesAnswersOnceWithTheFirstFailure()
{
    auto& fields = h->dataFields->dataFields();
    fields[DD_SERIAL_NO].accessMode = DataField::Readable;
    fields[DD_REF_NUMBER].accessMode = DataField::Readable;
    fields[0x1004].accessMode = DataField::Writeable;
    CallResult result;
    h->dataFields->readDataFieldValues(result.callback());
    int reads = 0;
    // Pumping up to ten rounds lets the engine issue reads one after another until the callback
    // fires.
    for (int i = 0; i < 10 && result.calls == 0; ++i) {
        auto const out = h->pump();
        for (hid_report_t const& request : out) {
            QVERIFY(readU16(request, 2) != 0x1004);
            ++reads;
            uint16_t const field = readU16(request, 2);
            if (field == DD_SERIAL_NO) {
                h->receive(ackFor(request, ACK_CODE_NO_DATA));
                continue;
            }
            h->receive(ackFor(request));
            h->receive(withWord(integerValue(field, 1), requestInfoOf(request)));
        }
    }
    QCOMPARE(reads, 3);
    QCOMPARE(result.calls, 1);
    // The NoData code is the one from the serial field's ACK, even though other reads succeed.
    QCOMPARE(result.code, Report::NoData);
}

// Both calls must be refused before anything is sent: a single read of a write-only field, and
// readDataFieldValues with an empty id list.
void TestHidReports::readOfWriteOnlyFieldIsRefused()
{
    h->dataFields->dataFields()[0x1004].accessMode = DataField::Writeable;
    CallResult one, several;
    h->dataFields->readDataFieldValue(0x1004, one.callback());
    h->dataFields->readDataFieldValues(std::vector<unsigned short>{}, several.callback());
    QVERIFY(h->pump().empty());
    QCOMPARE(one.code, Report::InvalidRequest);
    QCOMPARE(several.code, Report::InvalidRequest);
}

// The entry fixture describes file 0x1000 as a 100-byte, read-only file.
void TestHidReports::fileList()
{
    auto& files = h->engine->requestHandler().report<request::Files>();
    CallResult result;
    files.readFilenames(result.callback());
    exchange({fixture("file_name_entry")});
    QCOMPARE(result.code, Report::Ok);
    QVERIFY(files.enumerated());
    auto const info = files.fileInfo(0x1000);
    QCOMPARE(info.name, std::string("diagnostics.log"));
    QCOMPARE(info.size, 100u);
    QVERIFY(info.readable);
    QVERIFY(!info.writeable);
}

void TestHidReports::fileRead()
{
    auto& files = h->engine->requestHandler().report<request::Files>();
    CallResult result;
    files.readFile(0x1000, result.callback());
    // The reply is followed by chunks at 0 and 52; with a total of 100, bytes 0 to 51 are 'x' and
    // 52 to 99 are 'y'.
    exchange({fixture("file_read_reply"), bulk(0, 100, 'x', 0), bulk(52, 100, 'y', 0)});
    QCOMPARE(result.code, Report::Ok);
    auto const contents = std::any_cast<std::vector<unsigned char>>(result.value);
    QCOMPARE(contents.size(), std::size_t(100));
    QCOMPARE(int(contents[51]), int('x'));
    QCOMPARE(int(contents[52]), int('y'));
}

// A code of -1 marks rows where no callback may fire at all.
void TestHidReports::fileReadGuards_data()
{
    QTest::addColumn<uint32_t>("announced");
    QTest::addColumn<uint32_t>("chunkTotal");
    QTest::addColumn<int>("code");
    QTest::newRow("size zero") << 0u << 0u << int(Report::InvalidRequest);
    QTest::newRow("size beyond the cap") << 0x40000000u << 0x40000000u << int(Report::Failed);
    // The chunks claim a total of 60 while the reply announced 100, so the read neither completes
    // nor fails.
    QTest::newRow("chunk total differs from the size") << 100u << 60u << -1;
}

void TestHidReports::fileReadGuards()
{
    QFETCH(uint32_t, announced);
    QFETCH(uint32_t, chunkTotal);
    QFETCH(int, code);
    auto& files = h->engine->requestHandler().report<request::Files>();
    CallResult result;
    files.readFile(0x1000, result.callback());
    hid_report_t reply = fixture("file_read_reply");
    // Offset 5 of the reply holds the announced file size, overwritten for each row.
    writeU32(reply, 5, announced);
    exchange({reply, bulk(0, chunkTotal, 'x', 0), bulk(52, chunkTotal, 'x', 0)});
    if (code < 0) {
        QCOMPARE(result.calls, 0);
        return;
    }
    QCOMPARE(result.calls, 1);
    QCOMPARE(int(result.code), code);
}

// The write request is acknowledged first; then each chunk is acknowledged as it appears, for up
// to five pump rounds.
void TestHidReports::fileWrite()
{
    auto& files = h->engine->requestHandler().report<request::Files>();
    CallResult result;
    files.writeFile(0x1001, std::vector<unsigned char>(120, 'w'), true, result.callback());
    auto out = h->pump();
    h->receive(ackFor(out[0]));
    std::vector<uint32_t> offsets;
    for (int i = 0; i < 5 && result.calls == 0; ++i) {
        out = h->pump();
        for (hid_report_t const& chunk : out) {
            QCOMPARE(reportIdOf(chunk), uint16_t(REP_BULK_DATA_INOUT));
            QCOMPARE(readU32(chunk, 6), 120u);
            offsets.push_back(readU32(chunk, 2));
            h->receive(ackFor(chunk));
        }
    }
    // 120 bytes split into chunks of at most 52 give offsets 0, 52 and 104, the last carrying 16
    // bytes.
    QCOMPARE(offsets, (std::vector<uint32_t>{0, 52, 104}));
    QCOMPARE(result.code, Report::Ok);
}

// An empty file with the flag false is still answered once with Ok, after exchange acknowledges
// the single outgoing report.
void TestHidReports::emptyFileWriteAnswers()
{
    auto& files = h->engine->requestHandler().report<request::Files>();
    CallResult result;
    files.writeFile(0x1001, {}, false, result.callback());
    exchange({});
    QCOMPARE(result.calls, 1);
    QCOMPARE(result.code, Report::Ok);
}

void TestHidReports::rpcListAndExecute()
{
    auto& rpcs = h->engine->requestHandler().report<request::SupportedRpcs>();
    CallResult list, unknown, known;
    rpcs.sendRead(list.callback());
    // The entry fixture supplies RPC 2, named "Reset counters".
    exchange({fixture("rpc_entry")});
    QCOMPARE(list.code, Report::Ok);
    QCOMPARE(rpcs.supportedRpcs().at(2), std::string("Reset counters"));
    // An id missing from the list is refused locally with InvalidRequest and nothing sent.
    rpcs.sendExecute(9, unknown.callback());
    QVERIFY(h->pump().empty());
    QCOMPARE(unknown.code, Report::InvalidRequest);
    rpcs.sendExecute(2, known.callback());
    // A known id is sent, and the ACK alone completes it with Ok.
    hid_report_t const request = exchange({});
    QCOMPARE(toBytes(request), qel::fixtures::reportFixture("rpc_execute_request"));
    QCOMPARE(known.code, Report::Ok);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestHidReports)
