#pragma once

#include "formula/resulttype.h"

#include <boost/variant.hpp>
#include <boost/variant/recursive_wrapper.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The syntax tree of a formula. Positions and lengths count bytes of the
// completed UTF-8 text (brackets inserted by the completion and their markers
// included); textoffsets.h converts them to positions in Qt strings.
namespace formula {
namespace ast {

struct Node
{
    std::uint64_t position = 0;
    std::uint64_t length = 0;
    std::string text;
    std::uint64_t focus = 0; // offset inside text of the byte a diagnostic marks
    bool parsed = false;     // false: no rule recorded the fields above
};

struct MissingExpression : Node
{
    std::string placeholder;
};

struct Number : Node
{
    double value = 0.0;
    // The text is no number the user's language reads (separators out of
    // place): kept as typed, marked, and never evaluated.
    bool refused = false;
};

struct Identifier : Node
{
    std::string name; // as written: case kept, no quotation marks
    bool closingQuoteInserted = false;
    bool quoted = false;
};

struct UnaryOperation;
struct Invocation;
struct Expression;
struct BracedExpression;
struct VectorLiteral;

// The index of each kind is relied upon by the walks; keep the order.
using Operand =
    boost::variant<MissingExpression, Number, Identifier, boost::recursive_wrapper<UnaryOperation>,
                   boost::recursive_wrapper<Invocation>, boost::recursive_wrapper<Expression>,
                   boost::recursive_wrapper<BracedExpression>, boost::recursive_wrapper<VectorLiteral>>;

enum OperandKind
{
    MissingKind = 0,
    NumberKind = 1,
    IdentifierKind = 2,
    UnaryOperationKind = 3,
    InvocationKind = 4,
    ExpressionKind = 5,
    BracedExpressionKind = 6,
    VectorLiteralKind = 7,
};

struct Operation
{
    std::string op; // exactly as matched: "+", "<=", "&", ...
    Operand operand;
};

// One level of an operator chain.
struct Expression : Node
{
    Operand first;
    std::vector<Operation> rest;
    std::int32_t chained = 0; // 1: comparison chain, each operator compares its neighbours
    ResultType resultType = Any;
};

struct UnaryOperation : Node
{
    char sign = '+';
    Operand operand;
};

struct Invocation : Node
{
    Identifier function;
    std::vector<Operand> arguments; // each an Expression (kind 5)
    bool closingInserted = false;
};

struct BracedExpression : Node
{
    Expression inner;
    bool openingInserted = false;
    bool closingInserted = false;
};

struct VectorLiteral : Node
{
    std::vector<Expression> elements;
    bool openingInserted = false;
    bool closingInserted = false;
};

// The common part of whichever node an operand holds.
const Node& nodeOf(const Operand& operand);

} // namespace ast
} // namespace formula
