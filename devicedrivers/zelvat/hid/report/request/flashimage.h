#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {
namespace flashimage {

// Firmware images come from packages, that is from outside; nothing larger is
// read into memory.
constexpr unsigned long MaximumImageBytes = 16ul * 1024ul * 1024ul;

using Block = std::vector<unsigned char>;

// A read-only stream over a byte vector (the vector must outlive it).
class VectorBuf : public std::streambuf
{
public:
    explicit VectorBuf(std::vector<char> const& data)
    {
        char* begin = const_cast<char*>(data.data());
        setg(begin, begin, begin + data.size());
    }
};

// The image cut into blocks of blockSize bytes; the last block is filled with
// 0xFF. When the stream ends exactly at a block boundary, one more, empty piece
// becomes a block too.
std::vector<Block> readBlocks(std::istream& stream, unsigned long fileSize, std::size_t blockSize);

// The size of a file, empty when it cannot be read.
std::optional<unsigned long> fileSize(std::string const& path);

uint32_t readWord(Block const& block, std::size_t offset);
void writeWord(Block& block, std::size_t offset, uint32_t value);

} // namespace flashimage
} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
