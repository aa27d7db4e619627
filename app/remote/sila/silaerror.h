#pragma once

#include <grpcpp/support/status.h>

#include <cstddef>
#include <exception>
#include <string>

namespace sila2 {
namespace org {
namespace silastandard {
class SiLAError;
}
} // namespace org
} // namespace sila2

namespace qel {
namespace sila {

// A SiLA error as a handler throws it. The server turns it into the gRPC status
// every SiLA client expects: ABORTED with the base64 of the serialized SiLAError.
class SilaError : public std::exception
{
public:
    enum class Kind
    {
        Validation,
        DefinedExecution,
        UndefinedExecution,
        Framework,
    };

    // The framework error types, numbered as on the wire.
    enum class FrameworkType
    {
        CommandExecutionNotAccepted = 0,
        InvalidCommandExecutionUuid = 1,
        CommandExecutionNotFinished = 2,
        InvalidMetadata = 3,
        NoMetadataAllowed = 4,
    };

    static SilaError validation(std::string parameterId, std::string message);
    static SilaError defined(std::string errorId, std::string message);
    static SilaError undefined(std::string message);
    static SilaError framework(FrameworkType type, std::string message);

    Kind kind() const { return m_kind; }
    // The fully qualified parameter or error id; empty for the other kinds.
    const std::string& identifier() const { return m_identifier; }
    const std::string& message() const { return m_message; }
    FrameworkType frameworkType() const { return m_frameworkType; }

    const char* what() const noexcept override { return m_message.c_str(); }

    void toProto(sila2::org::silastandard::SiLAError& error) const;
    grpc::Status toStatus() const;

private:
    SilaError(Kind kind, std::string identifier, std::string message, FrameworkType type);

    Kind m_kind;
    std::string m_identifier;
    std::string m_message;
    FrameworkType m_frameworkType;
};

// A caller's value as error messages repeat it: at most `characters` UTF-8
// characters, cut ones marked with "...", so that a long value still leaves a
// message that fits in the call's status.
std::string excerpt(const std::string& text, std::size_t characters = 200);

// Runs a handler body and answers what it threw as a SiLA error; anything else
// that escapes becomes an undefined execution error instead of gRPC's UNKNOWN.
template<typename Body>
grpc::Status guarded(Body&& body)
{
    try {
        body();
        return grpc::Status::OK;
    } catch (const SilaError& error) {
        return error.toStatus();
    } catch (const std::exception& error) {
        return SilaError::undefined(error.what()).toStatus();
    } catch (...) {
        return SilaError::undefined("Unexpected failure in the command handler.").toStatus();
    }
}

} // namespace sila
} // namespace qel
