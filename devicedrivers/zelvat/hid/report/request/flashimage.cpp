/*
 * Prepares firmware images for transfer. readBlocks cuts a stream into fixed-size blocks padded
 * with 0xFF, and fileSize gives a file's size or nothing on error. readWord and writeWord move
 * 32-bit values in little-endian order within a block.
 */
#include "hid/report/request/flashimage.h"

#include <algorithm>
#include <filesystem>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {
namespace flashimage {

std::vector<Block> readBlocks(std::istream& stream, unsigned long fileSize, std::size_t blockSize)
{
    std::vector<Block> blocks;
    unsigned long remaining = fileSize;
    while (true) {
        Block block(blockSize, 0xFF);
        std::size_t const wanted = static_cast<std::size_t>(std::min<unsigned long>(remaining, blockSize));
        stream.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(wanted));
        std::size_t const got = static_cast<std::size_t>(std::max<std::streamsize>(0, stream.gcount()));
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(got), block.end(), 0xFF);
        blocks.push_back(std::move(block));
        remaining -= got;
        // With blockSize 4, a 6-byte file gives one full block and one holding 2 bytes plus two
        // 0xFF. An 8-byte file gives two full blocks and then an extra all-0xFF block.
        if (got < blockSize || remaining == 0) {
            if (got == blockSize && remaining == 0)
                blocks.emplace_back(blockSize, 0xFF);
            break;
        }
    }
    return blocks;
}

std::optional<unsigned long> fileSize(std::string const& path)
{
    std::error_code error;
    auto const size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return static_cast<unsigned long>(size);
}

uint32_t readWord(Block const& block, std::size_t offset)
{
    // Bytes offset to offset+3 must lie inside the block.
    return uint32_t(block[offset]) | (uint32_t(block[offset + 1]) << 8) |
           (uint32_t(block[offset + 2]) << 16) | (uint32_t(block[offset + 3]) << 24);
}

void writeWord(Block& block, std::size_t offset, uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        block[offset + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

} // namespace flashimage
} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
