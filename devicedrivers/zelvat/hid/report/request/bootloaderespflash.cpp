/*
 * Writes an image to the reader's network module, or erases a range of it. A flash-out request
 * carrying address and size goes first as a priority report. Once it is acknowledged, the image
 * follows as 52-byte blocks through BlockFlash::sendBlocks, continuing the same send id. The whole
 * image is read into blocks before anything is sent, and a shared Transfer carries the blocks and
 * the caller's callback through the asynchronous replies.
 */
#include "hid/report/request/bootloaderespflash.h"

#include "hid/report/protocolhandler.h"
#include "hid/report/request/flashimage.h"
#include "logcategories.h"

#include <fmt/format.h>

namespace qel {
namespace devices {
namespace zelvat {
namespace hid {
namespace report {
namespace request {

namespace {
// Builds the flash-out request with the address as a 32-bit value at byte 2 and the size at byte
// 6. It serves both to announce an image and to erase, where no blocks follow.
hid_report_t flashOutRequest(unsigned int address, unsigned int size)
{
    hid_report_t report = makeReport(REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT);
    writeU32(report, 2, address);
    writeU32(report, 6, size);
    return report;
}
} // namespace

class BootloaderEspFlashPrivate
{
public:
    using Transfer = BootloaderEspFlash::Transfer;

    explicit BootloaderEspFlashPrivate(BootloaderEspFlash* q)
        : q(q)
    {
    }

    void flash(std::istream& stream, unsigned long fileSize, unsigned int address,
               RequestReport::OptionalCallback callback);
    void sendBlocks(std::shared_ptr<Transfer> const& transfer, unsigned sendId);

