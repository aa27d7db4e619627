/*
 * Keeps a cache of the reader's typed data fields, keyed by field id, and fills it from three
 * kinds of replies: field-list entries, single value reads, and bulk continuations of values
 * longer than one report. Requests go out through the protocol handler. Replies come back through
 * processIncomingReply, which dispatches by report id, updates m_fields and then tells the change
 * listeners with a snapshot of the field. A long read is tracked in m_pendingBulkReads under its
 * request id, from the first value reply until the last bulk chunk. Writes encode the value by the
 * field's data type, send whatever does not fit the first report as bulk data, and then read the
 * field back.
 */
#include "hid/report/request/datafields.h"

#include "hid/hidstrings.h"
#include "hid/report/protocolhandler.h"
#include "logcategories.h"
#include "logthrottle.h"

#include <algorithm>
#include <memory>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
QString q(std::string const& text)
{
    return QString::fromStdString(text);
}

std::string fieldName(uint16_t id)
{
    return enumToString(static_cast<device_data_field_id>(id));
}

// Codes 0 to 4 line up with the DataType numbers, so 3 becomes Bool; any code from 5 up is treated
// as String.
DataFields::Field::DataType dataTypeOf(uint8_t wireType)
{
    return wireType < 5 ? static_cast<DataFields::Field::DataType>(wireType) : DataFields::Field::String;
}
} // namespace

// clearState runs here so a new object already holds the queue-depth entry; the cleared listeners
// list is still empty at that point.
DataFields::DataFields(ProtocolHandler& handler)
    : RequestReport(handler, {REP_DEVICE_DATA_FIELDS_IN, REP_DEVICE_DATA_READ_IN})
    , m_valueThrottle(LogCHidDevice(), std::chrono::seconds(1))
{
    clearState();
}

void DataFields::clearState()
{
    m_enumerated = false;
    m_fields.clear();
    m_pendingBulkReads.clear();
    // Cleared listeners run after the maps are emptied but before the queue-depth entry is put
    // back, so during the call the cache is empty.
    m_clearedCallbacks.callAll();
    // The queue-depth field is seeded as a readable integer with no name or value. It is therefore
    // read by readDataFieldValues even before the reader lists its fields.
    Field queueDepth;
    queueDepth.dataType = Field::Integer;
    queueDepth.wireType = FLAG_DEVICE_DATA_FIELD_DATA_TYPE_INTEGER;
    queueDepth.accessMode = Field::Readable;
    m_fields.emplace(DD_QUEUE_DEPTH, queueDepth);
}

void DataFields::readDataFieldIds(OptionalCallback callback)
{
    sendListingRequest(REP_DEVICE_DATA_FIELDS_IN, m_enumerated, std::move(callback));
}

// An id missing from the cache counts as readable, so reads of fields not yet listed are still
// sent; only a known field without the Readable bit is refused.
bool DataFields::readable(uint16_t id) const
{
    auto const found = m_fields.find(id);
    return found == m_fields.end() || (found->second.accessMode & Field::Readable) != 0;
}

void DataFields::readDataFieldValue(uint16_t id, OptionalCallback callback)
{
    auto const found = m_fields.find(id);
    // A known write-only field is answered at once with InvalidRequest, an empty value and send id
    // 0, and no report goes out.
    if (found != m_fields.end() && !(found->second.accessMode & Field::Readable)) {
        qCDebug(LogCHidDevice).noquote()
            << q(fmt::format("Skipping read of write-only field {}", fieldName(id)));
        callIfValid(callback, InvalidRequest, {}, 0);
        return;
    }
    // An unknown id is only warned about. The read is still sent, and its reply creates the cache
    // entry.
    if (found == m_fields.end())
        qCWarning(LogCHidDevice) << "Read request for an unknown data field.";
    qCDebug(LogCHidDevice).noquote() << q(fmt::format("Reading data field {}", fieldName(id)));
    hid_report_t report = makeReport(REP_DEVICE_DATA_READ_IN);
    // The field id sits in the two bytes at offset 2; the reply is expected under the read report
    // id.
    writeU16(report, 2, id);
    protocolHandler().sendReport(report, {REP_DEVICE_DATA_READ_IN}, std::move(callback));
}

void DataFields::readDataFieldValues(OptionalCallback callback)
{
    // Only cached fields with the Readable bit are gathered, and the reads go out in the unordered
    // map's iteration order.
    std::vector<uint16_t> ids;
    for (auto const& entry : m_fields) {
        if (entry.second.accessMode & Field::Readable)
            ids.push_back(entry.first);
    }
    readSeveral(ids, std::move(callback));
}

