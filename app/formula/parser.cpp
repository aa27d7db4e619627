// The formula grammar. This is the only translation unit that includes Spirit X3.
//
// The rules are ordered choices (the first alternative that matches wins), but
// several alternatives begin with the same operand: every level of `expression`
// starts with an arithmetic expression, `term` tries `power` before `factor`, and
// an invocation starts with an identifier. Trying them one after the other would
// parse the same operand again for every alternative, about ten times per bracket
// level. The functions below parse such a shared operand once and then decide
// between the alternatives by what follows it; the trees, positions and errors are
// those of trying the alternatives in order.

#include "formula/parser.h"
#include "formula/completion.h"
#include "logging.h"

#include "data/numberreader.h"

#include <boost/spirit/home/x3/core/parse.hpp>
#include <boost/spirit/home/x3/numeric/real.hpp>

#include <cstring>
#include <deque>
#include <limits>
#include <utility>

namespace formula {
namespace ast {
namespace parser {

namespace x3 = boost::spirit::x3;

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Collects the items of a list. The tree's node types copy on every
// reallocation of a std::vector (their moves may allocate, so the vector does not
// use them), which made long lists quadratic; a deque never relocates, and the
// list is moved into a vector of the right size at the end.
template<typename T>
class ListBuilder
{
public:
    template<typename... Args>
    void add(Args&&... args)
    {
        m_items.push_back(T{std::forward<Args>(args)...});
    }

    void moveInto(std::vector<T>& list)
    {
        list.reserve(list.size() + m_items.size());
        for (T& item : m_items)
            list.push_back(std::move(item));
        m_items.clear();
    }

    bool empty() const { return m_items.empty(); }

private:
    std::deque<T> m_items;
};

enum Level
{
    ComparisonLevel,  // comparisonExpression, else arithmeticExpression
    DisjunctionLevel, // disjunctionExpression, comparisonExpression, arithmeticExpression
    ConjunctionLevel, // any level
};

class Grammar
{
public:
    using Pos = const char*;

    explicit Grammar(const std::string& text)
        : m_begin(text.data())
        , m_end(text.data() + text.size())
    {
    }

    Pos expression(Pos start, Expression& out)
    {
        const Pos end = levels(start, ConjunctionLevel, out);
        record(out, start, end);
        return end;
    }

    Pos skip(Pos p) const
    {
        while (p != m_end && isBlank(*p))
            ++p;
        return p;
    }

private:
    // The arithmetic expression at start, raised to a comparison, "&" chain and
    // "|" chain as far as the operators that follow it and the level allow.
    Pos levels(Pos start, Level level, Expression& out)
    {
        Expression arithmetic;
        Pos p = arithmeticExpression(start, arithmetic);
        if (!peekComparison(p)) {
            out = std::move(arithmetic);
            return p;
        }
        Expression current;
        current.first = std::move(arithmetic);
        std::string op;
        Pos q = p;
        ListBuilder<Operation> operations;
        while (comparisonOperator(q, op)) {
            Expression operand;
            p = arithmeticExpression(q, operand);
            operations.add(op, std::move(operand));
            q = p;
        }
        operations.moveInto(current.rest);
        finish(current, start, p, 1, Boolean);

        if (level >= DisjunctionLevel && peek(p, "&"))
            p = logicalChain(start, p, "&", ComparisonLevel, current);
        if (level >= ConjunctionLevel && peek(p, "|"))
            p = logicalChain(start, p, "|", DisjunctionLevel, current);
        out = std::move(current);
        return p;
    }

    // Makes current the first operand of a chain of op, whose further operands
    // are parsed up to operandLevel.
    Pos logicalChain(Pos start, Pos p, const char* op, Level operandLevel, Expression& current)
    {
        Expression chain;
        chain.first = std::move(current);
        ListBuilder<Operation> operations;
        Pos q = p;
        while (literal(q, op)) {
            Expression operand;
            p = levels(q, operandLevel, operand);
            operations.add(op, std::move(operand));
            q = p;
        }
        operations.moveInto(chain.rest);
        finish(chain, start, p, 0, Boolean);
        current = std::move(chain);
        return p;
    }

    Pos arithmeticExpression(Pos start, Expression& out)
    {
        Expression first;
        Pos p = term(start, first);
        out.first = std::move(first);
        Pos q = p;
        std::string op;
        ListBuilder<Operation> operations;
        while (oneOf(q, "+-", op)) {
            Expression operand;
            p = term(q, operand);
            operations.add(op, std::move(operand));
            q = p;
        }
        operations.moveInto(out.rest);
        finish(out, start, p, 0, Numeric);
        return p;
    }

    Pos term(Pos start, Expression& out)
    {
        Pos p = powerOrFactor(start, out.first);
        Pos q = p;
        std::string op;
        ListBuilder<Operation> operations;
        while (oneOf(q, "*/", op)) {
            Operand operand;
            p = powerOrFactor(q, operand);
            operations.add(op, std::move(operand));
            q = p;
        }
        operations.moveInto(out.rest);
        finish(out, start, p, 0, Numeric);
        return p;
    }

