#pragma once

#include "engineharness.h"

#include <QObject>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace qel {
namespace test {

// One chunk of a bulk transfer (offset, total length, request word), its payload filled with one byte.
inline hid_report_t bulk(uint32_t offset, uint32_t total, char fill, uint16_t word)
{
    hid_report_t r = makeReport(REP_BULK_DATA_INOUT);
    writeU32(r, 2, offset);
    writeU32(r, 6, total);
    std::memset(r.bytes + 10, fill, 52);
    setRequestInfo(r, word);
    return r;
}

} // namespace test
} // namespace qel

// The device reports against the shared byte fixtures: what each request puts
// on the wire and what each reply decodes to, plus the guards against
// malformed answers of the reader.
// The device log is checked in tst_hidreports_devicelog.cpp, the rest in tst_hidreports.cpp.
class TestHidReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestBytes_data();
    void requestBytes();
    void statusReply_data();
    void statusReply();
    void informationReplies();
    void capabilityPagesAccumulate();

    void dataFieldList();
    void dataFieldValue();
    void longDataFieldValue();
    void bulkChunkOutOfOrderIsDropped();
    void oversizedDataFieldValueFails();
    void writeLongDataField();
    void readAllValuesAnswersOnceWithTheFirstFailure();
    void readOfWriteOnlyFieldIsRefused();

    void fileList();
    void fileRead();
    void fileReadGuards_data();
    void fileReadGuards();
    void fileWrite();
    void emptyFileWriteAnswers();
    void rpcListAndExecute();

    void deviceLogMessage();
    void deviceLogGuards();
    void deviceLogKeepsDistinctMessages();
    void deviceLogThrottle_data();
    void deviceLogThrottle();
    void deviceLogCountsAtTheEndOfTheirWindow();
    void deviceLogWindowBeginsAfterItsSummaries();

private:
    // Sends through the report, answers with the ACK and the replies (each
    // given the request's word) and returns the request as it left.
    qel::test::hid_report_t exchange(std::vector<qel::test::hid_report_t> const& replies);

    std::unique_ptr<qel::test::EngineHarness> h;
};