void DataFields::readDataFieldValues(std::vector<unsigned short> const& ids, OptionalCallback callback)
{
    // Unlike the overload without ids, ids not in the cache are kept, because readable() lets
    // unknown ids through. Known write-only ids are dropped with a debug line; if every id is
    // dropped the batch answers InvalidRequest.
    std::vector<uint16_t> wanted;
    for (unsigned short const id : ids) {
        if (readable(id))
            wanted.push_back(id);
        else
            qCDebug(LogCHidDevice).noquote()
                << q(fmt::format("Skipping read of write-only field {}", fieldName(id)));
    }
    readSeveral(wanted, std::move(callback));
}

void DataFields::readSeveral(std::vector<uint16_t> const& ids, OptionalCallback callback)
{
    // An empty batch answers InvalidRequest at once instead of waiting for reads that will never
    // come.
    if (ids.empty()) {
        callIfValid(callback, InvalidRequest, {}, 0);
        return;
    }
    // One answer for the whole batch, after the last read has finished.
    struct Batch
    {
        std::size_t remaining = 0;
        std::optional<ReturnCode> firstFailure;
        std::any lastValue;
        unsigned lastSendId = 0;
        OptionalCallback callback;
    };
    // Every read's callback shares the batch, so it lives until the last of them has run; the
    // caller's callback is held only here.
    auto batch = std::make_shared<Batch>();
    batch->remaining = ids.size();
    batch->callback = std::move(callback);
    for (uint16_t const id : ids) {
        readDataFieldValue(id, [batch](ReturnCode code, std::any const& value, unsigned sendId) {
            // Example with three reads where the second fails: remaining goes 3, 2, 1, 0. At zero
            // the caller gets the second read's code, an empty value, and the send id of whichever
            // reply came last.
            if (code != Ok && !batch->firstFailure)
                batch->firstFailure = code;
            batch->lastValue = value;
            batch->lastSendId = sendId;
            // Every read counts down, failed or not, so the batch answers only after each read has
            // called back once.
            if (--batch->remaining != 0)
                return;
            if (batch->firstFailure)
                callIfValid(batch->callback, *batch->firstFailure, {}, batch->lastSendId);
            else
                callIfValid(batch->callback, Ok, batch->lastValue, batch->lastSendId);
        });
    }
}

void DataFields::writeDataField(uint16_t id, Field const& field, OptionalCallback callback)
{
    // Report layout: field id at offset 2, a more-data flag at byte 4, the value from byte 5. A
    // field without a value is refused with InvalidRequest, as is one whose variant alternative
    // does not match its dataType; nothing is sent in either case.
    hid_report_t report = makeReport(REP_DEVICE_DATA_WRITE_OUT);
    writeU16(report, 2, id);
    std::vector<char> rest;
    bool matches = field.value.has_value();
    if (matches) {
        Field::Value const& value = *field.value;
        // Bytes and text fill at most ValueBytes (52) bytes of the report, and the remainder goes
        // to rest for bulk sending. For example, a 120-byte string puts 52 bytes in the report and
        // 68 in rest.
        auto const putBytes = [&report, &rest](char const* data, std::size_t size) {
            std::size_t const first = std::min<std::size_t>(size, ValueBytes);
            std::copy_n(data, first, report.bytes + 5);
            rest.assign(data + first, data + size);
        };
        switch (field.dataType) {
        case Field::Bytes:
            if (auto const* bytes = std::get_if<std::vector<unsigned char>>(&value))
                putBytes(reinterpret_cast<char const*>(bytes->data()), bytes->size());
            else
                matches = false;
            break;
        case Field::Integer:
            if (auto const* n = std::get_if<unsigned int>(&value))
                writeU32(report, 5, *n);
            else
                matches = false;
            break;
        case Field::String:
            if (auto const* text = std::get_if<std::string>(&value))
                putBytes(text->data(), text->size());
            else
                matches = false;
            break;
        case Field::Bool:
            if (auto const* b = std::get_if<bool>(&value))
                report.bytes[5] = *b ? 1 : 0;
            else
                matches = false;
            break;
        case Field::Float:
            if (auto const* f = std::get_if<float>(&value))
                writeF32(report, 5, *f);
            else
                matches = false;
            break;
        // A dataType outside the five known values is logged and the write returns without sending
        // anything.
        default:
            qCWarning(LogCHidDevice).noquote()
                << q(fmt::format("Unknown data field type: {:X}", static_cast<unsigned>(field.dataType)));
            return;
        }
    }
    if (!matches) {
        qCWarning(LogCHidDevice).noquote() << q(fmt::format(
            "The value for data field {} does not match its type; nothing written.", fieldName(id)));
        callIfValid(callback, InvalidRequest, {}, 0);
        return;
    }
    // The first report carries the more-data flag and is sent without a callback. Its send id ties
    // the bulk reports to it, and the caller's callback goes to the bulk transfer instead. For the
    // 120-byte string the total is 68 + 52 = 120, starting at offset 52.
    if (!rest.empty()) {
        report.bytes[4] = FLAG_DEVICE_DATA_FIELD_HAS_MORE_DATA;
        unsigned const sendId = protocolHandler().sendReport(report, {});
        writeBulkData(sendId, rest, static_cast<uint32_t>(rest.size() + ValueBytes), ValueBytes,
                      std::move(callback));
    } else {
        protocolHandler().sendReport(report, {}, std::move(callback));
    }
    // Every write that got this far is followed by a read-back without a callback, so the cache
    // and change listeners end up with the reader's value.
    readDataFieldValue(id);
}

