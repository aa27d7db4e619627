/*
 * Lists, reads and writes the reader's files, keeping what listing replies announce in
 * m_fileInfos, keyed by file id. A read reply announces the size and opens an entry in
 * m_pendingFileReads, keyed by request id. The bulk chunks that follow are appended there in order
 * until the whole file becomes the request's value. A write sends a header first and the contents
 * as bulk data only after its ACK. clearState empties all of this, so replies still in flight
 * afterwards find nothing to continue.
 */
#include "hid/report/request/files.h"

#include "hid/hidstrings.h"
#include "hid/report/protocolhandler.h"
#include "logcategories.h"

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {

std::string fileName(uint16_t id)
{
    return enumToString(static_cast<device_file_name_id>(id));
}
} // namespace

void Files::readFilenames(OptionalCallback callback)
{
    sendListingRequest(REP_DEVICE_FILE_NAMES_IN, m_enumerated, std::move(callback));
}

void Files::readFile(uint16_t id, OptionalCallback callback)
{
    // This check runs before any placeholder is added, because a default FileInfo is not readable
    // and an unknown id must not be judged by it. A known write-only file is refused with
    // InvalidRequest and nothing is sent.
    auto found = m_fileInfos.find(id);
    if (found != m_fileInfos.end() && !found->second.readable) {
        qCDebug(LogCHidDevice).noquote()
            << QString::fromStdString(fmt::format("Skipping read of write-only file {}", fileName(id)));
        callIfValid(callback, InvalidRequest, {}, 0);
        return;
    }
    if (found == m_fileInfos.end()) {
        qCWarning(LogCHidDevice) << "Read request for an unknown file.";
        // An unknown id is still read; its placeholder has an empty name until a reply marks it
        // readable.
        found = m_fileInfos.emplace(id, FileInfo()).first;
    }
    qCDebug(LogCHidDevice).noquote() << QString::fromStdString(
        fmt::format("Reading data file {}", escapeControlCharacters(found->second.name)));
    hid_report_t report = makeReport(REP_DEVICE_FILE_READ_IN);
    writeU16(report, 2, id);
    protocolHandler().sendReport(report, {REP_DEVICE_FILE_READ_IN}, std::move(callback));
}

void Files::writeFile(uint16_t id, std::vector<unsigned char>&& contents, bool override,
                      OptionalCallback callback)
{
    hid_report_t report = makeReport(REP_DEVICE_FILE_WRITE_OUT);
    writeU16(report, 2, id);
    // Header layout: id at offset 2, write mode at 4, content size as 32 bits at 5.
    report.bytes[4] = override ? FLAG_DEVICE_FILE_WRITE_OVERRIDE : FLAG_DEVICE_FILE_WRITE_APPEND;
    writeU32(report, 5, static_cast<uint32_t>(contents.size()));
    // Held by shared_ptr so the copyable callback captures the bytes without copying them, and
    // they stay alive until the ACK. The lambda also captures this, so the Files object must
    // outlive the send.
    auto data = std::make_shared<std::vector<unsigned char>>(std::move(contents));
    protocolHandler().sendReport(report, {},
                                 [this, data, callback](ReturnCode code, std::any const&, unsigned sendId) {
                                     // Empty contents have no bulk part; the ACK alone answers the caller.
                                     if (code != Ok || data->empty()) {
                                         callIfValid(callback, code, {}, sendId);
                                         return;
                                     }
                                     writeBulkData(sendId, *data, callback);
                                 });
}

void Files::writeBulkData(uint32_t sendId, std::vector<unsigned char> const& contents,
                          OptionalCallback callback)
{
    sendBulkData(sendId, contents.data(), contents.size(), 0, static_cast<uint32_t>(contents.size()),
                 callback);
}

Files::FileInfo Files::fileInfo(uint16_t id) const
{
    auto const found = m_fileInfos.find(id);
    return found == m_fileInfos.end() ? FileInfo() : found->second;
}

std::vector<unsigned short> Files::ids() const
{
    std::vector<unsigned short> result;
    for (auto const& entry : m_fileInfos)
        result.push_back(entry.first);
    return result;
}

void Files::clearState()
{
    m_enumerated = false;
    m_fileInfos.clear();
    m_pendingFileReads.clear();
}

