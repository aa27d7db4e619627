/*
 * Test helpers for the formula tests: they turn a parsed tree into one compact string that
 * expectations can compare, show the completion marker as "~", and collect Qt log messages. The
 * two dump overloads call each other to walk the tree. Every node marked parsed gets its
 * "@position+length" from location, and nodes not marked parsed print no location. LogCapture
 * installs its handler when it is built and puts the earlier handler back when it is destroyed.
 * Its messages sit in one static list that each new capture clears, so two captures alive at once
 * share that list and reset it.
 */
#pragma once

#include "formula/ast.h"
#include "formula/completion.h"
#include "formula/value.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>

namespace formulatest {

// The completion marker shown as "~" so that expectations stay readable.
inline QString showMarkers(const std::string& text)
{
    // Each match becomes a single "~" and the next search starts one past it, so the "~" is never
    // matched again and every occurrence is replaced.
    std::string shown = text;
    const std::string marker = formula::ast::parser::CompletionMarker;
    for (auto at = shown.find(marker); at != std::string::npos; at = shown.find(marker, at + 1))
        shown.replace(at, marker.size(), "~");
    return QString::fromStdString(shown);
}

// A compact, complete rendering of a tree: kinds, positions and lengths (bytes)
// as "@position+length" on recorded nodes, the inserted-bracket flags as "~".
//   Expression  (<N|B|?>[c]@p+l first op operand ...)   c: comparison chain
//   Number      #value@p+l          Identifier  name@p+l or "name"@p+l
//   Missing     _@p                 Sign        -operand
//   Invocation  f(arg; arg)@p+l     Braced      {inner}@p+l
//   Vector      [element; element]@p+l
QString dump(const formula::ast::Operand& operand);

inline QString location(const formula::ast::Node& node)
{
    // A node at position 2 with length 3 gives "@2+3". A node not marked parsed gives an empty
    // suffix, so expectations show which nodes the parser recorded.
    return node.parsed ? QStringLiteral("@%1+%2").arg(node.position).arg(node.length) : QString();
}

inline QString dump(const formula::ast::Expression& expression)
{
    // Only Numeric and Boolean have their own letter; any other result type, such as Any, prints
    // as '?'.
    const char type = expression.resultType == formula::ast::Numeric   ? 'N'
                      : expression.resultType == formula::ast::Boolean ? 'B'
                                                                       : '?';
    // The location follows the type letter and optional "c" directly, with no space, and one space
    // separates the header from the first operand.
    QString text = QStringLiteral("(%1%2%3 ")
                       .arg(QLatin1Char(type))
                       .arg(expression.chained ? "c" : "")
                       .arg(location(expression));
    text += dump(expression.first);
    // Each further operation adds " op operand", so a rest of one "+" operation prints the first
    // operand, then " + ", then the second.
    for (const formula::ast::Operation& operation : expression.rest)
        text += QStringLiteral(" %1 %2").arg(QString::fromStdString(operation.op), dump(operation.operand));
    return text + QLatin1Char(')');
}

inline QString dump(const formula::ast::Operand& operand)
{
    using namespace formula::ast;
    // The switch relies on the Kind enumerators matching the order of the variant's alternatives.
    // The default branch handles VectorLiteral, and boost::get throws boost::bad_get if an operand
    // of another kind ever reaches it.
    switch (operand.which()) {
    case MissingKind: {
        const auto& missing = boost::get<MissingExpression>(operand);
        // A missing operand has only a position and no length, so only "@p" is printed.
        return QStringLiteral("_%1").arg(missing.parsed ? QStringLiteral("@%1").arg(missing.position)
                                                        : QString());
    }
    case NumberKind: {
        const auto& number = boost::get<Number>(operand);
        return QStringLiteral("#%1%2").arg(number.value).arg(location(number));
    }
    case IdentifierKind: {
        const auto& identifier = boost::get<Identifier>(operand);
        const QString name = QString::fromStdString(identifier.name);
        // A quoted name keeps its quotes, followed by "~" when the parser inserted the closing
        // quote. An unquoted name prints bare.
        return (identifier.quoted
                    ? QStringLiteral("\"%1\"%2").arg(name, identifier.closingQuoteInserted ? "~" : "")
                    : name) +
               location(identifier);
    }
    case UnaryOperationKind: {
        const auto& unary = boost::get<UnaryOperation>(operand);
        // The sign character comes straight before the operand, so negating x dumps as "-x" plus
        // the sign node's own location.
        return QLatin1Char(unary.sign) + dump(unary.operand) + location(unary);
    }
    case InvocationKind: {
        const auto& invocation = boost::get<Invocation>(operand);
        QStringList arguments;
        for (const Operand& argument : invocation.arguments)
            arguments << dump(argument);
        // Arguments are joined with "; ", the formula's own separator. A "~" after ")" means the
        // closing bracket was inserted.
        return QStringLiteral("%1(%2)%3%4")
            .arg(QString::fromStdString(invocation.function.name), arguments.join(QStringLiteral("; ")),
                 invocation.closingInserted ? "~" : "", location(invocation));
    }
    case ExpressionKind:
        return dump(boost::get<Expression>(operand));
    case BracedExpressionKind: {
        const auto& braced = boost::get<BracedExpression>(operand);
        // The "~" sits inside the braces on the side whose bracket the parser inserted, before the
        // inner text for an opening bracket and after it for a closing one.
        return QStringLiteral("{%1%2}%3%4")
            .arg(braced.openingInserted ? "~" : "", dump(braced.inner), braced.closingInserted ? "~" : "",
                 location(braced));
    }
    default: {
        const auto& vector = boost::get<VectorLiteral>(operand);
        QStringList elements;
        for (const Expression& element : vector.elements)
            elements << dump(element);
        return QStringLiteral("[%1%2]%3%4")
            .arg(vector.openingInserted ? "~" : "", elements.join(QStringLiteral("; ")),
                 vector.closingInserted ? "~" : "", location(vector));
    }
    }
}

// Collects the messages logged while it lives, instead of printing them.
class LogCapture
{
public:
    LogCapture()
    {
        // The list is static and outlives each capture, so it is cleared here to keep messages
        // from an earlier capture out of this one.
        s_messages.clear();
        // The handler that was in place is kept so the destructor can restore it.
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    QStringList messages() const { return s_messages; }

private:
    // Only the text is kept, so a warning and a debug message of the same text cannot be told
    // apart in messages().
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        s_messages << message;
    }
    // The list is static because a QtMessageHandler is a plain function pointer and has no object
    // to write into.
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

} // namespace formulatest