void DataFields::writeBulkData(uint32_t sendId, std::vector<char> const& data, uint32_t totalLength,
                               uint32_t startOffset, OptionalCallback callback)
{
    // In this call the start offset is passed before the total length.
    sendBulkData(sendId, reinterpret_cast<unsigned char const*>(data.data()), data.size(), startOffset,
                 totalLength, callback);
}

DataFields::Field DataFields::dataField(uint16_t id) const
{
    auto const found = m_fields.find(id);
    // An unknown id yields a default Field: empty name, no value, type Bytes and no access bits.
    return found == m_fields.end() ? Field() : found->second;
}

// Integers print in decimal. Floats go through std::to_string with six decimals, so 1.5f gives
// "1.500000". Booleans print as "1" or "0", text as it is, and bytes as raw characters.
std::string DataFields::dataFieldVariant2String(Field::Value const& value)
{
    if (auto const* n = std::get_if<unsigned int>(&value))
        return std::to_string(*n);
    if (auto const* f = std::get_if<float>(&value))
        return std::to_string(*f);
    if (auto const* b = std::get_if<bool>(&value))
        return *b ? "1" : "0";
    if (auto const* text = std::get_if<std::string>(&value))
        return *text;
    // The other four alternatives have been checked, so only the byte vector is left and std::get
    // cannot throw here.
    auto const& bytes = std::get<std::vector<unsigned char>>(value);
    return std::string(bytes.begin(), bytes.end());
}

RequestReport::ProcessingResult DataFields::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    uint16_t const id = reportIdOf(report);
    // Reports of other ids are not handled here and get a default result.
    if (id != REP_DEVICE_DATA_FIELDS_IN && id != REP_DEVICE_DATA_READ_IN && id != REP_BULK_DATA_INOUT)
        return result;
    // The reply is first matched against requests whose acknowledgement has been received, and the
    // result is handed to the handler for its report id.
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    switch (id) {
    case REP_DEVICE_DATA_FIELDS_IN:
        return processFieldListEntry(report, result);
    case REP_DEVICE_DATA_READ_IN:
        return processValue(report, result);
    default:
        return processBulk(report, result);
    }
}

RequestReport::ProcessingResult DataFields::processFieldListEntry(hid_report_t const& report,
                                                                  ProcessingResult result)
{
    // On device API version 1, if no acknowledged request matches, the lookup is retried among
    // requests whose acknowledgement is still pending.
    if (!result.replyId && protocolHandler().deviceApiVersion() == 1)
        result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckPending);
    uint16_t const fieldId = readU16(report, 2);
    // operator[] creates the entry for a new id and keeps the value of a known one; only the name,
    // types and access are rewritten. The name is up to 55 bytes from offset 6, and the flags are
    // at byte 61.
    Field& field = m_fields[fieldId];
    field.name = textAt(report, 6, 55);
    uint8_t const flags = report.bytes[61];
    field.wireType = flags & FLAG_DEVICE_DATA_FIELD_DATA_TYPE_MASK;
    field.dataType = dataTypeOf(field.wireType);
    field.accessMode =
        static_cast<uint8_t>(((flags & FLAG_DEVICE_DATA_FIELD_READABLE) ? Field::Readable : 0) |
                             ((flags & FLAG_DEVICE_DATA_FIELD_WRITEABLE) ? Field::Writeable : 0));
    // The number of list entries expected is at offset 4. The listing is Finished once that many
    // have arrived, otherwise it stays Acknowledged.
    result.state =
        incReceivedMessagesAndCheckExpectation(result.replyId, readU16(report, 4)) ? Finished : Acknowledged;
    // Listeners and the result get a copy, which later changes to the cache do not alter.
    Field const copy = field;
    result.value = copy;
    m_changedCallbacks.callAll(fieldId, copy);
    return result;
}