RequestReport::ProcessingResult Files::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    uint16_t const id = reportIdOf(report);
    if (id != REP_DEVICE_FILE_NAMES_IN && id != REP_DEVICE_FILE_READ_IN && id != REP_BULK_DATA_INOUT)
        return result;
    // Empty when the report answers no request of ours that has had its ACK.
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    if (id == REP_DEVICE_FILE_NAMES_IN) {
        // Listing reply layout: file id at 2, entry count at 4, a 51-byte name at 6, size at 57,
        // flag byte at 61. operator[] creates the entry or overwrites one for the same id.
        FileInfo& info = m_fileInfos[readU16(report, 2)];
        info.name = textAt(report, 6, 51);
        info.size = readU32(report, 57);
        info.readable = (report.bytes[61] & FLAG_DEVICE_FILE_READABLE) != 0;
        info.writeable = (report.bytes[61] & FLAG_DEVICE_FILE_WRITEABLE) != 0;
        // Finished once as many replies arrived as the count at offset 4 announces; until then
        // each is only acknowledged.
        result.state = incReceivedMessagesAndCheckExpectation(result.replyId, readU16(report, 4))
                           ? Finished
                           : Acknowledged;
        return result;
    }
    if (id == REP_DEVICE_FILE_READ_IN) {
        uint16_t const fileId = readU16(report, 2);
        uint32_t const size = readU32(report, 5);
        // A read reply proves the file readable, even for an id no listing named.
        m_fileInfos[fileId].readable = true;
        if (size == 0) {
            result.state = Finished;
            result.returnCode = InvalidRequest;
            return result;
        }
        if (size > MaximumFileSize) {
            qCWarning(LogCHidDevice).noquote() << QString::fromStdString(
                fmt::format("File {} announced with {} bytes, more than the {} accepted; the read fails.",
                            fileName(fileId), size, MaximumFileSize));
            result.state = Finished;
            result.returnCode = Failed;
            return result;
        }
        PendingRead pending;
        pending.fileId = fileId;
        pending.size = size;
        pending.contents.reserve(size);
        // Keyed by the request id bits, so bulk chunks answering this request find it; a later
        // read with the same request id replaces it.
        m_pendingFileReads[requestInfoOf(report) & FLAG_REQUEST_REQUEST_ID_MASK] = std::move(pending);
        result.furtherExpectedReplyIds = std::vector<uint16_t>{REP_BULK_DATA_INOUT};
        result.state = Acknowledged;
        return result;
    }
    return processBulk(report, result);
}

RequestReport::ProcessingResult Files::processBulk(hid_report_t const& report, ProcessingResult result)
{
    auto const pendingIt = m_pendingFileReads.find(requestInfoOf(report) & FLAG_REQUEST_REQUEST_ID_MASK);
    // Without an awaited reply or a pending read, the chunk is not claimed.
    if (!result.replyId || pendingIt == m_pendingFileReads.end())
        return ProcessingResult();
    PendingRead& pending = pendingIt->second;
    uint32_t const offset = readU32(report, 2);
    uint32_t const total = readU32(report, 6);
    // Each chunk must continue where the contents end. For a 100-byte file, the first chunk must
    // say offset 0 and total 100, and one at offset 100 or beyond is refused. The dropped result
    // carries no reply id.
    if (total != pending.size || offset != pending.contents.size() || offset >= total) {
        // Out of order or inconsistent with the announced size: dropped; the read
        // then times out and is retried from the start.
        qCWarning(LogCHidDevice).noquote() << QString::fromStdString(fmt::format(
            "Dropping a bulk chunk of file {} that does not continue at {} of {}: {}",
            fileName(pending.fileId), pending.contents.size(), pending.size, reportToString(report)));
        ProcessingResult dropped;
        dropped.state = Acknowledged;
        return dropped;
    }
    // Only the bytes still missing are copied from offset 10, so padding after the file's end is
    // not appended.
    uint32_t const chunk = std::min<uint32_t>(total - offset, ChunkBytes);
    pending.contents.insert(pending.contents.end(), report.bytes + 10, report.bytes + 10 + chunk);
    if (offset + chunk < total) {
        result.state = Acknowledged;
        return result;
    }
    result.state = Finished;
    // The pending entry is removed afterwards, so a late duplicate chunk finds nothing.
    result.value = std::move(pending.contents);
    m_pendingFileReads.erase(pendingIt);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
