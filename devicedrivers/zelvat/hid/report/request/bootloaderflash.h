#pragma once

#include "hid/report/request/blockflash.h"

#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

class BootloaderFlashPrivate;

// Writes a main-controller firmware image through the reader's bootloader:
// flash-out, 48-byte blocks as bulk reports, then the reader's checksum, which
// must match the image's.
class BootloaderFlash : public BlockFlash
{
public:
    static constexpr char const* INTERFACE = "BootloaderFlash";
    static constexpr unsigned BlockBytes = 48;

    explicit BootloaderFlash(ProtocolHandler& handler);
    ~BootloaderFlash() override;

    void flash(std::string const& path, OptionalCallback callback = std::nullopt);
    void flash(std::vector<char>&& data, OptionalCallback callback = std::nullopt);
    static unsigned getFlashBlockCount(unsigned long fileSize);
    // The blocks as they go to the reader: the file, 0xFF filling, the marker and
    // the complement of the word sum, so that all words sum to 0.
    static std::vector<std::vector<unsigned char>> buildImage(std::istream& stream, unsigned long fileSize);

    ProcessingResult processIncomingReply(hid_report_t const& report) override;

private:
    friend class BootloaderFlashPrivate;
    std::unique_ptr<BootloaderFlashPrivate> d;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
