/*
 * Keeps the message as a QString and as a std::string copy that what() returns.
 */
#include "formula/evaluationerror.h"

namespace formula {
namespace ast {

EvaluationError::EvaluationError(const QString& message, const Node& location)
    : message(message)
    , location(location)
    , m_what(message.toStdString())
{
}

} // namespace ast
} // namespace formula
