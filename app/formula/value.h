#pragma once

#include <QDebug>
#include <QHash>
#include <QMetaType>
#include <QString>

#include <boost/variant.hpp>

#include <optional>
#include <vector>

namespace formula {

// The kind index (number 0, vector 1, boolean 2) is part of the language:
// the evaluator, the function library and callers dispatch on which().
using Value = boost::variant<double, std::vector<double>, bool>;

// The variables a caller hands to evaluation and printing. A name with an empty
// optional is declared but has no value (a well without a measurement).
using Environment = QHash<QString, std::optional<Value>>;

namespace ast {

QString valueToString(const formula::Value& value);
QString typeToString(const formula::Value& value);

template<typename T>
QString typeToString();
template<>
QString typeToString<double>();
template<>
QString typeToString<std::vector<double>>();
template<>
QString typeToString<bool>();

} // namespace ast
} // namespace formula

QDebug operator<<(QDebug debug, const formula::Value& value);

Q_DECLARE_METATYPE(formula::Value)
Q_DECLARE_METATYPE(formula::Environment)