RequestReport::ProcessingResult DataFields::processValue(hid_report_t const& report, ProcessingResult result)
{
    uint16_t const fieldId = readU16(report, 2);
    // A reply for a field that was never listed creates its entry here.
    Field& field = m_fields[fieldId];
    uint8_t const flags = report.bytes[4];
    uint8_t const type = flags & FLAG_DEVICE_DATA_FIELD_DATA_TYPE_MASK;
    switch (type) {
    case FLAG_DEVICE_DATA_FIELD_DATA_TYPE_BYTES:
        // A bytes value always takes the full ValueBytes (52) bytes of the report, whatever the
        // value's true length.
        field.value = std::vector<unsigned char>(report.bytes + 5, report.bytes + 5 + ValueBytes);
        break;
    case FLAG_DEVICE_DATA_FIELD_DATA_TYPE_INTEGER:
        field.value = static_cast<unsigned int>(readU32(report, 5));
        break;
    case FLAG_DEVICE_DATA_FIELD_DATA_TYPE_STRING:
        field.value = textAt(report, 5, ValueBytes);
        break;
    case FLAG_DEVICE_DATA_FIELD_DATA_TYPE_BOOLEAN:
        field.value = report.bytes[5] != 0;
        break;
    case FLAG_DEVICE_DATA_FIELD_DATA_TYPE_FLOAT:
        field.value = readF32(report, 5);
        break;
    // An unknown type is warned about through the handler's throttle and stored as integer 0.
    default:
        protocolHandler().logThrottle().warning("Unknown data field type", [type]() {
            return fmt::format("Unknown data field type: 0x{:X}", type);
        });
        field.value = 0u;
        break;
    }
    // The type in the read reply wins over the listed one, and the field is then also marked
    // Readable. A field never listed has wireType 0, so its first reply of another type takes this
    // path too.
    if (type != field.wireType) {
        protocolHandler().logThrottle().warning("Data field type mismatch", [&]() {
            return fmt::format(
                "The datafield ({}) type of data_fields_in_t({}) and data_read_in_t({}) differ. "
                "Using the latter. ",
                fieldId, field.wireType, type);
        });
        field.wireType = type;
        field.dataType = dataTypeOf(type);
        field.accessMode |= Field::Readable;
    }
    // A reply whose field differs from the matched request's field is only logged; the value is
    // still stored under the reply's field id.
    if (result.replyId) {
        hid_report_t const requested = awaitingReplyQueue().report(*result.replyId);
        if (reportIdOf(requested) == REP_DEVICE_DATA_READ_IN && readU16(requested, 2) != fieldId)
            qCWarning(LogCHidDevice).noquote()
                << q(fmt::format("Something weird happend. Processing a reply from another request.\n "
                                 "request id: {}  reply id: {} "
                                 "\n This is probably because of a former timeout that got the acknowledge "
                                 "chain in disarray. Will "
                                 "self correct over time.",
                                 readU16(requested, 2), fieldId));
    }
    // A value longer than one report is kept pending under the request id bits of the report's
    // request info, with 52 bytes counted as received. The result is Acknowledged and, if it
    // matched a request, announces bulk reports to follow. A second long read with the same
    // request id replaces the entry. Listeners hear of the value only after the last chunk.
    if (flags & FLAG_DEVICE_DATA_FIELD_HAS_MORE_DATA) {
        PendingRead pending;
        pending.fieldId = fieldId;
        pending.received = ValueBytes;
        m_pendingBulkReads[requestInfoOf(report) & FLAG_REQUEST_REQUEST_ID_MASK] = pending;
        if (result.replyId)
            result.furtherExpectedReplyIds = std::vector<uint16_t>{REP_BULK_DATA_INOUT};
        result.state = Acknowledged;
        return result;
    }
    result.state = Finished;
    Field const copy = field;
    result.value = copy;
    logValue(fieldId, copy, false);
    m_changedCallbacks.callAll(fieldId, copy);
    return result;
}

