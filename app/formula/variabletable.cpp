/*
 * Upper-cases names through QString on both sides, so that table keys and looked-up names compare
 * equal, including letters outside ASCII.
 */
#include "formula/variabletable.h"

namespace formula {

VariableTable makeVariableTable(const Environment& environment)
{
    VariableTable table;
    table.max_load_factor(1.0f);
    table.reserve(static_cast<std::size_t>(environment.size()));
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        table[it.key().toUpper().toStdString()] = it.value();
    return table;
}

std::string variableKey(const std::string& name)
{
    return QString::fromStdString(name).toUpper().toStdString();
}

} // namespace formula
