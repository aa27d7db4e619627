#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace formula {
namespace ast {
namespace parser {

// U+200B ZERO WIDTH SPACE, written directly after every bracket that the
// completion inserts, so that the grammar can tell inserted from typed brackets.
extern const char CompletionMarker[];
constexpr std::size_t CompletionMarkerSize = 3;
// An inserted bracket and its marker.
constexpr std::size_t InsertionSize = 1 + CompletionMarkerSize;

// A text with its unbalanced round and square brackets completed.
struct Completion
{
    std::string text;
    // Byte offsets in text of the inserted brackets, ascending; each is followed
    // by the marker.
    std::vector<std::size_t> insertions;
};

// Balances "(", ")", "[" and "]" (also inside quoted names): a closing bracket
// that does not match the innermost open one first closes that one, brackets
// still open are closed at the end, and openers of unmatched closing brackets
// are put in front. Linear in the length of the text.
Completion completeBrackets(const std::string& text);

// The text from offset on with every inserted bracket and its marker removed
// (offset may lie inside an insertion).
std::string withoutInsertions(const Completion& completion, std::size_t offset);

// Maps a byte offset of the completed text to the byte offset of the same place
// in the text before completion; inside an insertion it gives the place where
// the insertion stands.
std::size_t originalOffset(const Completion& completion, std::size_t offset);

} // namespace parser
} // namespace ast
} // namespace formula
