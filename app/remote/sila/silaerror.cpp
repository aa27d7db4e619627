/*
 * Builds SiLA errors and converts them to the SiLAError protobuf and to the gRPC status that
 * clients decode. Each factory sets a kind, an identifier and a message. toProto fills the one
 * branch that matches the kind, and toStatus serializes that proto into an ABORTED status. excerpt
 * shortens caller values that messages quote.
 */
#include "silaerror.h"

#include "SiLAFramework.pb.h"

#include <QByteArray>

namespace qel {
namespace sila {

SilaError::SilaError(Kind kind, std::string identifier, std::string message, FrameworkType type)
    : m_kind(kind)
    , m_identifier(std::move(identifier))
    , m_message(std::move(message))
    , m_frameworkType(type)
{
}

SilaError SilaError::validation(std::string parameterId, std::string message)
{
    // The framework type is filled in here but read only for Kind::Framework.
    return SilaError(Kind::Validation, std::move(parameterId), std::move(message),
                     FrameworkType::CommandExecutionNotAccepted);
}

SilaError SilaError::defined(std::string errorId, std::string message)
{
    return SilaError(Kind::DefinedExecution, std::move(errorId), std::move(message),
                     FrameworkType::CommandExecutionNotAccepted);
}

SilaError SilaError::undefined(std::string message)
{
    return SilaError(Kind::UndefinedExecution, {}, std::move(message),
                     FrameworkType::CommandExecutionNotAccepted);
}

SilaError SilaError::framework(FrameworkType type, std::string message)
{
    return SilaError(Kind::Framework, {}, std::move(message), type);
}

void SilaError::toProto(sila2::org::silastandard::SiLAError& error) const
{
    // Exactly one branch of the SiLAError is set, chosen by the kind.
    switch (m_kind) {
    case Kind::Validation:
        error.mutable_validationerror()->set_parameter(m_identifier);
        error.mutable_validationerror()->set_message(m_message);
        break;
    case Kind::DefinedExecution:
        error.mutable_definedexecutionerror()->set_erroridentifier(m_identifier);
        error.mutable_definedexecutionerror()->set_message(m_message);
        break;
    case Kind::UndefinedExecution:
        error.mutable_undefinedexecutionerror()->set_message(m_message);
        break;
    case Kind::Framework:
        error.mutable_frameworkerror()->set_errortype(
            static_cast<sila2::org::silastandard::FrameworkError_ErrorType>(m_frameworkType));
        error.mutable_frameworkerror()->set_message(m_message);
        break;
    }
}

std::string excerpt(const std::string& text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes do not start a character.
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80 && count++ == characters) {
            return text.substr(0, i) + "...";
        }
    }
    return text;
}

grpc::Status SilaError::toStatus() const
{
    sila2::org::silastandard::SiLAError error;
    toProto(error);
    const std::string bytes = error.SerializeAsString();
    // fromRawData does not copy; this is sound because `bytes` outlives the base64 conversion.
    const QByteArray text = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())).toBase64();
    return grpc::Status(grpc::StatusCode::ABORTED, text.toStdString());
}

} // namespace sila
} // namespace qel
