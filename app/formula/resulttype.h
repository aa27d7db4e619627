#pragma once

#include <QObject>

namespace formula {
namespace ast {
Q_NAMESPACE

// What a parsed expression level produces. It says nothing about the kind of a
// variable's value: a Numeric formula that is one variable may still give a boolean.
enum ResultType
{
    Any = 0,     // no parsed expression
    Numeric = 1, // a number or a vector
    Boolean = 2,
};
Q_ENUM_NS(ResultType)

} // namespace ast
} // namespace formula
