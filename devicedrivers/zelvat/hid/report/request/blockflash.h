#pragma once

#include "hid/report/request/callbacklist.h"
#include "hid/report/request/flashimage.h"
#include "hid/report/request/requestreport.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

// Base of the bootloader reports that write an image to the reader as bulk
// reports, one block each, and tell the progress as the reader takes them.
class BlockFlash : public RequestReport
{
public:
    // Called with (blocks taken, blocks in all), from (0, n) on.
    void addFlashProgressChangedCallback(std::function<void(int, int)>&& callback)
    {
        m_progressCallbacks.add(std::move(callback));
    }

protected:
    // One image on its way; `finished` keeps the callback to a single call.
    struct Transfer
    {
        std::vector<flashimage::Block> blocks;
        uint32_t totalBytes = 0;
        bool finished = false;
        OptionalCallback callback;
    };

    // How a report sends its blocks.
    struct BlockSending
    {
        // Ahead of the queue; a block the reader refuses aborts the exchange.
        bool priority = false;
        char const* errorMessage = "";
        // Runs once the reader has taken the last block.
        std::function<void(unsigned sendId)> allSent;
    };

    using RequestReport::RequestReport;

    // Opens the image at `path` and returns its size; a file that cannot be read
    // is logged with `unreadableMessage` and fails `callback`.
    static std::optional<unsigned long> openImage(std::string const& path, std::ifstream& file,
                                                  char const* unreadableMessage,
                                                  OptionalCallback const& callback);
    // False, after failing `callback`, for an image larger than any the reader
    // takes; `kind` names the image in the log ("Firmware", "Esp").
    static bool imageFits(unsigned long fileSize, char const* kind, OptionalCallback const& callback);
    // Sends every block of `transfer` as a bulk report continuing `sendId`, at
    // offsets counted in whole blocks and stamped with `totalBytes`.
    void sendBlocks(std::shared_ptr<Transfer> const& transfer, unsigned sendId, BlockSending const& how);

private:
    CallbackList<int, int> m_progressCallbacks;
};

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
