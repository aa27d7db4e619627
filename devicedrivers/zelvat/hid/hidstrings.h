#pragma once

#include "hid/hid.h"

#include <QMetaEnum>

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {

// "KEY [0x%04x]" for a value with an enumerator, "0x%04x" otherwise.
std::string enumValueText(char const* key, unsigned value);

template<typename E>
std::string enumToString(E value)
{
    static_assert(std::is_enum_v<E>, "wire enumerations only");
    using U = std::make_unsigned_t<std::underlying_type_t<E>>;
    unsigned const number = static_cast<U>(static_cast<std::underlying_type_t<E>>(value));
    QMetaEnum const meta = QMetaEnum::fromType<E>();
    return enumValueText(meta.valueToKey(static_cast<int>(static_cast<std::underlying_type_t<E>>(value))),
                         number);
}

template<typename T, std::size_t N>
std::string bytes_to_string(T const (&bytes)[N])
{
    std::string text;
    for (std::size_t i = 0; i < N && bytes[i] != 0; ++i)
        text.push_back(static_cast<char>(bytes[i]));
    return text;
}

// The length past which reader text is cut in a log line.
constexpr std::size_t LoggedTextLimit = 256;

// Every text that came from the reader or the network (names, units, versions,
// messages, values) goes into log lines through this one function: control
// characters, also the Unicode line and paragraph separators and C1 controls,
// are written as escapes, so that the text can never start a line of its own,
// and a text longer than `limit` bytes is cut with a note of what was left out.
std::string escapeControlCharacters(std::string_view text, std::size_t limit = LoggedTextLimit);

// One line describing a report: its id, the decoded payload where the id has a
// format, and the request-information word.
std::string reportToString(hid_report_t const& report);

} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
