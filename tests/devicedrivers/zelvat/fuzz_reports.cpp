// libFuzzer target: the report decoders and the protocol engine's receive path.
// An input is a series of records, one control byte and one 64-byte report each.
// The control byte may first send one of the host's requests (so that replies
// find a waiting exchange), ACK the newest request on the wire and stamp the
// report with that request's word; then the engine receives the report and runs
// a processing round. Any crash, sanitizer report or hang is a fault.

#include "engineharness.h"
#include "fuzzsupport.h"

#include "hid/report/request/abortreport.h"
#include "hid/report/request/bulkdatalog.h"
#include "hid/report/request/environment.h"
#include "hid/report/request/espstatus.h"
#include "hid/report/request/files.h"
#include "hid/report/request/heartbeat.h"
#include "hid/report/request/kelv96triggermeasurement.h"
#include "hid/report/request/progress.h"
#include "hid/report/request/status.h"
#include "hid/report/request/supportedrpcs.h"
#include "hid/report/request/versions.h"

#include <QDir>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

using namespace qel::test;
using DataField = request::DataFields::Field;

namespace {

// One record is a control byte followed by a 64-byte report; a trailing part shorter than 65 bytes
// is ignored, so a 140-byte input gives two records and 10 unused bytes.
constexpr std::size_t RecordBytes = 65;
// Control byte bits: StampWord copies the newest request's word into the report and SendAck ACKs
// that request first; the low four bits pick a request.
constexpr std::uint8_t StampWord = 0x10;
constexpr std::uint8_t SendAck = 0x20;

// Reports announced to the engine during the harness's scripted start-up.
std::vector<uint16_t> const AllReports{REP_SUPPORTED_REPORTS_IN,
                                       REP_API_VERSION_IN,
                                       REP_ABORT_REPORT_OUT,
                                       REP_HEARTBEAT_IN,
                                       REP_VERSIONS_IN,
                                       REP_DEVICE_DATA_READ_IN,
                                       REP_DEVICE_DATA_WRITE_OUT,
                                       REP_DEVICE_DATA_FIELDS_IN,
                                       REP_BULK_DATA_INOUT,
                                       REP_DEVICE_FILE_READ_IN,
                                       REP_DEVICE_FILE_WRITE_OUT,
                                       REP_DEVICE_FILE_NAMES_IN,
                                       REP_RPC_ENDPOINTS_IN,
                                       REP_RPC_EXECUTE_OUT,
                                       REP_STATUS_IN,
                                       REP_ENVIRONMENT_IN,
                                       REP_PROGRESS_IN,
                                       REP_ESP_STATUS_IN,
                                       REP_LUM_TRIGGER_MEASUREMENT_OUT,
                                       REP_KELV96_MEASUREMENT_IN};

using Request = std::function<void(ProtocolHandler&)>;

// The host's requests, by the low four bits of the control byte.
std::vector<Request> const& requests()
{
    // Built once per process. The fourteen entries take indexes 0 to 13, so control values 14 and
    // 15 in the low four bits send no request.
    static std::vector<Request> const list{
        [](ProtocolHandler& e) { e.requestHandler().report<request::Status>().request(); },
        [](ProtocolHandler& e) { e.requestHandler().report<request::Versions>().request(); },
        [](ProtocolHandler& e) { e.requestHandler().report<request::Environment>().request(); },
        [](ProtocolHandler& e) { e.requestHandler().report<request::Progress>().request(); },
        [](ProtocolHandler& e) { e.requestHandler().report<request::EspStatus>().request(); },
        [](ProtocolHandler& e) { e.requestHandler().report<request::Heartbeat>().trigger(false); },
        [](ProtocolHandler& e) { e.requestHandler().report<request::DataFields>().readDataFieldIds(); },
        [](ProtocolHandler& e) {
            e.requestHandler().report<request::DataFields>().readDataFieldValue(DD_SERIAL_NO);
        },
        [](ProtocolHandler& e) {
            DataField field;
            field.dataType = DataField::String;
            field.value = std::string("REF-2");
            e.requestHandler().report<request::DataFields>().writeDataField(DD_REF_NUMBER, field);
        },
        [](ProtocolHandler& e) { e.requestHandler().report<request::Files>().readFilenames(); },
        [](ProtocolHandler& e) { e.requestHandler().report<request::Files>().readFile(0x1000); },
        [](ProtocolHandler& e) {
            e.requestHandler().report<request::Files>().writeFile(0x1001,
                                                                  std::vector<unsigned char>(120, 'w'), true);
        },
        [](ProtocolHandler& e) { e.requestHandler().report<request::SupportedRpcs>().sendRead(); },
        [](ProtocolHandler& e) {
            std::array<bool, request::Kelv96TriggerMeasurement::Wells> wells{};
            wells.fill(true);
            e.requestHandler().report<request::Kelv96TriggerMeasurement>().measure(
                std::chrono::milliseconds(20), 0, wells);
        },
    };
    return list;
}

// Seeds: every reply fixture of the tests after every request, stamped and ACKed.
void writeSeeds()
{
    QDir const fixtures(qel::fixtures::reportFixtureDir());
    auto const names = fixtures.entryList({QStringLiteral("*.hex")}, QDir::Files, QDir::Name);
    for (QString name : names) {
        name.chop(4);
        if (name.endsWith(QStringLiteral("_request")))
            continue;
        QByteArray const report = qel::fixtures::reportFixture(name);
        // The bound includes requests().size(), so each fixture also gets a seed whose first
        // record sends nothing; int() keeps the comparison between signed values.
        for (int request = 0; request <= int(requests().size()); ++request) {
            QByteArray seed;
            seed.append(char(request | StampWord | SendAck));
            seed.append(report);
            // The same report again, as a reader that repeats itself.
            seed.append(char(0x0F | StampWord));
            seed.append(report);
            qel::fuzz::writeSeed(seed);
        }
    }
}

} // namespace