    // `power`, else `factor`, else `missingExpression`. A power is a factor
    // followed by "^", so the factor is parsed once for both.
    Pos powerOrFactor(Pos start, Operand& out)
    {
        if (++m_depth > MaximumNesting + 1)
            fail(start, start,
                 QStringLiteral("at most %1 nested brackets, signs or powers").arg(MaximumNesting));
        Pos end = start;
        Operand factorOperand;
        if (!factor(start, factorOperand, end)) {
            MissingExpression missing;
            end = skip(start);
            missing.position = static_cast<std::uint64_t>(end - m_begin);
            missing.parsed = true;
            out = std::move(missing);
        } else if (Pos q = end; literal(q, "^")) {
            // Right-associative: the right operand is itself a power, factor or
            // missing operand. The level is not recorded.
            Expression power;
            power.first = std::move(factorOperand);
            ListBuilder<Operation> operations;
            do {
                Operand operand;
                end = powerOrFactor(q, operand);
                operations.add("^", std::move(operand));
                q = end;
            } while (literal(q, "^"));
            operations.moveInto(power.rest);
            power.chained = 0;
            power.resultType = Numeric;
            out = std::move(power);
        } else {
            out = std::move(factorOperand);
        }
        --m_depth;
        return end;
    }

    bool factor(Pos start, Operand& out, Pos& end)
    {
        const Pos p = skip(start);
        if (p == m_end)
            return false;

        Pos q = p;
        // A sign binds to the number it stands before ("-2^2" is 4). Digits and
        // marks are read as the number fields read them, in the user's language;
        // nan and inf as the C library writes them.
        const int sign = (*p == '-' || *p == '+') ? 1 : 0;
        double value = 0.0;
        if (const int length = NumberReader::literalLength(p + sign, m_end); length > 0) {
            q = p + sign + length;
            const NumberReader::Result read = NumberReader::read(QString::fromLatin1(p, int(q - p)));
            Number number;
            number.refused = read.outcome != NumberReader::Accepted;
            number.value = number.refused ? std::numeric_limits<double>::quiet_NaN() : read.value;
            record(number, start, q);
            out = std::move(number);
            end = q;
            return true;
        }
        if (x3::parse(q, m_end, x3::double_, value)) {
            Number number;
            number.value = value;
            record(number, start, q);
            out = std::move(number);
            end = q;
            return true;
        }

        if (*p == '"' || isLetter(*p)) {
            Identifier name;
            q = identifier(start, name);
            Pos r = q;
            if (!literal(r, "(")) {
                out = std::move(name);
                end = q;
                return true;
            }
            Invocation invocation;
            invocation.function = std::move(name);
            if (Pos s = r; literal(s, ")")) {
                invocation.closingInserted = marker(s);
                end = s;
            } else {
                ListBuilder<Operand> arguments;
                end = expressionList(r, arguments);
                arguments.moveInto(invocation.arguments);
                end = closing(start, end, ')', "closing brace ')'", invocation.closingInserted);
            }
            record(invocation, start, end);
            out = std::move(invocation);
            return true;
        }

        if (*p == '[') {
            VectorLiteral vector;
            q = p + 1;
            vector.openingInserted = marker(q);
            ListBuilder<Expression> elements;
            end = expressionList(q, elements);
            elements.moveInto(vector.elements);
            end = closing(start, end, ']', "closing bracket ']'", vector.closingInserted);
            record(vector, start, end);
            out = std::move(vector);
            return true;
        }

        if (*p == '+' || *p == '-') {
            UnaryOperation sign;
            sign.sign = *p;
            end = powerOrFactor(p + 1, sign.operand);
            out = std::move(sign);
            return true;
        }

        if (*p == '(') {
            BracedExpression braced;
            q = p + 1;
            braced.openingInserted = marker(q);
            end = expression(q, braced.inner);
            end = closing(start, end, ')', "closing brace ')'", braced.closingInserted);
            record(braced, start, end);
            out = std::move(braced);
            return true;
        }
        return false;
    }

    // Quoted form, else plain form; the caller has seen a quotation mark or a letter.
    Pos identifier(Pos start, Identifier& out)
    {
        Pos p = skip(start);
        if (*p == '"') {
            const Pos name = skip(p + 1);
            const Pos quote =
                static_cast<Pos>(std::memchr(name, '"', static_cast<std::size_t>(m_end - name)));
            if (!quote)
                fail(start, m_end, QStringLiteral("closing quotation mark '\"'"));
            out.name.assign(name, quote);
            out.quoted = true;
            p = quote + 1;
            out.closingQuoteInserted = marker(p);
        } else {
            const Pos name = p;
            ++p;
            while (p != m_end && (isLetter(*p) || isDigit(*p) || *p == '_'))
                ++p;
            out.name.assign(name, p);
        }
        record(out, start, p);
        return p;
    }

