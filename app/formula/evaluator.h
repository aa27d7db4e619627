#pragma once

#include "formula/ast.h"
#include "formula/value.h"
#include "formula/variabletable.h"

namespace formula {
namespace ast {

// Computes the value of a tree. Throws EvaluationError, located where an
// operator or an operand failed (see the error's location).
Value evaluate(const Expression& expression, const VariableTable& variables);

} // namespace ast
} // namespace formula
