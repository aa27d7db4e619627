/*
 * Models one 64-byte report as a byte array with little-endian field access. The report id sits in
 * the first two bytes and the request word in the last two, at offset 62. Frames are made with
 * withId or fromBytes, filled through setters at offsets the caller chooses, and turned back into
 * exactly 64 bytes by toBytes. The report ids, ACK codes and word masks are the values the
 * emulator's handlers and ACKs use.
 */
#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

// The reader's side of the 64-byte report format, written independently of the
// driver's protocol code so that a shared misunderstanding cannot hide: both
// sides are held against the same byte fixtures.
namespace qel {
namespace emulator {

constexpr int FrameSize = 64;
constexpr int WordOffset = 62;
// A 10-byte header of id, offset and total plus 52 data bytes ends exactly at the word: 10 + 52 =
// 62.
constexpr int ChunkBytes = 52;

// Report ids the emulated reader knows.
namespace rid {
constexpr uint16_t SupportedReports = 0x0010;
constexpr uint16_t Ack = 0x0020;
constexpr uint16_t Bulk = 0x0030;
constexpr uint16_t Heartbeat = 0x0040;
constexpr uint16_t ApiVersion = 0x0050;
constexpr uint16_t Abort = 0x0060;
constexpr uint16_t Versions = 0x0080;
constexpr uint16_t DataRead = 0x0200;
constexpr uint16_t DataWrite = 0x0210;
constexpr uint16_t DataFields = 0x0220;
constexpr uint16_t FileRead = 0x0240;
constexpr uint16_t FileWrite = 0x0250;
constexpr uint16_t FileNames = 0x0260;
constexpr uint16_t RpcList = 0x0280;
constexpr uint16_t RpcExecute = 0x0290;
constexpr uint16_t Status = 0x0300;
constexpr uint16_t Environment = 0x0310;
constexpr uint16_t Progress = 0x0360;
constexpr uint16_t EspStatus = 0x1000;
} // namespace rid

namespace ackcode {
constexpr uint16_t Ok = 0;
constexpr uint16_t NotSupported = 1;
constexpr uint16_t Aborted = 2;
constexpr uint16_t Failed = 3;
constexpr uint16_t NoData = 4;
} // namespace ackcode

constexpr uint16_t RequesterMask = 0xC000;
// 0x0080 is the lowest bit of this mask, which is the bit the wrong-echo fault flips.
constexpr uint16_t RequestIdMask = 0x3F80;
constexpr uint16_t RequesterStm = 0x8000;

struct Frame
{
    std::array<uint8_t, FrameSize> b{};

    static Frame withId(uint16_t id)
    {
        Frame f;
        f.setU16(0, id);
        return f;
    }
    static Frame fromBytes(QByteArray const& bytes)
    {
        Frame f;
        // Shorter input leaves the remaining bytes zero; longer input is cut at 64 bytes.
        std::memcpy(f.b.data(), bytes.constData(), std::min<int>(bytes.size(), FrameSize));
        return f;
    }
    QByteArray toBytes() const { return QByteArray(reinterpret_cast<char const*>(b.data()), FrameSize); }

    uint16_t u16(int o) const { return static_cast<uint16_t>(b[o] | (b[o + 1] << 8)); }
    uint32_t u32(int o) const
    {
        return uint32_t(b[o]) | (uint32_t(b[o + 1]) << 8) | (uint32_t(b[o + 2]) << 16) |
               (uint32_t(b[o + 3]) << 24);
    }
    void setU16(int o, uint16_t v)
    {
        b[o] = uint8_t(v & 0xFF);
        b[o + 1] = uint8_t(v >> 8);
    }
    void setU32(int o, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[o + i] = uint8_t((v >> (8 * i)) & 0xFF);
    }
    void setI16(int o, int16_t v) { setU16(o, static_cast<uint16_t>(v)); }
    // Copies at most maxLength bytes and writes no terminator. A text of exactly maxLength bytes
    // fills the field completely, and bytes after a shorter text keep their earlier value.
    void setText(int o, int maxLength, QByteArray const& text)
    {
        int const n = std::min<int>(text.size(), maxLength);
        std::memcpy(b.data() + o, text.constData(), n);
    }
    // Stops at the first zero byte or after maxLength bytes, whichever comes first.
    QByteArray text(int o, int maxLength) const
    {
        QByteArray t;
        for (int i = 0; i < maxLength && b[o + i] != 0; ++i)
            t.append(static_cast<char>(b[o + i]));
        return t;
    }

    uint16_t id() const { return u16(0); }
    uint16_t word() const { return u16(WordOffset); }
    void setWord(uint16_t w) { setU16(WordOffset, w); }
};

} // namespace emulator
} // namespace qel
