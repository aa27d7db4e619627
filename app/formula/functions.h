#pragma once

#include "formula/value.h"

#include <QSharedPointer>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The built-in functions of the formula language.
namespace formula {
namespace fn {

using Arguments = std::vector<Value>;

struct Function
{
    QString name;
    QString description;
    std::function<Value(Arguments)> callable;
};

// Applies its element function to a number, a boolean (as 1.0 or 0.0) or every
// element of a vector.
struct Elementwise
{
    std::function<double(double)> function;

    Value operator()(Arguments arguments) const;
};

// log(x) and log(x; base): the base defaults to 10.
struct VariableBaseLogarithm : Elementwise
{
    Value operator()(Arguments arguments) const;
};

// avg(vector): the arithmetic mean.
struct Average
{
    Value operator()(Arguments arguments) const;
};

using Registry = std::map<std::string, QSharedPointer<const Function>>;

// Name (case-sensitive, as written in formulas) to function. Complete before the
// first call and never changed afterwards.
const Registry& registry();

// The record of a name, or null.
QSharedPointer<const Function> find(const std::string& name);

} // namespace fn
} // namespace formula
