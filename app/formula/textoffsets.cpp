#include "formula/textoffsets.h"

#include <algorithm>

namespace formula {

int utf16Offset(const std::string& utf8, std::size_t byteOffset)
{
    const std::size_t end = std::min(byteOffset, utf8.size());
    int units = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // continuation byte
        // Code points beyond the basic plane (four-byte sequences) take a
        // surrogate pair.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

int utf16Length(const std::string& utf8)
{
    return utf16Offset(utf8, utf8.size());
}

} // namespace formula