void DataFields::logValue(uint16_t fieldId, Field const& field, bool fromBulk)
{
    // Nothing is logged unless the category has debug enabled. The throttle key names the field
    // id, so each field is limited on its own.
    if (!LogCHidDevice().isDebugEnabled())
        return;
    m_valueThrottle.log(QtDebugMsg, fmt::format("Device data field {:#06x} set", fieldId), [&]() {
        std::string const name = escapeControlCharacters(field.name);
        // Both callers pass a field whose value has just been set, so dereferencing it is valid
        // here.
        std::string const value = escapeControlCharacters(dataFieldVariant2String(*field.value));
        return fromBulk ? fmt::format("Device data field {} {} set to {}", name, fieldName(fieldId), value)
                        : fmt::format("Device data field {}({}) set to {}", name, fieldName(fieldId), value);
    });
}

RequestReport::ProcessingResult DataFields::processBulk(hid_report_t const& report, ProcessingResult result)
{
    // A chunk is matched to its long read by the same request id bits that were used when the read
    // reply was stored.
    uint16_t const key = requestInfoOf(report) & FLAG_REQUEST_REQUEST_ID_MASK;
    auto const pendingIt = m_pendingBulkReads.find(key);
    // A chunk with no matching request or no pending read gets a default result, like a report of
    // another id.
    if (!result.replyId || pendingIt == m_pendingBulkReads.end()) {
        ProcessingResult none;
        return none;
    }
    PendingRead& pending = pendingIt->second;
    // The offset is at 2, the announced total length at 6, and the data starts at 10.
    uint32_t const offset = readU32(report, 2);
    uint32_t const total = readU32(report, 6);
    Field& field = m_fields[pending.fieldId];
    // Each failure logs the report, drops the pending read and finishes the request with Failed.
    auto const fail = [&](std::string const& why) {
        qCWarning(LogCHidDevice).noquote()
            << q(fmt::format("Data field {}: {}; the read fails. {}", fieldName(pending.fieldId), why,
                             reportToString(report)));
        m_pendingBulkReads.erase(pendingIt);
        result.state = Finished;
        result.returnCode = Failed;
        return result;
    };
    // An announced length above 64 KiB fails the read, as does bulk data for a value that is
    // neither text nor bytes.
    if (total > MaximumValueLength)
        return fail(fmt::format("announced length {} exceeds {}", total, MaximumValueLength));
    auto* text = field.value ? std::get_if<std::string>(&*field.value) : nullptr;
    auto* bytes = field.value ? std::get_if<std::vector<unsigned char>>(&*field.value) : nullptr;
    if (!text && !bytes)
        return fail("bulk data for a value that is neither text nor bytes");
    // A chunk must start exactly where the last one ended, lie before the total, and repeat the
    // total of earlier chunks. Otherwise it is dropped with an Acknowledged result that carries no
    // reply id, and the pending read is kept.
    if (offset != pending.received || offset >= total || (pending.total && *pending.total != total)) {
        // Out of order or inconsistent: dropped, the read times out and is retried.
        protocolHandler().logThrottle().warning("Data field bulk chunk out of order", [&]() {
            return fmt::format("Dropping a bulk chunk of data field {} that does not continue at {}: {}",
                               fieldName(pending.fieldId), pending.received, reportToString(report));
        });
        ProcessingResult dropped;
        dropped.state = Acknowledged;
        return dropped;
    }
    pending.total = total;
    // Example with a total of 120: the read reply gave bytes 0 to 51. The chunk at 52 adds 52
    // bytes, and received is 104 (Acknowledged). The chunk at 104 adds min(16, 52) = 16 and
    // reaches 120.
    uint32_t const chunk = std::min<uint32_t>(total - offset, ValueBytes);
    if (text)
        text->append(reinterpret_cast<char const*>(report.bytes + 10), chunk);
    else
        bytes->insert(bytes->end(), report.bytes + 10, report.bytes + 10 + chunk);
    pending.received = offset + chunk;
    if (pending.received < total) {
        result.state = Acknowledged;
        return result;
    }
    uint16_t const fieldId = pending.fieldId;
    // The pending read is removed before listeners run, so a late chunk for it finds nothing and
    // gets a default result.
    m_pendingBulkReads.erase(pendingIt);
    result.state = Finished;
    Field const copy = field;
    result.value = copy;
    logValue(fieldId, copy, true);
    m_changedCallbacks.callAll(fieldId, copy);
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
