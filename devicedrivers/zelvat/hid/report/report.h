#pragma once

#include "hid/hid.h"

#include <any>
#include <functional>
#include <optional>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {

class ProtocolHandler;

// Base of every report object. A report sends through the protocol engine of
// its connection, which outlives it.
class Report
{
public:
    enum ReturnCode : int
    {
        Ok = 0,
        NotSupported = 1,
        Aborted = 2,
        Failed = 3,
        NoData = 4,
        AbortedLocally = 5,
        InvalidRequest = 6,
        Timeout = 7,
        UnsupportedByDevice = 8,
        ReconnectFailed = 9,
    };

    // The value of a Timeout: how far the reader got with the request it was
    // given up on.
    enum class Silence
    {
        NoAcknowledgment, // it never acknowledged the request
        NoReply,          // it acknowledged it, and its reply never came whole
    };

    // Result of a device command: return code, decoded value (empty unless Ok,
    // what the reader or the engine says of a failure otherwise), send id. An
    // empty optional means nobody wants the result.
    using Callback = std::function<void(ReturnCode, std::any const&, unsigned)>;
    using OptionalCallback = std::optional<Callback>;

    // What a report object did with an incoming report.
    enum ProcessingState : int
    {
        Acknowledged = 0,
        Finished = 1,
        NotHandled = 2,
        Resend = 3,
    };

    explicit Report(ProtocolHandler& handler)
        : m_protocolHandler(handler)
    {
    }
    virtual ~Report() = default;
    Report(Report const&) = delete;
    Report& operator=(Report const&) = delete;

    // Forgets cached results; the engine calls it when the connection is reset.
    virtual void clearState() {}

    ProtocolHandler& protocolHandler() const { return m_protocolHandler; }

private:
    ProtocolHandler& m_protocolHandler;
};

} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
