#pragma once

#include <cstddef>
#include <string>

// The parser counts bytes of UTF-8, Qt strings count UTF-16 units. Where a
// position of the tree meets a QString (error marks, cursor positions), convert
// it with these, or a non-ASCII quoted name shifts everything after it.
namespace formula {

// The number of UTF-16 units that the first byteOffset bytes of utf8 (valid
// UTF-8, as QString::toUtf8 gives it) make; an offset inside a multi-byte
// character counts that character.
int utf16Offset(const std::string& utf8, std::size_t byteOffset);

// The number of UTF-16 units of a UTF-8 string.
int utf16Length(const std::string& utf8);

} // namespace formula
