#pragma once

#include "formula/ast.h"
#include "formula/variabletable.h"

#include <QString>

namespace formula {
namespace ast {

// The normalised text of a tree: one pair of brackets per operator level with
// operations, variables as ${NAME} (empty table) or ${NAME=value}. Never fails.
QString canonicalText(const Expression& expression, const VariableTable& variables);

} // namespace ast
} // namespace formula
