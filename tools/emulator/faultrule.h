#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace qel {
namespace emulator {

// A misbehaviour of the emulated reader, applied to the host's requests that
// match it (by report id, and optionally only the nth such request).
struct FaultRule
{
    enum class Kind
    {
        DropAck,        // the request is lost: neither ACK nor data goes back
        DropData,       // the ACK goes back, the data replies do not
        Delay,          // every answer to the request is held back by delayMs
        Nack,           // the ACK carries ackCode and text, no data follows
        WrongPageOrder, // multi-report answers go out in reverse order
        WrongEcho,      // ACK and replies carry another request id in their word
        Disconnect,     // the connection is closed instead of answering
    };

    Kind kind = Kind::DropAck;
    std::optional<uint16_t> reportId; // empty: every report id
    int nth = 0;                      // 0: every matching request; n: only the nth (from 1)
    int times = -1;                   // how often the rule fires; -1 without limit
    int delayMs = 0;
    uint16_t ackCode = 3;
    QByteArray text;

    static FaultRule forReport(Kind kind, uint16_t reportId)
    {
        FaultRule rule;
        rule.kind = kind;
        rule.reportId = reportId;
        return rule;
    }
};

} // namespace emulator
} // namespace qel
