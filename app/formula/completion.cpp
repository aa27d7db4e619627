/*
 * Balances round and square brackets by inserting the missing ones, each followed by a marker, and
 * maps offsets in the completed text back to the typed text. completeBrackets records every
 * insertion offset in ascending order. withoutInsertions and originalOffset both rely on that
 * order when they walk the list.
 */
#include "formula/completion.h"

#include <algorithm>

namespace formula {
namespace ast {
namespace parser {

const char CompletionMarker[] = "\xE2\x80\x8B";

namespace {

// Maps an opener to its closer and back; any other character gives '['.
char partner(char bracket)
{
    switch (bracket) {
    case '(':
        return ')';
    case '[':
        return ']';
    case ')':
        return '(';
    default:
        return '[';
    }
}

void insert(Completion& completion, char bracket)
{
    // The offset is taken before appending, so it points at the bracket and the marker follows it.
    completion.insertions.push_back(completion.text.size());
    completion.text += bracket;
    completion.text += CompletionMarker;
}

} // namespace

Completion completeBrackets(const std::string& text)
{
    Completion body;
    body.text.reserve(text.size() + 16);
    std::string expected; // closing brackets, innermost last
    std::string missingOpeners;
    for (char c : text) {
        if (c == '(' || c == '[') {
            expected += partner(c);
        } else if (c == ')' || c == ']') {
            // A closer that does not match the innermost open bracket first closes every open
            // bracket inside it. For "(]", ')' is inserted before ']'.
            while (!expected.empty() && expected.back() != c) {
                insert(body, expected.back());
                expected.pop_back();
            }
            // No open bracket is left to match, so the closer's opener goes to the front. "(]"
            // thus becomes "[", marker, "()", marker, "]", with insertions at 0 and 5.
            if (expected.empty())
                missingOpeners += partner(c);
            else
                expected.pop_back();
        }
        body.text += c;
    }
    while (!expected.empty()) {
        insert(body, expected.back());
        expected.pop_back();
    }
    if (missingOpeners.empty())
        return body;

    // The opener found last ends up first.
    Completion result;
    result.text.reserve(missingOpeners.size() * InsertionSize + body.text.size());
    std::for_each(missingOpeners.rbegin(), missingOpeners.rend(), [&result](char c) { insert(result, c); });
    // Every insertion made in the body moves right by the length of the prefix.
    const std::size_t shift = result.text.size();
    result.text += body.text;
    for (std::size_t offset : body.insertions)
        result.insertions.push_back(offset + shift);
    return result;
}

std::string withoutInsertions(const Completion& completion, std::size_t offset)
{
    std::string rest;
    const std::string& text = completion.text;
    auto insertion = completion.insertions.begin();
    std::size_t i = std::min(offset, text.size());
    while (i < text.size()) {
        // Skips insertions that end at or before i; those still ahead bound the next copied run.
        while (insertion != completion.insertions.end() && *insertion + InsertionSize <= i)
            ++insertion;
        // i lies at or inside an insertion: jump past the bracket and its marker.
        if (insertion != completion.insertions.end() && *insertion <= i) {
            i = *insertion + InsertionSize;
            continue;
        }
        const std::size_t next = insertion == completion.insertions.end() ? text.size() : *insertion;
        rest.append(text, i, next - i);
        i = next;
    }
    return rest;
}

std::size_t originalOffset(const Completion& completion, std::size_t offset)
{
    std::size_t removed = 0;
    for (std::size_t insertion : completion.insertions) {
        if (insertion >= offset)
            break;
        // Each insertion before offset removes at most InsertionSize bytes. An offset inside one
        // removes only the bytes before it, so completed offset 5 in "[", marker, "()" maps to 1.
        removed += std::min(offset - insertion, InsertionSize);
    }
    return offset - removed;
}

} // namespace parser
} // namespace ast
} // namespace formula
