#pragma once

#include "formula/value.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace formula {

// Upper-cased UTF-8 name to optional value; built for one printing or evaluation.
using VariableTable = std::unordered_map<std::string, std::optional<Value>>;

// Names that differ only in case collapse into one entry; which value wins is
// not defined.
VariableTable makeVariableTable(const Environment& environment);

// The key under which a name (UTF-8, as written) is looked up.
std::string variableKey(const std::string& name);

} // namespace formula
