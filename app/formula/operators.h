#pragma once

#include "formula/value.h"

#include <string>

namespace formula {

// Applies a binary operator of the language ("+", "-", "*", "/", "^", "<", ">",
// "<=", ">=", "=", "&", "|"). Throws formula::ast::EvaluationError, without a
// location, for the pairs of kinds an operator refuses.
Value applyOperator(const std::string& op, const Value& left, const Value& right);

// Inverts the sign of a number or of every vector element; a boolean is negated.
Value negate(Value value);

} // namespace formula
