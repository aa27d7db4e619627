/*
 * Answers the standard reports from the ReaderModel that ReaderEmulator owns.
 * installStandardHandlers makes one HandlerState and registers one lambda per report id. Each
 * lambda captures the emulator by reference and, where needed, the shared state. Host writes
 * longer than one report are parked in HandlerState::pendingWrites by the DataWrite or FileWrite
 * handler. They are completed by the Bulk handler, which commits them to the model once the last
 * chunk arrives. Reads send the opposite way: a first reply, then bulk chunks built by valueFrames
 * or bulkFrames.
 */
#include "readeremulator.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qel {
namespace emulator {

namespace {

using Answer = ReaderEmulator::Answer;

// 4 header bytes plus 29 two-byte ids end at byte 62, which fits in one 64-byte report.
constexpr int IdsPerCapabilityPage = 29;

// A value written by the host that continues in bulk reports.
struct PendingWrite
{
    enum Target
    {
        Field,
        File,
    };
    // Field writes go to dataFields; file writes go to files and may append instead of replacing.
    Target target = Field;
    uint16_t id = 0;
    bool append = false;
    uint32_t total = 0;
    // Bytes gathered so far; the Bulk handler requires each chunk's offset to equal this size.
    QByteArray data;
};

// Shared by every lambda through a shared_ptr, so it lives as long as the handlers that hold it.
struct HandlerState
{
    QElapsedTimer clock;
    // Not cleared on reconnect, unlike unaskedLogSent.
    std::map<uint16_t, PendingWrite> pendingWrites; // by request-id bits of the word
    bool unaskedLogSent = false;                    // in this connection
};

// Scaled sensor values go into int16 fields; whatever the control set, the
// conversion stays defined.
int16_t toInt16(float value)
{
    // NaN and infinities would make the float-to-int cast undefined, so they become 0.
    if (!std::isfinite(value))
        return 0;
    // Out-of-range values saturate: a temperature of 400 gives 40000 after scaling, which is
    // clamped to 32767. In-range values are truncated toward zero.
    return static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
}

// An answer with only an ACK code and text, and no data replies.
Answer nack(uint16_t code, QByteArray text = {})
{
    Answer answer;
    answer.ackCode = code;
    answer.text = std::move(text);
    return answer;
}

// A value reply and, for values longer than one report, the bulk chunks that continue it.
std::vector<Frame> valueFrames(uint16_t reportId, uint16_t id, uint8_t flags, QByteArray const& value,
                               int valueOffset)
{
    std::vector<Frame> frames;
    Frame reply = Frame::withId(reportId);
    reply.setU16(2, id);
    // Bit 0x10 of byte 4 tells the host that bulk chunks follow; the low bits carry the caller's
    // flags, here the field type.
    bool const more = value.size() > ChunkBytes;
    reply.b[4] = static_cast<uint8_t>(flags | (more ? 0x10 : 0));
    reply.setText(valueOffset, ChunkBytes, value.left(ChunkBytes));
    frames.push_back(reply);
    uint32_t const total = static_cast<uint32_t>(value.size());
    // For a value of 120 bytes, the first reply carries bytes 0 to ChunkBytes-1. Chunks then
    // follow at offsets ChunkBytes, 2*ChunkBytes and so on, while below 120, each repeating the
    // total of 120.
    for (uint32_t offset = ChunkBytes; offset < total; offset += ChunkBytes) {
        Frame chunk = Frame::withId(rid::Bulk);
        chunk.setU32(2, offset);
        chunk.setU32(6, total);
        chunk.setText(10, ChunkBytes, value.mid(static_cast<int>(offset), ChunkBytes));
        frames.push_back(chunk);
    }
    return frames;
}

// Chunks with offset at byte 2, total at byte 6 and data from byte 10. Empty contents give no
// frames at all.
std::vector<Frame> bulkFrames(QByteArray const& contents)
{
    std::vector<Frame> frames;
    uint32_t const total = static_cast<uint32_t>(contents.size());
    for (uint32_t offset = 0; offset < total; offset += ChunkBytes) {
        Frame chunk = Frame::withId(rid::Bulk);
        chunk.setU32(2, offset);
        chunk.setU32(6, total);
        chunk.setText(10, ChunkBytes, contents.mid(static_cast<int>(offset), ChunkBytes));
        frames.push_back(chunk);
    }
    return frames;
}

void commit(ReaderModel& model, PendingWrite const& write)
{
    if (write.target == PendingWrite::Field) {
        // operator[] would create a missing field, but DataWrite only parks or commits writes for
        // fields that exist.
        model.dataFields[write.id].value = write.data;
        return;
    }
    // An id not in the map gets a new File with an empty name, because FileWrite accepts unknown
    // ids.
    ReaderModel::File& file = model.files[write.id];
    if (write.append)
        file.contents.append(write.data);
    else
        file.contents = write.data;
}

void installCapabilities(ReaderEmulator& e)
{
    e.registerHandler(rid::SupportedReports, [&e](Frame const&) {
        std::vector<uint16_t> const ids = e.supportedReports();
        int const perPage = std::clamp(e.model().capabilityPageSize, 1, IdsPerCapabilityPage);
        // With 30 ids and 29 per page, pages = (30 + 28) / 29 = 2: page 0 holds ids 0 to 28 and
        // page 1 holds id 29. No ids still gives one page.
        int const pages = std::max<int>(1, (static_cast<int>(ids.size()) + perPage - 1) / perPage);
        Answer answer;
        for (int page = 0; page < pages; ++page) {
            Frame reply = Frame::withId(rid::SupportedReports);
            reply.b[2] = static_cast<uint8_t>(page);
            reply.b[3] = static_cast<uint8_t>(pages);
            for (int i = 0; i < perPage; ++i) {
                std::size_t const index = static_cast<std::size_t>(page * perPage + i);
                // The last page writes only the ids that remain; its later slots are not written.
                if (index < ids.size())
                    reply.setU16(4 + 2 * i, ids[index]);
            }
            answer.replies.push_back(reply);
        }
        return answer;
    });
    e.registerHandler(rid::ApiVersion, [&e](Frame const&) {
        Frame reply = Frame::withId(rid::ApiVersion);
        reply.setU32(2, static_cast<uint32_t>(e.model().apiVersion));
        return Answer{ackcode::Ok, {}, {reply}};
    });
    e.registerHandler(rid::Heartbeat, [&e](Frame const& request) {
        // Any nonzero byte enables heartbeats.
        e.model().heartbeatEnabled = request.b[2] != 0;
        return Answer{};
    });
    // Abort only acknowledges; it does not touch the model or any pending write.
    e.registerHandler(rid::Abort, [](Frame const&) { return Answer{}; });
}

void installInformation(ReaderEmulator& e, std::shared_ptr<HandlerState> const& state)
{
    // Resetting on each connection lets the log message go out again after the host reconnects.
    QObject::connect(&e, &ReaderEmulator::clientConnected, &e, [state]() { state->unaskedLogSent = false; });
    e.registerHandler(rid::Status, [&e, state](Frame const&) {
        ReaderModel const& m = e.model();
        if (!m.unaskedLogMessage.isEmpty() && !state->unaskedLogSent) {
            // Queued behind the status answer: the host did not ask for it.
            state->unaskedLogSent = true;
            e.sendLater(bulkFrames(m.unaskedLogMessage), 0);
        }
        Frame reply = Frame::withId(rid::Status);
        reply.b[2] = m.initialized ? 1 : 0;
        reply.b[3] = static_cast<uint8_t>(m.slot);
        reply.b[4] = m.errorCode;
        reply.setU32(5,
                     m.upTimeOffset + (m.upTimeRunning ? static_cast<uint32_t>(state->clock.elapsed()) : 0));
        reply.b[9] = m.measuring ? 1 : 0;
        reply.b[10] = m.bootDone ? 1 : 0;
        return Answer{ackcode::Ok, {}, {reply}};
    });
    e.registerHandler(rid::Versions, [&e](Frame const&) {
        Frame reply = Frame::withId(rid::Versions);
        for (int i = 0; i < 6; ++i)
            reply.setU32(2 + 4 * i, e.model().versions[i]);
        return Answer{ackcode::Ok, {}, {reply}};
    });
    e.registerHandler(rid::Environment, [&e](Frame const&) {
        ReaderModel const& m = e.model();
        Frame reply = Frame::withId(rid::Environment);
        // 23.5 degrees is sent as 2350 and a humidity of 0.4 as 400.
        reply.setI16(2, toInt16(m.temperature * 100.0f));
        reply.setI16(4, toInt16(m.humidity * 1000.0f));
        int16_t const g = 16384;
        int16_t x = 0, z = 0;
        // Top and Bottom put the same magnitude on z with opposite signs, and Neither puts it on
        // x; y is always 0.
        switch (m.orientation) {
        case ReaderModel::Orientation::Top:
            z = g;
            break;
        case ReaderModel::Orientation::Bottom:
            z = -g;
            break;
        case ReaderModel::Orientation::Neither:
            x = g;
            break;
        }
        reply.setI16(6, x);
        reply.setI16(8, 0);
        reply.setI16(10, z);
        return Answer{ackcode::Ok, {}, {reply}};
    });
    e.registerHandler(rid::Progress, [&e](Frame const&) {
        Frame reply = Frame::withId(rid::Progress);
        reply.setU32(2, e.model().progressRemainingMs);
        reply.b[6] = e.model().progressPercent;
        return Answer{ackcode::Ok, {}, {reply}};
    });
    e.registerHandler(rid::EspStatus, [&e](Frame const&) {
        Frame reply = Frame::withId(rid::EspStatus);
        reply.b[2] = e.model().espConnectionState;
        reply.b[4] = e.model().espConnectedToCloud ? 1 : 0;
        reply.b[14] = 4;
        reply.setI16(15, e.model().espRssi);
        return Answer{ackcode::Ok, {}, {reply}};
    });
}

void installDataFields(ReaderEmulator& e, std::shared_ptr<HandlerState> const& state)
{
    e.registerHandler(rid::DataFields, [&e](Frame const&) {
        Answer answer;
        auto const& fields = e.model().dataFields;
        // One reply per field in ascending id order, each carrying the field count. With no fields
        // the host gets only the ACK.
        for (auto const& [id, field] : fields) {
            Frame reply = Frame::withId(rid::DataFields);
            reply.setU16(2, id);
            reply.setU16(4, static_cast<uint16_t>(fields.size()));
            reply.setText(6, 55, field.name);
            // Bit 0x80 marks readable and 0x40 writeable; the type sits in the low bits.
            reply.b[61] =
                static_cast<uint8_t>(field.type | (field.readable ? 0x80 : 0) | (field.writeable ? 0x40 : 0));
            answer.replies.push_back(reply);
        }
        return answer;
    });
    e.registerHandler(rid::DataRead, [&e](Frame const& request) {
        uint16_t const id = request.u16(2);
        auto const found = e.model().dataFields.find(id);
        if (found == e.model().dataFields.end())
            return nack(ackcode::NoData, "unknown field");
        if (!found->second.readable)
            return nack(ackcode::Failed, "write-only field");
        return Answer{
            ackcode::Ok, {}, valueFrames(rid::DataRead, id, found->second.type, found->second.value, 5)};
    });
    e.registerHandler(rid::DataWrite, [&e, state](Frame const& request) {
        uint16_t const id = request.u16(2);
        auto const found = e.model().dataFields.find(id);
        // Unknown fields get the same Failed answer as read-only ones.
        if (found == e.model().dataFields.end() || !found->second.writeable)
            return nack(ackcode::Failed, "read-only field");
        PendingWrite write;
        write.target = PendingWrite::Field;
        write.id = id;
        bool const more = (request.b[4] & 0x10) != 0;
        switch (found->second.type) {
        case ReaderModel::Integer:
        case ReaderModel::Float:
            // Numbers take exactly the four little-endian bytes at offset 5.
            write.data = QByteArray(reinterpret_cast<char const*>(request.b.data() + 5), 4);
            break;
        case ReaderModel::Boolean:
            // Any nonzero byte is stored as 1.
            write.data = QByteArray(1, static_cast<char>(request.b[5] != 0));
            break;
        case ReaderModel::String:
            // A string that continues keeps all ChunkBytes raw bytes, so the first bulk chunk's
            // offset matches the size held. A complete string is read through text() instead.
            write.data = more ? QByteArray(reinterpret_cast<char const*>(request.b.data() + 5), ChunkBytes)
                              : request.text(5, ChunkBytes);
            break;
        default:
            // Byte fields and any other type always store ChunkBytes bytes, whatever length the
            // host meant.
            write.data = QByteArray(reinterpret_cast<char const*>(request.b.data() + 5), ChunkBytes);
            break;
        }
        if (more)
            state->pendingWrites[request.word() & RequestIdMask] = write;
        else
            commit(e.model(), write);
        return Answer{};
    });
}

void installFiles(ReaderEmulator& e, std::shared_ptr<HandlerState> const& state)
{
    e.registerHandler(rid::FileNames, [&e](Frame const&) {
        Answer answer;
        auto const& files = e.model().files;
        for (auto const& [id, file] : files) {
            Frame reply = Frame::withId(rid::FileNames);
            reply.setU16(2, id);
            reply.setU16(4, static_cast<uint16_t>(files.size()));
            reply.setText(6, 51, file.name);
            reply.setU32(57, static_cast<uint32_t>(file.contents.size()));
            // Same flag bits as data fields, with no type bits.
            reply.b[61] = static_cast<uint8_t>((file.readable ? 0x80 : 0) | (file.writeable ? 0x40 : 0));
            answer.replies.push_back(reply);
        }
        return answer;
    });
    e.registerHandler(rid::FileRead, [&e](Frame const& request) {
        uint16_t const id = request.u16(2);
        auto const found = e.model().files.find(id);
        if (found == e.model().files.end())
            return nack(ackcode::NoData, "unknown file");
        if (!found->second.readable)
            return nack(ackcode::Failed, "write-only file");
        Frame reply = Frame::withId(rid::FileRead);
        reply.setU16(2, id);
        // After this header the contents follow as bulk chunks from offset 0; an empty file sends
        // the header alone.
        reply.b[4] = 0x80;
        reply.setU32(5, static_cast<uint32_t>(found->second.contents.size()));
        Answer answer;
        answer.replies.push_back(reply);
        for (Frame const& chunk : bulkFrames(found->second.contents))
            answer.replies.push_back(chunk);
        return answer;
    });
    e.registerHandler(rid::FileWrite, [&e, state](Frame const& request) {
        uint16_t const id = request.u16(2);
        auto const found = e.model().files.find(id);
        if (found != e.model().files.end() && !found->second.writeable)
            return nack(ackcode::Failed, "read-only file");
        PendingWrite write;
        write.target = PendingWrite::File;
        write.id = id;
        // Mode 2 appends; any other value replaces the contents.
        write.append = request.b[4] == 2;
        write.total = request.u32(5);
        if (write.total == 0)
            commit(e.model(), write);
        else
            state->pendingWrites[request.word() & RequestIdMask] = write;
        return Answer{};
    });
    e.registerHandler(rid::Bulk, [&e, state](Frame const& request) {
        auto const found = state->pendingWrites.find(request.word() & RequestIdMask);
        // Bulk reports are accepted only to continue a host write whose request-id bits match.
        if (found == state->pendingWrites.end())
            return nack(ackcode::Failed, "no write in progress");
        PendingWrite& write = found->second;
        uint32_t const offset = request.u32(2);
        uint32_t const total = request.u32(6);
        // A field write already holds its first 52 bytes; a file write starts empty.
        uint32_t const expected = static_cast<uint32_t>(write.data.size());
        // A gap, a repeat or an offset at or past the total drops the pending write, so later
        // chunks of it are also refused.
        if (offset != expected || offset >= total) {
            state->pendingWrites.erase(found);
            return nack(ackcode::Failed, "bulk chunk out of order");
        }
        // The total comes from each chunk. The last chunk is cut to what remains, so its padding
        // is not stored.
        uint32_t const chunk = std::min<uint32_t>(total - offset, ChunkBytes);
        write.data.append(reinterpret_cast<char const*>(request.b.data() + 10), static_cast<int>(chunk));
        // Commit and erase happen together, so a finished write cannot be continued.
        if (offset + chunk >= total) {
            commit(e.model(), write);
            state->pendingWrites.erase(found);
        }
        return Answer{};
    });
}

void installRpcs(ReaderEmulator& e)
{
    e.registerHandler(rid::RpcList, [&e](Frame const&) {
        Answer answer;
        auto const& rpcs = e.model().rpcs;
        for (auto const& [id, name] : rpcs) {
            Frame reply = Frame::withId(rid::RpcList);
            reply.setU16(2, id);
            reply.setU16(4, static_cast<uint16_t>(rpcs.size()));
            reply.setText(6, 55, name);
            answer.replies.push_back(reply);
        }
        return answer;
    });
    e.registerHandler(rid::RpcExecute, [&e](Frame const& request) {
        uint16_t const id = request.u16(2);
        // Unknown procedures answer NotSupported rather than Failed.
        if (e.model().rpcs.count(id) == 0)
            return nack(ackcode::NotSupported, "unknown procedure");
        // Every accepted call is recorded in order, repeats included, for tests to inspect.
        e.model().executedRpcs.append(id);
        return Answer{};
    });
}

} // namespace

void installStandardHandlers(ReaderEmulator& emulator)
{
    auto state = std::make_shared<HandlerState>();
    // Started before any handler exists, so the Status up time is measured from here.
    state->clock.start();
    installCapabilities(emulator);
    installInformation(emulator, state);
    installDataFields(emulator, state);
    installFiles(emulator, state);
    installRpcs(emulator);
}

} // namespace emulator
} // namespace qel
