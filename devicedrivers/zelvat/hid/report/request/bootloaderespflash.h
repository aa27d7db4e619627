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

class BootloaderEspFlashPrivate;

// Writes or erases the image of the reader's network module: flash-out with
// address and size, then 52-byte blocks as bulk reports.
class BootloaderEspFlash : public BlockFlash
{
public:
    static constexpr char const* INTERFACE = "BootloaderEspFlash";
    static constexpr unsigned BlockBytes = 52;

    explicit BootloaderEspFlash(ProtocolHandler& handler);
    ~BootloaderEspFlash() override;

    void flash(std::string const& path, unsigned int address, OptionalCallback callback = std::nullopt);
    void flash(std::vector<char> const& data, unsigned int address, OptionalCallback callback = std::nullopt);
    void clearFlash(unsigned int size, unsigned int address, OptionalCallback callback = std::nullopt);
    static unsigned flashTargetSize(unsigned long fileSize);
    static unsigned flashBlockCount(unsigned long fileSize);

    ProcessingResult processIncomingReply(hid_report_t const& report) override;

private:
    friend class BootloaderEspFlashPrivate;
    std::unique_ptr<BootloaderEspFlashPrivate> d;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
