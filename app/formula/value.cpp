/*
 * Turns formula values into text for display and debugging. A number prints in %g form with six
 * significant digits, a vector prints as its numbers in brackets, and a boolean prints as true or
 * false; the type names follow the same kind order.
 */
#include "formula/value.h"

#include <QStringList>

namespace formula {
namespace ast {

namespace {
QString numberText(double number)
{
    // Six significant digits in %g style: 3.14159265 gives "3.14159" and 1234567 gives
    // "1.23457e+06".
    return QString::number(number, 'g', 6);
}
} // namespace

QString valueToString(const formula::Value& value)
{
    // The indices follow the variant's order (0 number, 1 vector), so an empty vector prints as
    // "[]".
    switch (value.which()) {
    case 0:
        return numberText(boost::get<double>(value));
    case 1: {
        QStringList elements;
        for (double element : boost::get<std::vector<double>>(value))
            elements << numberText(element);
        return QStringLiteral("[%1]").arg(elements.join(QStringLiteral(", ")));
    }
    default:
        return boost::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    }
}

template<>
QString typeToString<double>()
{
    return QStringLiteral("number");
}

template<>
QString typeToString<std::vector<double>>()
{
    return QStringLiteral("vector");
}

template<>
QString typeToString<bool>()
{
    return QStringLiteral("boolean");
}

QString typeToString(const formula::Value& value)
{
    switch (value.which()) {
    case 0:
        return typeToString<double>();
    case 1:
        return typeToString<std::vector<double>>();
    default:
        return typeToString<bool>();
    }
}

} // namespace ast
} // namespace formula

QDebug operator<<(QDebug debug, const formula::Value& value)
{
    debug << formula::ast::valueToString(value).toLocal8Bit().constData();
    return debug;
}
