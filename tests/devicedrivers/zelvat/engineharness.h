/*
 * Drives a ProtocolHandler step by step, with the test acting as both transport and reader, and
 * builds the 64-byte reports both sides exchange. EngineHarness owns the engine, registers
 * DataFields on its request handler and records every error callback. receive queues an incoming
 * report; pump runs one processing round and moves the send queue into its return value and into
 * `sent`. initialize plays the whole handshake: an ack and capability page, then the API version
 * if it is listed, then a queue-depth answer if the engine asks for one. Each answer copies the
 * request info of the engine's request so that it matches that request.
 */
#pragma once

// Drives a ProtocolHandler by hand: the test plays the transport and the reader.

#include "../../fixtures/reports/reportfixture.h"

#include "hid/report/protocolhandler.h"
#include "hid/report/request/datafields.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qel {
namespace test {

using namespace qel::devices::zelvat::hid;
using namespace qel::devices::zelvat::hid::report;

inline hid_report_t toReport(QByteArray const& bytes)
{
    // Value-initialised, so a short input leaves the remaining bytes zero; at most 64 bytes are
    // copied, and longer input is cut off.
    hid_report_t r{};
    std::memcpy(r.bytes, bytes.constData(), std::min<int>(bytes.size(), 64));
    return r;
}

inline QByteArray toBytes(hid_report_t const& r)
{
    // Always 64 bytes, whatever the report type.
    return QByteArray(reinterpret_cast<char const*>(r.bytes), 64);
}

inline hid_report_t fixture(QString const& name)
{
    return toReport(fixtures::reportFixture(name));
}

inline hid_report_t withWord(hid_report_t r, uint16_t word)
{
    setRequestInfo(r, word);
    return r;
}

inline hid_report_t ackFor(hid_report_t const& request, uint16_t code = 0)
{
    hid_report_t ack = makeReport(REP_ACK_INOUT);
    // The ack names the acknowledged report's id at offset 2 and the return code at offset 4, and
    // it carries the same request info.
    writeU16(ack, 2, reportIdOf(request));
    writeU16(ack, 4, code);
    setRequestInfo(ack, requestInfoOf(request));
    return ack;
}

inline hid_report_t capabilityPage(std::vector<uint16_t> const& ids, int page = 0, int pages = 1)
{
    hid_report_t r = makeReport(REP_SUPPORTED_REPORTS_IN);
    r.bytes[2] = static_cast<unsigned char>(page);
    r.bytes[3] = static_cast<unsigned char>(pages);
    // Ids are written as words from offset 4; only the first 29 fit, with the last at offsets
    // 60–61, and any further ids are dropped silently.
    for (std::size_t i = 0; i < ids.size() && i < 29; ++i)
        writeU16(r, 4 + 2 * static_cast<int>(i), ids[i]);
    return r;
}

inline hid_report_t integerValue(uint16_t field, uint32_t value)
{
    hid_report_t r = makeReport(REP_DEVICE_DATA_READ_IN);
    writeU16(r, 2, field);
    r.bytes[4] = FLAG_DEVICE_DATA_FIELD_DATA_TYPE_INTEGER;
    writeU32(r, 5, value);
    return r;
}

struct CallResult
{
    int calls = 0;
    Report::ReturnCode code = Report::Ok;
    std::any value;
    unsigned sendId = 0;

    Report::Callback callback()
    {
        // Captures this, so the CallResult must outlive every call the engine makes through the
        // callback.
        return [this](Report::ReturnCode c, std::any const& v, unsigned id) {
            ++calls;
            code = c;
            value = v;
            sendId = id;
        };
    }
};

class EngineHarness
{
public:
    explicit EngineHarness(bool allowUninitialized = false, unsigned supportedApiVersion = 1)
        : engine(std::make_unique<ProtocolHandler>(
              std::make_unique<ReportHandler<request::RequestReport>>(),
              std::make_unique<ReportHandler<response::ResponseReport>>(), FLAG_REQUEST_DEVICE_PC,
              supportedApiVersion, allowUninitialized))
    {
        dataFields = engine->requestHandler().registerReport<request::DataFields>(*engine);
        engine->registerErrorCallback([this](int code, std::string const& text) {
            errors.push_back(code);
            errorTexts.push_back(text);
        });
    }

    // One processing round, then everything the engine put on the wire.
    std::vector<hid_report_t> pump()
    {
        engine->processReports();
        std::vector<hid_report_t> out;
        while (!engine->sendQueueEmpty())
            out.push_back(engine->takeFromSendQueue());
        sent.insert(sent.end(), out.begin(), out.end());
        return out;
    }

    void receive(hid_report_t const& report) { engine->addToRecieveQueue(report); }

    // Runs the initialisation against a reader with these reports and version;
    // a listed 0x200 gets the queue-depth answer `depthAnswer`.
    int initialize(std::vector<uint16_t> const& reports, unsigned apiVersion, uint32_t depthAnswer = 0)
    {
        // Stays -1 if the engine never reports completion within these rounds.
        int result = -1;
        engine->initialize([&result](int code) { result = code; });
        auto out = pump();
        // -2: the engine did not open with exactly one request.
        if (out.size() != 1)
            return -2;
        receive(ackFor(out[0]));
        hid_report_t page = capabilityPage(reports);
        setRequestInfo(page, requestInfoOf(out[0]));
        receive(page);
        out = pump();
        if (std::find(reports.begin(), reports.end(), REP_API_VERSION_IN) != reports.end()) {
            // -3: the reader listed the version report, but the engine's next request was not for
            // it.
            if (out.empty() || reportIdOf(out[0]) != REP_API_VERSION_IN)
                return -3;
            receive(ackFor(out[0]));
            hid_report_t version = makeReport(REP_API_VERSION_IN);
            writeU32(version, 2, apiVersion);
            setRequestInfo(version, requestInfoOf(out[0]));
            receive(version);
            out = pump();
        }
        // Answered only when the engine's first pending request is a data read; otherwise the
        // handshake ends here and `result` is returned as it stands.
        if (!out.empty() && reportIdOf(out[0]) == REP_DEVICE_DATA_READ_IN) {
            receive(ackFor(out[0]));
            hid_report_t depth = integerValue(DD_QUEUE_DEPTH, depthAnswer);
            setRequestInfo(depth, requestInfoOf(out[0]));
            receive(depth);
            pump();
        }
        return result;
    }

    std::unique_ptr<ProtocolHandler> engine;
    std::shared_ptr<request::DataFields> dataFields;
    std::vector<hid_report_t> sent;
    std::vector<int> errors;
    std::vector<std::string> errorTexts;
};

} // namespace test
} // namespace qel
