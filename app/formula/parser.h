#pragma once

#include "formula/ast.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace formula {
namespace ast {

// Raised inside the parser when a closing bracket or quotation mark cannot be
// matched, or when a limit below is passed; parse() catches and logs it.
struct ParseError
{
    QString message;  // "Syntax Error"
    QString expected; // what the failed point wanted
    std::uint64_t position = 0;
    std::uint64_t length = 0;
    std::string snippet;
    std::uint64_t focus = 0;
};

namespace parser {

// Formulas are short; the limits keep a hostile or corrupt text from exhausting
// the stack or the time of the parser and of the walks over its tree.
constexpr std::size_t MaximumTextLength = 10000; // bytes of UTF-8
constexpr int MaximumNesting = 64;               // brackets, signs and powers nested in one another

struct ParseResult
{
    bool success = false;
    std::string unparsed; // the user's text that the parse did not take in
};

// Completes the brackets of the UTF-8 text and parses it into out, which the
// caller passes freshly made. After a failed parse out is to be discarded.
// Every operand is parsed once, so the time grows linearly with the text.
ParseResult parse(std::string text, Expression& out);

} // namespace parser
} // namespace ast
} // namespace formula