// Runs once before fuzzing starts: quiets logging and writes the seed corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qel::fuzz::quietLogging();
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // A fresh harness for every input, so no engine state carries over from one input to the next.
    EngineHarness h;
    auto& registry = h.engine->requestHandler();
    registry.registerReport<request::Status>(*h.engine);
    registry.registerReport<request::Versions>(*h.engine);
    registry.registerReport<request::Environment>(*h.engine);
    registry.registerReport<request::Progress>(*h.engine);
    registry.registerReport<request::EspStatus>(*h.engine);
    registry.registerReport<request::Heartbeat>(*h.engine);
    registry.registerReport<request::Files>(*h.engine);
    registry.registerReport<request::SupportedRpcs>(*h.engine);
    registry.registerReport<request::Kelv96TriggerMeasurement>(*h.engine);
    if (h.initialize(AllReports, 3, 10) != 0)
        __builtin_trap(); // the scripted start-up itself must work

    // newest is the last report the engine put on the wire; while sent is false, no ACK or stamp
    // is derived from the value-initialised report.
    hid_report_t newest{};
    bool sent = false;
    for (std::size_t offset = 0; offset + RecordBytes <= size; offset += RecordBytes) {
        std::uint8_t const control = data[offset];
        std::size_t const request = control & 0x0F;
        if (request < requests().size())
            requests()[request](*h.engine);
        // Takes the reports the engine sent after the chosen request; the last one becomes newest.
        for (auto const& report : h.pump()) {
            newest = report;
            sent = true;
        }
        // The ACK goes in before the fuzzed report, so the report meets an exchange that has
        // already been acknowledged.
        if ((control & SendAck) && sent)
            h.receive(ackFor(newest));
        hid_report_t report{};
        std::memcpy(report.bytes, data + offset + 1, 64);
        // Stamping gives the fuzzed report the word of the waiting request, so it is taken as that
        // request's reply rather than as unsolicited traffic.
        if ((control & StampWord) && sent)
            setRequestInfo(report, requestInfoOf(newest));
        h.receive(report);
        // Reports the engine sends while handling the received ones become newest, so the next
        // record can ACK or answer them.
        for (auto const& out : h.pump()) {
            newest = out;
            sent = true;
        }
    }
    return 0;
}