    BootloaderEspFlash* q;
};

BootloaderEspFlash::BootloaderEspFlash(ProtocolHandler& handler)
    : BlockFlash(handler, {REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT})
    , d(std::make_unique<BootloaderEspFlashPrivate>(this))
{
    // Each ESP flash-out waits up to 20 seconds for its ACK and up to 20 seconds for its data
    // before timing out.
    setAckTimeout(REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT, std::chrono::seconds(20));
    setDataTimeout(REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT, std::chrono::seconds(20));
}

BootloaderEspFlash::~BootloaderEspFlash() = default;

unsigned BootloaderEspFlash::flashTargetSize(unsigned long fileSize)
{
    // Rounds the file size up to whole kilobytes: 1000 bytes give 1024 and 2049 give 3072, and 0
    // stays 0. This is the size announced in flash-out and stamped on the blocks.
    unsigned const target = static_cast<unsigned>((fileSize + 1023) / 1024 * 1024);
    qCDebug(LogCHidDevice).noquote() << QString::fromStdString(fmt::format("Filesize: {}", fileSize));
    qCDebug(LogCHidDevice).noquote() << QString::fromStdString(fmt::format("targetsize: {}", target));
    return target;
}

unsigned BootloaderEspFlash::flashBlockCount(unsigned long fileSize)
{
    // Counts the 52-byte blocks that cover the rounded size, rounding up: 1000 bytes give a target
    // of 1024, and (1024 + 51) / 52 = 20 blocks, which is 1040 bytes.
    unsigned const count = (flashTargetSize(fileSize) + BlockBytes - 1) / BlockBytes;
    qCDebug(LogCHidDevice).noquote() << QString::fromStdString(fmt::format("Blockcount: {}", count));
    return count;
}

void BootloaderEspFlash::flash(std::string const& path, unsigned int address, OptionalCallback callback)
{
    std::ifstream file;
    // When openImage returns nothing it has already logged and failed the callback, so nothing
    // more is done here.
    if (auto const size = openImage(path, file, "Could not open esp binary", callback))
        d->flash(file, *size, address, std::move(callback));
}

void BootloaderEspFlash::flash(std::vector<char> const& data, unsigned int address, OptionalCallback callback)
{
    // The buffer and stream live only for this call. d->flash reads every block from them before
    // it sends anything, so no asynchronous step touches them.
    flashimage::VectorBuf buffer(data);
    std::istream stream(&buffer);
    d->flash(stream, static_cast<unsigned long>(data.size()), address, std::move(callback));
}

void BootloaderEspFlash::clearFlash(unsigned int size, unsigned int address, OptionalCallback callback)
{
    // Erasing is a flash-out with no blocks after it, so the callback gets the answer to that one
    // request.
    protocolHandler().sendPriorityReport(flashOutRequest(address, size),
                                         {REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT}, std::move(callback));
}

void BootloaderEspFlashPrivate::flash(std::istream& stream, unsigned long fileSize, unsigned int address,
                                      RequestReport::OptionalCallback callback)
{
    if (!BootloaderEspFlash::imageFits(fileSize, "Esp", callback))
        return;
    unsigned const blockCount = BootloaderEspFlash::flashBlockCount(fileSize);
    auto transfer = std::make_shared<Transfer>();
    transfer->totalBytes = BootloaderEspFlash::flashTargetSize(fileSize);
    transfer->blocks = flashimage::readBlocks(stream, fileSize, BootloaderEspFlash::BlockBytes);
    // Pads the list with 0xFF-filled blocks up to the count derived from the rounded size.
    transfer->blocks.resize(blockCount, flashimage::Block(BootloaderEspFlash::BlockBytes, 0xFF));
    transfer->callback = std::move(callback);
    // The transfer is shared with the reply lambda so its blocks and callback outlive this call.
    // `this` is captured too, so the private object must live until the reply arrives.
    q->protocolHandler().sendPriorityReport(
        flashOutRequest(address, transfer->totalBytes), {REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT},
        [this, transfer](Report::ReturnCode code, std::any const&, unsigned sendId) {
            if (code != Report::Ok) {
                qCCritical(LogCHidDevice) << "Sending esp flash reported an error.";
                RequestReport::callIfValid(transfer->callback, code, {}, sendId);
                return;
            }
            // The blocks continue the flash-out's sendId, so flash-out and blocks form one
            // exchange.
            sendBlocks(transfer, sendId);
        });
}

void BootloaderEspFlashPrivate::sendBlocks(std::shared_ptr<Transfer> const& transfer, unsigned sendId)
{
    qCDebug(LogCHidDevice).noquote() << QString::fromStdString(
        fmt::format("Prepared esp blob for transfer. \n\tBlocks:{}\n\tBytes:{}", transfer->blocks.size(),
                    transfer->totalBytes));
    qCInfo(LogCHidDevice) << "Writing esp update to device...";
    BootloaderEspFlash::BlockSending how;
    // Priority puts the blocks ahead of the queue, and a block the reader refuses aborts the
    // exchange with errorMessage.
    how.priority = true;
    how.errorMessage = "Sending esp bulk data reported an error.";
    // The caller hears Ok only after the reader has taken the last block, with the id of that
    // final send.
    how.allSent = [transfer](unsigned id) {
        qCInfo(LogCHidDevice) << "Esp update successfully transferred.";
        RequestReport::callIfValid(transfer->callback, Report::Ok, {}, id);
    };
    q->sendBlocks(transfer, sendId, how);
}

RequestReport::ProcessingResult BootloaderEspFlash::processIncomingReply(hid_report_t const& report)
{
    ProcessingResult result;
    if (reportIdOf(report) != REP_BOOTLOADER_FIRMWARE_ESP_FLASH_OUT)
        return result;
    // Each ESP flash-out reply is matched to its waiting request as an ACK and ends it. A reply
    // with any other id gets the default result.
    result.replyId = awaitingReplyQueue().replyIdForRequestInfoId(report, AwaitingReplyQueue::AckReceived);
    result.state = Finished;
    return result;
}

} // namespace request
} // namespace report
} // namespace hid
} // namespace zelvat
} // namespace devices
} // namespace qel
