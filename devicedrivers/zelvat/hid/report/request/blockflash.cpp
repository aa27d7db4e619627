/*
 * Sends a flash image to the reader in blocks. openImage and imageFits check the file before any
 * transfer, and each reports InvalidRequest through the callback when a check fails. sendBlocks
 * then queues one bulk-data report per block at once. All the blocks share one Transfer, whose
 * finished flag silences the remaining block callbacks after the first failure or after the last
 * block.
 */
#include "hid/report/request/blockflash.h"

#include "hid/report/protocolhandler.h"
#include "logcategories.h"

#include <fmt/format.h>

#include <algorithm>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

std::optional<unsigned long> BlockFlash::openImage(std::string const& path, std::ifstream& file,
                                                   char const* unreadableMessage,
                                                   OptionalCallback const& callback)
{
    // The caller's stream is opened in every case; the check fails when the stream is bad or when
    // fileSize gives no size.
    file.open(path, std::ios::binary);
    std::optional<unsigned long> const size = flashimage::fileSize(path);
    if (file && size)
        return size;
    qCCritical(LogCHidDevice) << unreadableMessage;
    // Send id 0 is passed because nothing was sent.
    callIfValid(callback, InvalidRequest, {}, 0);
    return std::nullopt;
}

bool BlockFlash::imageFits(unsigned long fileSize, char const* kind, OptionalCallback const& callback)
{
    // An image exactly MaximumImageBytes long is accepted.
    if (fileSize <= flashimage::MaximumImageBytes)
        return true;
    qCCritical(LogCHidDevice).noquote() << QString::fromStdString(
        fmt::format("{} binary of {} bytes is larger than any the reader takes.", kind, fileSize));
    callIfValid(callback, InvalidRequest, {}, 0);
    return false;
}

void BlockFlash::sendBlocks(std::shared_ptr<Transfer> const& transfer, unsigned sendId,
                            BlockSending const& how)
{
    int const blockCount = static_cast<int>(transfer->blocks.size());
    // Progress starts at 0 of blockCount before anything is queued; with no blocks nothing is
    // sent, and allSent never runs.
    m_progressCallbacks.callAll(0, blockCount);
    for (int i = 0; i < blockCount; ++i) {
        auto const& block = transfer->blocks[static_cast<std::size_t>(i)];
        hid_report_t report = makeReport(REP_BULK_DATA_INOUT);
        // The offset is i times this block's size, so with 48-byte blocks block 2 starts at 96.
        // Bytes 6 to 9 carry the image's total size, and the data starts at byte 10.
        writeU32(report, 2, static_cast<uint32_t>(static_cast<std::size_t>(i) * block.size()));
        writeU32(report, 6, transfer->totalBytes);
        std::copy(block.begin(), block.end(), report.bytes + 10);
        int const number = i + 1;
        auto taken = [this, transfer, number, blockCount, how](ReturnCode code, std::any const&,
                                                               unsigned id) {
            // Once finished is set, later callbacks return here, so a transfer ends through one
            // path only.
            if (transfer->finished)
                return;
            if (code != Ok) {
                qCCritical(LogCHidDevice) << how.errorMessage;
                transfer->finished = true;
                // Only a priority transfer aborts the failed report on the device, using the send
                // id the engine passed back.
                if (how.priority)
                    protocolHandler().abortReport(id);
                callIfValid(transfer->callback, code, {}, id);
                return;
            }
            m_progressCallbacks.callAll(number, blockCount);
            qCDebug(LogCHidDevice).noquote()
                << QString::fromStdString(fmt::format("\tProgress:{}/{}", number, blockCount));
            // Completion depends on the last block's callback and not on a count. Once it
            // succeeds, finished is set, and any earlier block still outstanding is ignored.
            if (number == blockCount) {
                transfer->finished = true;
                how.allSent(id);
            }
        };
        if (how.priority)
            protocolHandler().sendPriorityReport(sendId, report, {}, std::move(taken));
        else
            protocolHandler().sendReport(sendId, report, {}, std::move(taken));
    }
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
