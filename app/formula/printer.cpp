/*
 * Renders a parsed formula tree back to text for display by walking it with a boost static
 * visitor. Every Expression with further operations is wrapped in parentheses with spaced
 * operators, so the nesting the parser built becomes explicit: a+b*2 prints as (${A} + (${B} * 2))
 * when no variables are given. Identifiers are shown upper-cased inside ${...}, with their current
 * value from the variable table when one is supplied.
 */
#include "formula/printer.h"

#include <QStringList>

namespace formula {
namespace ast {

namespace {

class Printer : public boost::static_visitor<QString>
{
public:
    explicit Printer(const VariableTable& variables)
        : m_variables(variables)
    {
    }

    QString operator()(const Expression& expression) const
    {
        QString text = boost::apply_visitor(*this, expression.first);
        // A level without operations adds no brackets, so a single operand passes through the
        // parser's nested levels unchanged.
        if (expression.rest.empty())
            return text;
        // Appending, not QString::arg: the operand texts may hold "%1" (quoted
        // names), and a long chain stays linear.
        for (const Operation& operation : expression.rest) {
            text += QLatin1Char(' ');
            text += QString::fromStdString(operation.op);
            text += QLatin1Char(' ');
            text += boost::apply_visitor(*this, operation.operand);
        }
        return QLatin1Char('(') + text + QLatin1Char(')');
    }

    QString operator()(const MissingExpression& missing) const
    {
        return QString::fromStdString(missing.placeholder);
    }

    // Six significant digits in the shortest form: 3.14159265 prints as 3.14159.
    QString operator()(const Number& number) const { return QString::number(number.value, 'g', 6); }

    QString operator()(const Identifier& identifier) const
    {
        // The upper-cased name is used both for display and for the lookup, so a lower-case key in
        // the table would never be found.
        const QString name = QString::fromStdString(identifier.name).toUpper();
        // An empty table means no values are wanted at all, which differs from a name missing from
        // a non-empty table.
        if (m_variables.empty())
            return QLatin1String("${") + name + QLatin1Char('}');
        QString value;
        const auto it = m_variables.find(name.toStdString());
        if (it == m_variables.end())
            value = QStringLiteral("#NOT-DECLARED");
        else if (!it->second)
            value = QStringLiteral("#NOT-SET");
        else
            value = valueToString(*it->second);
        return QLatin1String("${") + name + QLatin1Char('=') + value + QLatin1Char('}');
    }

    QString operator()(const UnaryOperation& unary) const
    {
        QString text(QLatin1Char('('));
        text += QLatin1Char(unary.sign);
        text += boost::apply_visitor(*this, unary.operand);
        text += QLatin1Char(')');
        return text;
    }

    QString operator()(const Invocation& invocation) const
    {
        QStringList arguments;
        for (const Operand& argument : invocation.arguments)
            arguments << boost::apply_visitor(*this, argument);
        // The function name keeps its written case, unlike variable names, and arguments are
        // joined by a comma although the parser separates them with ';'.
        return QString::fromStdString(invocation.function.name) + QLatin1Char('(') +
               arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // The brackets themselves are not printed; the inner expression adds its own only when it has
    // operations, so (2) prints as 2.
    QString operator()(const BracedExpression& braced) const { return (*this)(braced.inner); }

    QString operator()(const VectorLiteral& vector) const
    {
        QStringList elements;
        for (const Expression& element : vector.elements)
            elements << (*this)(element);
        return QLatin1Char('[') + elements.join(QStringLiteral(", ")) + QLatin1Char(']');
    }

private:
    // A reference, so the printer must not outlive the table; canonicalText uses the printer only
    // within the call.
    const VariableTable& m_variables;
};

} // namespace

QString canonicalText(const Expression& expression, const VariableTable& variables)
{
    return Printer(variables)(expression);
}

} // namespace ast
} // namespace formula