    // One or more expressions separated by ";".
    template<typename T>
    Pos expressionList(Pos start, ListBuilder<T>& out)
    {
        Pos p = start;
        Pos q = start;
        do {
            Expression element;
            p = expression(q, element);
            out.add(std::move(element));
            q = p;
        } while (literal(q, ";"));
        return p;
    }

    // The closing character and an optional marker, or the syntax error of the
    // rule that started at ruleStart.
    Pos closing(Pos ruleStart, Pos p, char c, const char* expected, bool& inserted)
    {
        Pos q = skip(p);
        if (q == m_end || *q != c)
            fail(ruleStart, p, QString::fromLatin1(expected));
        ++q;
        inserted = marker(q);
        return q;
    }

    bool marker(Pos& p) const
    {
        if (static_cast<std::size_t>(m_end - p) < CompletionMarkerSize ||
            std::memcmp(p, CompletionMarker, CompletionMarkerSize) != 0)
            return false;
        p += CompletionMarkerSize;
        return true;
    }

    bool literal(Pos& p, const char* text) const
    {
        const Pos q = skip(p);
        const std::size_t size = std::strlen(text);
        if (static_cast<std::size_t>(m_end - q) < size || std::memcmp(q, text, size) != 0)
            return false;
        p = q + size;
        return true;
    }

    bool peek(Pos p, const char* text) const { return literal(p, text); }

    bool oneOf(Pos& p, const char* characters, std::string& op) const
    {
        const Pos q = skip(p);
        if (q == m_end || *q == '\0' || !std::strchr(characters, *q))
            return false;
        op.assign(1, *q);
        p = q + 1;
        return true;
    }

    bool comparisonOperator(Pos& p, std::string& op) const
    {
        for (const char* candidate : {"<=", ">=", "<", ">", "="}) {
            if (literal(p, candidate)) {
                op = candidate;
                return true;
            }
        }
        return false;
    }

    bool peekComparison(Pos p) const
    {
        std::string op;
        return comparisonOperator(p, op);
    }

    void record(Node& node, Pos start, Pos end) const
    {
        const Pos first = std::min(skip(start), end);
        node.position = static_cast<std::uint64_t>(first - m_begin);
        node.length = static_cast<std::uint64_t>(end - first);
        node.text.assign(first, end);
        node.focus = 0;
        node.parsed = true;
    }

    void finish(Expression& level, Pos start, Pos end, int chained, ResultType type) const
    {
        level.chained = chained;
        level.resultType = type;
        record(level, start, end);
    }

    [[noreturn]] void fail(Pos ruleStart, Pos failure, const QString& expected) const
    {
        ParseError error;
        error.message = QStringLiteral("Syntax Error");
        error.expected = expected;
        error.position = static_cast<std::uint64_t>(ruleStart - m_begin);
        error.length = static_cast<std::uint64_t>(failure - ruleStart);
        error.snippet.assign(ruleStart, m_end);
        throw error;
    }

    const Pos m_begin;
    const Pos m_end;
    int m_depth = 0;
};

void logParseError(const ParseError& error, const std::string& text)
{
    qCWarning(LogCApp) << "Formula parsing failed: Expected" << error.expected;
    qCWarning(LogCApp) << "\t" << QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    qCWarning(LogCApp).noquote().nospace()
        << "\t" << QString(static_cast<int>(error.position), QLatin1Char(' '))
        << QString(static_cast<int>(error.length), QLatin1Char('~')) << "^";
    qCWarning(LogCApp) << "\tProblematic snippet:"
                       << QString::fromUtf8(error.snippet.data(), static_cast<int>(error.snippet.size()));
}

ParseError tooLong(const std::string& text)
{
    ParseError error;
    error.message = QStringLiteral("Syntax Error");
    error.expected = QStringLiteral("a formula of at most %1 bytes").arg(MaximumTextLength);
    error.position = MaximumTextLength;
    error.snippet = text.substr(MaximumTextLength);
    return error;
}

} // namespace

ParseResult parse(std::string text, Expression& out)
{
    ParseResult result;
    if (text.size() > MaximumTextLength) {
        logParseError(tooLong(text), text);
        result.unparsed = std::move(text);
        return result;
    }

    const Completion completion = completeBrackets(text);
    Grammar grammar(completion.text);
    try {
        const char* end = grammar.expression(completion.text.data(), out);
        end = grammar.skip(end);
        result.success = true;
        result.unparsed =
            withoutInsertions(completion, static_cast<std::size_t>(end - completion.text.data()));
    } catch (const ParseError& error) {
        logParseError(error, completion.text);
        result.unparsed = std::move(text);
    }
    return result;
}

} // namespace parser
} // namespace ast
} // namespace formula
