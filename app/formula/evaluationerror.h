#pragma once

#include "formula/ast.h"

#include <QString>

#include <exception>
#include <string>

namespace formula {
namespace ast {

// The one exception type of evaluation. The location counts only when its
// parsed flag is set; the operators and the function library leave it empty.
class EvaluationError : public std::exception
{
public:
    explicit EvaluationError(const QString& message, const Node& location = Node());

    const char* what() const noexcept override { return m_what.c_str(); }

    QString message;
    Node location;

private:
    std::string m_what;
};

} // namespace ast
} // namespace formula
